#include "ui/main_window.h"

#include "signal/lamp_descriptions.h"
#include "signal/signal_outputs.h"
#include "ui/accessibility.h"
#include "ui/bevel_widget.h"
#include "ui/colors.h"
#include "ui/controls.h"
#include "ui/lamp_descriptions.h"
#include "ui/links.h"
#include "ui/main_signal_head.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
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

namespace lumitrak::ui {
namespace {

constexpr QSize kLaidOutClientSize{WideWidth, 377};

QLabel* addLabel(QWidget* parent, const QString& text, QPoint topLeft, const QFont& font,
                 QColor color = {}) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (color.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
    label->move(topLeft);
    label->adjustSize();
    return label;
}

QRect box(int left, int top, int width, int height) {
    return QRect(left, top, width, height);
}

} // namespace

TForm1::TForm1(const Fonts& fonts, const Panel& initial) {
    installAccessibility();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Simulátor rychlostní návěstní soustavy"));
    setWindowFlags(kFixedWindowFlags);
    setFont(fonts.sansSerif(11));
    setFixedSize(kLaidOutClientSize);

    buildLayout(fonts);
    announcer_ = addAnnouncer(this);
    nameControls();
    bindSelectors();
    setTabOrder();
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
    c1->setFocus();
}

TForm1::~TForm1() {
    // The controls use the window's own style object: they must go before it does.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TForm1::buildLayout(const Fonts& fonts) {
    const QFont bold = fonts.sansSerif(11, true);

    // Painted components first, in layout order: the controls lie above them.
    QLabel* speedCaption = addLabel(this, QStringLiteral("Rychlost ..."), {16, 128}, bold);
    QLabel* expectedCaption =
        addLabel(this, QStringLiteral("Očekávejte (rychlost) ..."), {16, 217}, bold);
    addLabel(this, QStringLiteral("Lumitrak"), {12, 8}, fonts.heavy(27));
    addLabel(this, QStringLiteral("a ..."), {128, 148}, bold);
    leaveOutOfAccessibility(new BevelWidget(this, box(16, 257, 145, 2)));
    leaveOutOfAccessibility(new BevelWidget(this, box(16, 120, 145, 2)));
    addLabel(this, QStringLiteral("v " LUMITRAK_VERSION), {152, 37}, fonts.sansSerif(10));
    addLabel(this, QStringLiteral("Návěst"), {16, 64}, fonts.sansSerif(17, true));

    Label8 = new LinkLabel(this, homePageText(), {32, 46});
    Label8->setFont(fonts.sansSerif(11, false, true));
    QPalette linkPalette = Label8->palette();
    linkPalette.setColor(QPalette::WindowText, kClBlue);
    Label8->setPalette(linkPalette);
    Label8->adjustSize();

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(box(16, 297, 145, 49));
    leaveOutOfAccessibility(Panel1); // the frame drawn round the radio buttons

    c1 = new SelectorCheckBox(this, QStringLiteral("Stůj"), box(16, 88, 38, 13));
    c2 = new SelectorCheckBox(this, QStringLiteral("Přivolávací návěst"), box(16, 104, 110, 13));
    c4 = new SelectorCheckBox(this, QStringLiteral("Výstraha"), box(16, 185, 61, 13));
    c5 = new SelectorCheckBox(this, QStringLiteral("Volno"), box(16, 201, 47, 13));
    c7 = new SelectorCheckBox(this, QStringLiteral("Posun dovolen"), box(16, 265, 91, 13));
    c3 = new SpeedList(this, box(16, 144, 110, 21));
    c6 = new SpeedList(this, box(16, 232, 110, 21));
    c3->setFont(bold);
    c6->setFont(bold);
    // Each list is read by its caption, as the caption's buddy.
    speedCaption->setBuddy(c3);
    expectedCaption->setBuddy(c6);

    Button2 = new QPushButton(QStringLiteral("Button2"), this);
    Button2->setGeometry(box(160, 120, 17, 9));
    Button2->hide();
    leaveOutOfAccessibility(Button2);

    GroupBox1 = new PanelGroupBox(this, QStringLiteral("Hlavní lumitrak"), box(192, 17, 97, 345),
                                  kPanelBlue);
    buildMainSignal();

    c8 = new SelectorCheckBox(this, QStringLiteral("Opakování návěsti ..."), box(16, 168, 123, 13));
    Button3 = new QPushButton(QStringLiteral("O programu"), this);
    Button3->setGeometry(box(16, 345, 145, 17));
    Button3->setFont(bold);

    c10 = new QRadioButton(QStringLiteral("Samostatnou předvěst"), this);
    c10->setGeometry(box(28, 307, 127, 13));
    c11 = new QRadioButton(QStringLiteral("Návěstní opakovač"), this);
    c11->setGeometry(box(28, 324, 115, 13));
    c9 = new SelectorCheckBox(this, QStringLiteral("Zobrazit:"), box(24, 289, 61, 13));
    CheckBox2 =
        new SelectorCheckBox(this, QStringLiteral("Výluka činnosti ..."), box(312, 294, 103, 13));
    CheckBox2->setToolTip(QStringLiteral("Výluka činnosti vybavovače samočinného zabrzdění"));
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{c1, c2, c4, c5, c7, c8, c10, c11, c9, CheckBox2}) {
        button->setStyle(&selectorStyle_);
        // A caption wider in the substitute face than its box would be cut off.
        button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
    }

