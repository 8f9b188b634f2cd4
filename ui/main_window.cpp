#include "ui/main_window.h"

#include "signal/lamp_descriptions.h"
#include "signal/signal_outputs.h"
#include "ui/accessibility.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/lamp_descriptions.h"
#include "ui/layout_builder.h"
#include "ui/links.h"
#include "ui/panel_group_box.h"
#include "ui/placement.h"
#include "ui/shape_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <type_traits>

namespace lumitrak::ui {

TForm1::TForm1(const Fonts& fonts, const Panel& initial) {
    installAccessibility();
    setUpWindow(*this, layout::mainWindow(), fonts, kFixedWindowFlags);

    const std::vector<QWidget*> tabOrder = buildLayout(fonts);
    announcer_ = addAnnouncer(this);
    listSelectors();
    bindSelectors();
    setTabOrder(tabOrder);
    nameAccessibleParts();
    showView(shown_, nullptr, true, {});

    // The timers run from the end of the build; their ticks wait for the event loop.
    Fa.setTimerType(Qt::PreciseTimer);
    Fa.setInterval(timerIntervalMs(TimerId::Fa));
    Sl.setTimerType(Qt::PreciseTimer);
    Sl.setInterval(timerIntervalMs(TimerId::Sl));
    QObject::connect(&Fa, &QTimer::timeout, this, [this] { FaTimer(); });
    QObject::connect(&Sl, &QTimer::timeout, this, [this] { SlTimer(); });
    Fa.start();
    Sl.start();

    FormCreate(initial);
    if (const char* first = layout::mainWindow().initialFocus) {
        findChild<QWidget*>(QString::fromLatin1(first))->setFocus();
    }
}

TForm1::~TForm1() {
    // The controls use the window's own style object: they must go before it does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Every component as the layout has it; the window keeps the parts it drives by their
// names. Returns the controls in Tab order.
std::vector<QWidget*> TForm1::buildLayout(const Fonts& fonts) {
    LayoutBuilder builder(layout::mainWindow(), fonts, {.selectorStyle = &selectorStyle_});
    builder.build(this);

    const auto take = [&builder](auto*& member, const char* name) {
        member = builder.part<std::remove_reference_t<decltype(*member)>>(name);
        Q_ASSERT(member != nullptr);
    };
    take(c1, "c1");
    take(c2, "c2");
    take(c3, "c3");
    take(c4, "c4");
    take(c5, "c5");
    take(c6, "c6");
    take(c7, "c7");
    take(c8, "c8");
    take(c9, "c9");
    take(c10, "c10");
    take(c11, "c11");
    take(CheckBox2, "CheckBox2");
    take(Button2, "Button2");
    take(Button3, "Button3");
    take(GroupBox1, "GroupBox1");
    take(GroupBox2, "GroupBox2");
    take(GroupBox3, "GroupBox3");
    take(Panel1, "Panel1");
    take(Label8, "Label8");
    take(Label6, "Label6");
    take(mezikruh, "mezikruh");

    for (const BuiltPart& part : builder.parts()) {
        if (const LampInfo* lamp = lampOf(*part.component)) {
            lamps_.push_back({lamp, part.component, static_cast<ShapeWidget*>(part.widget)});
        }
    }
    return builder.tabOrder();
}

// The one table of which widget shows which control of the panel.
void TForm1::listSelectors() {
    checkBoxes_ = {{
        {c1, CheckBoxId::c1},
        {c2, CheckBoxId::c2},
        {c7, CheckBoxId::c7},
        {c4, CheckBoxId::c4},
        {c5, CheckBoxId::c5},
        {c8, CheckBoxId::c8},
        {c9, CheckBoxId::c9},
        {CheckBox2, CheckBoxId::CheckBox2},
    }};
    lists_ = {{{c3, ListId::c3}, {c6, ListId::c6}}};
    radios_ = {{{c10, RadioId::c10}, {c11, RadioId::c11}}};
}

QWidget* TForm1::signalView(SignalId signal) const {
    switch (signal) {
    case SignalId::Main:
        return GroupBox1;
    case SignalId::Distant:
        return GroupBox2;
    case SignalId::Repeater:
        return GroupBox3;
    }
    return nullptr;
}

// Every input of the widgets becomes a user event. Check boxes and radio buttons report
// their change, which a click, a key and an assistive technology's toggle action all make;
// the program's own updates come with signals blocked, so nothing here sees them.
void TForm1::bindSelectors() {
    for (const CheckBoxView& view : checkBoxes_) {
        QObject::connect(view.widget, &QCheckBox::toggled, this,
                         [this, id = view.id] { handle(ToggleBox{id}); });
    }
    for (const ListView& view : lists_) {
        QObject::connect(view.widget, &QComboBox::activated, this, [this, id = view.id](int index) {
            handle(ChooseItem{id, index});
        });
        static_cast<SpeedList*>(view.widget)->onClosedClick = [this, id = view.id] {
            handle(ClickClosedList{id});
        };
    }
    // Only the button being chosen runs its handler, not the one that goes out.
    for (const RadioView& view : radios_) {
        QObject::connect(view.widget, &QRadioButton::toggled, this,
                         [this, id = view.id](bool checked) {
                             if (checked) {
                                 handle(ChooseRadio{id});
                             }
                         });
    }
    // Button2 is never shown, and what it would refresh the rules refresh themselves.
    QObject::connect(Button3, &QPushButton::clicked, this, [this] { handle(ClickAbout{}); });
    Label8->onClick = [this] { Label8Click(); };
}

void TForm1::setTabOrder(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::FormCreate(const Panel& initial) {
    for (const LampView& view : lamps_) {
        const QColor colour = shownLampColour(view.component->colour);
        if (colour != view.widget->fillColor()) {
            view.widget->setFillColor(colour);
        }
    }
    showView(initial, nullptr, false, {});
}

void TForm1::FaTimer() {
    handle(TimerTick{TimerId::Fa});
}

void TForm1::SlTimer() {
    handle(TimerTick{TimerId::Sl});
}

void TForm1::Label8Click() {
    handle(ClickLink{LinkId::HomePage});
}

ShapeWidget* TForm1::lampWidget(Shape Panel::*lamp) const {
    const auto found = std::find_if(lamps_.begin(), lamps_.end(), [lamp](const LampView& view) {
        return view.info->lamp == lamp;
    });
    return found == lamps_.end() ? nullptr : found->widget;
}

void TForm1::showLampChanges(const Panel& panel, bool all) {
    for (const LampView& view : lamps_) {
        const bool lit = (panel.*view.info->lamp).visible;
        if (all || (shown_.*view.info->lamp).visible != lit) {
            view.widget->setLit(lit);
            (shown_.*view.info->lamp).visible = lit;
        }
    }
}

void TForm1::showPanel(const Session& session, bool all, const std::vector<News>& news) {
    showView(session.panel(), &session, all, news);
}

void TForm1::showView(const Panel& panel, const Session* session, bool all,
                      const std::vector<News>& news) {
    // Setting a box, a list or a radio button raises the signals that user input raises:
    // they are blocked meanwhile, so that the program's own updates are never input.
    for (const CheckBoxView& view : checkBoxes_) {
        const CheckBox& now = checkBox(panel, view.id);
        const CheckBox& before = checkBox(shown_, view.id);
        if (all || now.checked != before.checked) {
            const QSignalBlocker quiet(view.widget);
            view.widget->setChecked(now.checked);
        }
        if (all || now.enabled != before.enabled) {
            view.widget->setEnabled(now.enabled);
        }
        if (all || now.visible != before.visible) {
            view.widget->setVisible(now.visible);
        }
    }
    for (const ListView& view : lists_) {
        const DropDownList& now = list(panel, view.id);
        const DropDownList& before = list(shown_, view.id);
        if (all || now.itemIndex != before.itemIndex) {
            const QSignalBlocker quiet(view.widget);
            view.widget->setCurrentIndex(now.itemIndex);
        }
        if (all || now.enabled != before.enabled) {
            view.widget->setEnabled(now.enabled);
        }
    }
    for (const RadioView& view : radios_) {
        const RadioButton& now = radio(panel, view.id);
        const RadioButton& before = radio(shown_, view.id);
        if (all || now.checked != before.checked) {
            // Checking one of the two unchecks the other.
            const QSignalBlocker quiet(c10);
            const QSignalBlocker quietToo(c11);
            view.widget->setChecked(now.checked);
        }
        if (all || now.enabled != before.enabled) {
            view.widget->setEnabled(now.enabled);
        }
    }
    showAccessibleStates(panel, session, all); // before the lamps are marked as shown
    showLampChanges(panel, all);
    const std::array<std::pair<QWidget*, Shape Panel::*>, 3> shown = {{
        {Label6, &Panel::Label6},
        {GroupBox2, &Panel::GroupBox2},
        {GroupBox3, &Panel::GroupBox3},
    }};
    for (auto [widget, member] : shown) {
        if (all || (panel.*member).visible != (shown_.*member).visible) {
            widget->setVisible((panel.*member).visible);
        }
    }
    if (all || panel.width != shown_.width) {
        setFixedWidth(panel.width); // keeps the left edge
    }
    if (all || panel.enabled != shown_.enabled) {
        setEnabled(panel.enabled);
    }
    shown_ = panel;
    speak(news);
}

// The session tells what to speak; a side panel just shown also raises its description,
// which is what it shows.
void TForm1::speak(const std::vector<News>& news) {
    for (const News& item : news) {
        if (item.signal != SignalId::Main) {
            announceDescription(signalView(item.signal));
        }
        announce(announcer_, QString::fromStdString(item.text));
    }
}

void TForm1::nameAccessibleParts() {
    for (const LampView& view : lamps_) {
        view.widget->setAccessibleName(lampName(view.info->lamp));
        readAsGraphic(view.widget);
    }
    Label8->setAccessibleDescription(homePageUrl().toString());
    for (SignalId signal : {SignalId::Main, SignalId::Distant, SignalId::Repeater}) {
        signalView(signal)->setAccessibleName(QString::fromUtf8(lumitrak::signalName(signal)));
    }
    Label6->setAccessibleName(Label6->text());
}

// The descriptions follow the lamps' looks, which timer ticks leave as they are: a flashing
// lamp reads as flashing in both of its phases.
void TForm1::showAccessibleStates(const Panel& panel, const Session* session, bool all) {
    std::array<bool, 3> signalChanged{};
    for (const LampView& view : lamps_) {
        const LampInfo& lamp = *view.info;
        if (all || lampLook(panel, lamp) != lampLook(shown_, lamp)) {
            view.widget->setAccessibleDescription(lampDescription(panel, lamp.lamp));
            signalChanged[static_cast<std::size_t>(lamp.signal)] = true;
        }
    }
    const std::array<std::pair<QWidget*, SignalId>, 3> heads = {{
        {GroupBox1, SignalId::Main},
        {GroupBox2, SignalId::Distant},
        {GroupBox3, SignalId::Repeater},
    }};
    for (auto [widget, signal] : heads) {
        if (signal != SignalId::Main && signalChanged[static_cast<std::size_t>(signal)]) {
            widget->setAccessibleDescription(ui::signalDescription(panel, signal));
        }
    }
    // The main signal is read by its aspect's name first, and shows the name and what it
    // orders as its tooltip; the meaning follows the selectors, the name the lamps.
    // While a learner is asked about the aspect, the session reads it by its lamps alone and
    // gives no tooltip.
    const Naming naming = session != nullptr ? session->naming() : Naming::Named;
    const bool renamed = naming != shownNaming_;
    const bool lampsChanged = signalChanged[static_cast<std::size_t>(SignalId::Main)];
    if (lampsChanged || renamed || !(selectorKey(panel) == selectorKey(shown_))) {
        if (lampsChanged || renamed) {
            GroupBox1->setAccessibleDescription(
                QString::fromStdString(session != nullptr ? session->mainSignalDescription()
                                                          : mainSignalDescription(panel)));
        }
        GroupBox1->setToolTip(QString::fromStdString(
            session != nullptr ? session->mainSignalToolTip() : mainSignalToolTip(panel)));
    }
    shownNaming_ = naming;
    if (all || panel.Label6 != shown_.Label6) {
        Label6->setAccessibleDescription(ui::noteDescription(panel));
    }
}

void TForm1::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        lumitrak::ui::centreOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Closing the main window always ends the program, also while the About window is open.
    event->accept();
    QCoreApplication::quit();
}

} // namespace lumitrak::ui
