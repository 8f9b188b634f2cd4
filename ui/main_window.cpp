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

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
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
    showView(panelView(shown_), shown_, true, {});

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
        parts_.emplace(part.component->name, part.widget);
        if (const LampInfo* lamp = lampOf(*part.component)) {
            lamps_.push_back({lamp, part.component, static_cast<ShapeWidget*>(part.widget)});
        }
    }
    return builder.tabOrder();
}

// Which widget shows which control of the panel, by the control's name.
void TForm1::listSelectors() {
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i) {
        checkBoxes_[i] = {partNamed<QCheckBox>(controlName(kAllCheckBoxes[i])), kAllCheckBoxes[i]};
    }
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = {partNamed<QComboBox>(controlName(kAllLists[i])), kAllLists[i]};
    }
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        radios_[i] = {partNamed<QRadioButton>(controlName(kAllRadios[i])), kAllRadios[i]};
    }
}

QWidget* TForm1::signalView(SignalId signal) const {
    return partNamed<QWidget>(groupBoxOf(signal));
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
    showView(panelView(initial), initial, false, {});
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

void TForm1::showPanel(const Session& session, bool all, const std::vector<News>& news) {
    showView(session.view(), session.panel(), all, news);
}

void TForm1::showView(const PanelView& view, const Panel& panel, bool all,
                      const std::vector<News>& news) {
    for (const ViewChange& change : changesBetween(all ? nullptr : &shownView_, view)) {
        apply(change);
    }
    shownView_ = view;
    shown_ = panel;
    speak(news);
}

// Setting a box, a list or a radio button raises the signals that user input raises: they
// are blocked meanwhile, so that the program's own updates are never input. Of two radio
// buttons, the one that goes out says so, which its handler leaves alone.
void TForm1::apply(const ViewChange& change) {
    QWidget* widget = change.part != nullptr ? partNamed<QWidget>(change.part) : this;
    const bool on = change.value != 0;
    switch (change.property) {
    case Property::Width:
        setFixedWidth(change.value); // keeps the left edge
        break;
    case Property::Enabled:
        widget->setEnabled(on);
        break;
    case Property::Checked: {
        const QSignalBlocker quiet(widget);
        static_cast<QAbstractButton*>(widget)->setChecked(on);
        break;
    }
    case Property::Visible:
        widget->setVisible(on);
        break;
    case Property::Index: {
        const QSignalBlocker quiet(widget);
        static_cast<QComboBox*>(widget)->setCurrentIndex(change.value);
        break;
    }
    case Property::Lit:
        static_cast<ShapeWidget*>(widget)->setLit(on);
        break;
    case Property::Look:
        break; // read through the lamp's description
    case Property::Description:
        widget->setAccessibleDescription(
            QString::fromUtf8(change.text.data(), static_cast<qsizetype>(change.text.size())));
        break;
    case Property::ToolTip:
        widget->setToolTip(
            QString::fromUtf8(change.text.data(), static_cast<qsizetype>(change.text.size())));
        break;
    }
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