    GroupBox3 = new PanelGroupBox(this, QStringLiteral(" Návěstní opakovač "),
                                  box(304, 97, 115, 193), kClGray);
    buildRepeater(fonts);
    GroupBox2 = new PanelGroupBox(this, QStringLiteral("Samostatná předvěst"),
                                  box(304, 96, 115, 265), kPanelBlue);
    buildDistantSignal();
}

void TForm1::buildMainSignal() {
    for (const LampShape& lamp : buildMainSignalHead(GroupBox1)) {
        lamps_.push_back({lamp.info, lamp.widget});
    }
}

void TForm1::buildRepeater(const Fonts& fonts) {
    const auto at = [](int left, int top, int size) {
        return PanelGroupBox::clientBox(left, top, size, size);
    };
    new ShapeWidget(GroupBox3, Figure::RoundedRectangle, PanelGroupBox::clientBox(40, 27, 33, 145),
                    kClBlack); // Shape13
    const auto addLamp = [&](Shape Panel::*lamp, QRect where) {
        auto* shape =
            new ShapeWidget(GroupBox3, Figure::Circle, where, laidOutColour(lampInfo(lamp).colour));
        shape->setLit(false);
        shape->setDarkBackdrop(kClBlack);
        lamps_.push_back({&lampInfo(lamp), shape});
    };
    addLamp(&Panel::o4, at(46, 104, 20));
    mezikruh = new ShapeWidget(GroupBox3, Figure::Circle, at(51, 109, 10), kClBlack);
    addLamp(&Panel::o1, at(46, 32, 20));
    addLamp(&Panel::o2, at(46, 56, 20));
    addLamp(&Panel::o3, at(46, 80, 20));
    addLamp(&Panel::o5, at(46, 144, 20));
    Label6 =
        addLabel(GroupBox3, QString::fromUtf8(kVigilanceNote),
                 PanelGroupBox::clientBox(8, 163, 0, 0).topLeft(), fonts.sansSerif(10), kClWhite);
}

void TForm1::buildDistantSignal() {
    new ShapeWidget(GroupBox2, Figure::Rectangle, PanelGroupBox::clientBox(50, 128, 13, 136),
                    kCl3DLight); // Shape10
    new ShapeWidget(GroupBox2, Figure::Rectangle, PanelGroupBox::clientBox(19, 223, 77, 37),
                    kClBlack); // Shape11
    new ShapeWidget(GroupBox2, Figure::RoundedRectangle, PanelGroupBox::clientBox(32, 40, 49, 89),
                    kClBlack); // Shape1
    for (auto [lamp, top] : {std::pair{&Panel::p1, 47}, std::pair{&Panel::p2, 87}}) {
        auto* shape =
            new ShapeWidget(GroupBox2, Figure::Circle, PanelGroupBox::clientBox(41, top, 31, 33),
                            laidOutColour(lampInfo(lamp).colour));
        shape->setLit(false);
        shape->setDarkBackdrop(kClBlack);
        lamps_.push_back({&lampInfo(lamp), shape});
    }
    new PictureWidget(GroupBox2, PanelGroupBox::clientBox(19, 223, 0, 0).topLeft(),
                      distantBoardPicture());
    new PictureWidget(GroupBox2, PanelGroupBox::clientBox(45, 132, 0, 0).topLeft(),
                      distantPlatesPicture());
}

// The one table of which widget shows which control; the widgets carry the panel's names
// for them as their object names, by which the tools and the tests find them.
void TForm1::nameControls() {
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
    for (const CheckBoxView& view : checkBoxes_) {
        view.widget->setObjectName(QString::fromLatin1(controlName(view.id)));
    }
    for (const ListView& view : lists_) {
        view.widget->setObjectName(QString::fromLatin1(controlName(view.id)));
    }
    for (const RadioView& view : radios_) {
        view.widget->setObjectName(QString::fromLatin1(controlName(view.id)));
    }
    const std::pair<QWidget*, const char*> parts[] = {
        {Button2, "Button2"},     {Button3, "Button3"},     {Label8, "Label8"},
        {Label6, "Label6"},       {GroupBox1, "GroupBox1"}, {GroupBox2, "GroupBox2"},
        {GroupBox3, "GroupBox3"}, {Panel1, "Panel1"},       {mezikruh, "mezikruh"},
    };
    for (auto [widget, name] : parts) {
        widget->setObjectName(QString::fromLatin1(name));
    }
    for (const LampView& view : lamps_) {
        view.widget->setObjectName(QString::fromLatin1(view.info->id));
    }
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

void TForm1::setTabOrder() {
    const std::array<QWidget*, 13> order = {c1, c2,      c4,  c5,  c7, c3,       c6,
                                            c8, Button3, c10, c11, c9, CheckBox2};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::FormCreate(const Panel& initial) {
    for (const LampView& view : lamps_) {
        const QColor colour = shownColour(view.info->colour);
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
