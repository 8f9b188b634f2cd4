#include "session_driver.h"

#include "reference_table.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "ui/controls.h"
#include "ui/panel_group_box.h"
#include "ui/shape_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <random>

namespace lumitrak::sessions {
namespace {

constexpr std::array<const char*, static_cast<std::size_t>(Target::Count)> kTargetNames = {
    "c1", "c2",  "c4",  "c5",        "c7",      "c8",      "c3",    "c6",
    "c9", "c10", "c11", "CheckBox2", "Button2", "Button3", "Label8"};

constexpr std::array<Qt::Key, 4> kListKeys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};

struct Weighted {
    Action action;
    int weight;
};
constexpr std::array<Weighted, 8> kMix = {{
    {Action::Click, 35},
    {Action::Space, 10},
    {Action::ListKey, 15},
    {Action::ListPickByMouse, 8},
    {Action::ClosedListClick, 4},
    {Action::CloseAbout, 3},
    {Action::TickFa, 13},
    {Action::TickSl, 12},
}};

// Closes the opened list with Escape or with a click beside it.
void closePopup(bool byEscape) {
    QWidget* popup = QApplication::activePopupWidget();
    if (byEscape) {
        QTest::keyClick(popup, Qt::Key_Escape);
    } else {
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    }
    if (QApplication::activePopupWidget() == popup) {
        popup->close();
    }
}

std::string orEmpty(bool ok, const std::string& message) {
    return ok ? std::string() : message;
}

} // namespace

std::string describe(const GuiEvent& event) {
    const std::string target = kTargetNames[static_cast<std::size_t>(event.target)];
    switch (event.action) {
    case Action::Click:
        return "click " + target;
    case Action::Space:
        return "Space on " + target +
               (event.arg % 2 == 0 ? "" : " (an opened list closed by a click)");
    case Action::ListKey:
        return "key " + std::to_string(event.arg) + " (Down/Up/Home/End) on " + target;
    case Action::ListPickByMouse:
        return "pick item " + std::to_string(event.arg) + " of " + target + " by mouse";
    case Action::ClosedListClick:
        return "click closed " + target +
               (event.arg % 2 == 0 ? ", then Escape" : ", then beside it");
    case Action::CloseAbout:
        return "close About";
    case Action::TickFa:
        return "tick Fa";
    case Action::TickSl:
        return "tick Sl";
    }
    return "?";
}

std::vector<GuiEvent> generateSession(std::uint32_t seed, std::size_t count) {
    std::mt19937 random(seed);
    int total = 0;
    for (const Weighted& w : kMix) {
        total += w.weight;
    }
    std::vector<GuiEvent> events;
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        int pick = static_cast<int>(random() % static_cast<unsigned>(total));
        Action action = kMix.back().action;
        for (const Weighted& w : kMix) {
            if (pick < w.weight) {
                action = w.action;
                break;
            }
            pick -= w.weight;
        }
        Target target = static_cast<Target>(random() % static_cast<unsigned>(Target::Count));
        if (action == Action::ListKey || action == Action::ListPickByMouse ||
            action == Action::ClosedListClick) {
            target = random() % 2 ? Target::c3 : Target::c6;
        }
        events.push_back({action, target, static_cast<int>(random() % 5)});
    }
    return events;
}

LinkRecorder::LinkRecorder() {
    for (const char* scheme : {"http", "https", "mailto"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
}

LinkRecorder::~LinkRecorder() {
    for (const char* scheme : {"http", "https", "mailto"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
}

Session::Session()
    : form1_(std::make_unique<ui::TForm1>(fonts_)),
      form2_(std::make_unique<ui::TForm2>(fonts_, *form1_)) {
    ui::connectWindows(*form1_, *form2_);
    // Ticks come only from the session, so that a sequence replays exactly.
    form1_->Fa.stop();
    form1_->Sl.stop();
    form1_->show();
    QApplication::processEvents();
}

Session::~Session() {
    form2_.reset();
    form1_.reset();
}

QWidget* Session::widget(Target target) const {
    ui::TForm1& f = *form1_;
    const std::array<QWidget*, static_cast<std::size_t>(Target::Count)> widgets = {
        f.c1, f.c2,  f.c4,  f.c5,        f.c7,      f.c8,      f.c3,    f.c6,
        f.c9, f.c10, f.c11, f.CheckBox2, f.Button2, f.Button3, f.Label8};
    return widgets[static_cast<std::size_t>(target)];
}

std::optional<std::string> Session::step(const GuiEvent& event) {
    ui::TForm1& f = *form1_;
    QWidget* target = widget(event.target);
    // A user clicks where the control is; what gets the click is whatever shows there.
    const QPoint local = qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target)
                             ? QPoint(4, target->height() / 2)
                             : target->rect().center();
    const QPoint inWindow = target->mapTo(&f, local);
    const bool aboutOpen = form2_->isVisible();
    const Panel before = f.panel();

    switch (event.action) {
    case Action::Click: {
        QWidget* hit = f.rect().contains(inWindow) ? f.childAt(inWindow) : nullptr;
        QWidget* receiver = hit ? hit : &f;
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&f, inWindow));
        break;
    }
    case Action::Space: {
        if (target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus();
        }
        if (QWidget* focus = QApplication::focusWidget()) {
            QTest::keyClick(focus, Qt::Key_Space);
        }
        break;
    }
    case Action::ListKey:
        if (target->isEnabled()) {
            target->setFocus();
        }
        QTest::keyClick(target, kListKeys[static_cast<std::size_t>(event.arg) % kListKeys.size()]);
        break;
    case Action::ListPickByMouse:
    case Action::ClosedListClick: {
        auto* list = static_cast<QComboBox*>(target);
        QTest::mousePress(list, Qt::LeftButton, {}, list->rect().center());
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->rect().center());
        if (QApplication::activePopupWidget() != nullptr) {
            QAbstractItemView* view = list->view();
            if (event.action == Action::ListPickByMouse) {
                // The opened list ignores a release that comes right after its opening.
                QTest::qWait(QApplication::doubleClickInterval() + 1);
                const QRect item = view->visualRect(list->model()->index(event.arg, 0));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
            } else {
                closePopup(event.arg % 2 == 0);
            }
        }
        break;
    }
    case Action::CloseAbout:
        if (form2_->isVisible()) {
            form2_->close();
        }
        break;
    case Action::TickFa:
        f.Fa.timeout({});
        break;
    case Action::TickSl:
        f.Sl.timeout({});
        break;
    }
    // A list opened by Space is closed again the way a user would.
    while (QApplication::activePopupWidget() != nullptr) {
        closePopup(event.arg % 2 == 0);
    }
    QApplication::processEvents();

    if (aboutOpen && event.action != Action::CloseAbout) {
        // The locked main window takes no input: only flashing lamps may change.
        if (!(selectorKey(f.panel()) == selectorKey(before)) ||
            !(signalOutputs(f.panel()) == signalOutputs(before)) || f.panel().c9 != before.c9 ||
            f.panel().c10 != before.c10 || f.panel().CheckBox2 != before.CheckBox2) {
            return "the main window took input while the About window was open";
        }
    }
    return check(event);
}

std::optional<std::string> Session::check(const GuiEvent& event) {
    ui::TForm1& f = *form1_;
    const Panel& model = f.panel();
    auto lit = [&](Shape Panel::*lamp) { return f.lampWidget(lamp)->isLit(); };
    auto look = [&](Shape Panel::*lamp, FlashMode flash) {
        switch (flash) {
        case fmFast:
            return LampLook::Fast;
        case fmSlow:
            return LampLook::Slow;
        case fmNone:
            break;
        }
        return lit(lamp) ? LampLook::Steady : LampLook::Dark;
    };

    // The state as the widgets show it, with the flash modes that only the model holds.
    SelectorKey key;
    const std::array<QCheckBox*, 6> ticked = {f.c1, f.c2, f.c7, f.c4, f.c5, f.c8};
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        key.ticked[i] = ticked[i]->isChecked();
    }
    key.c3 = f.c3->currentIndex();
    key.c6 = f.c6->currentIndex();
    SignalOutputs shown;
    shown.main = {look(&Panel::s1, model.FlashS1), look(&Panel::s2, model.FlashS2),
                  look(&Panel::s3, fmNone),        look(&Panel::s4, model.FlashS4),
                  look(&Panel::s5, fmNone),        look(&Panel::s6, fmNone),
                  look(&Panel::s7, fmNone),        look(&Panel::s8, fmNone)};
    const std::array<QWidget*, 8> selectors = {f.c1, f.c2, f.c3, f.c4, f.c5, f.c6, f.c7, f.c8};
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        shown.enabled[i] = selectors[i]->isEnabledTo(&f);
    }
    shown.distant = {look(&Panel::p1, model.FlashP1), look(&Panel::p2, model.FlashP2)};
    shown.repeater = {lit(&Panel::o1), lit(&Panel::o2), lit(&Panel::o3), lit(&Panel::o4)};
    shown.label6 = f.Label6->isVisibleTo(f.GroupBox3);
    const bool blue = lit(&Panel::o5);

    if (!(key == selectorKey(model)) || !(shown == signalOutputs(model))) {
        return std::string("the widgets do not show the model");
    }
    for (Shape Panel::*lamp : {&Panel::s1, &Panel::s2, &Panel::s3, &Panel::s4, &Panel::s5,
                               &Panel::s6, &Panel::s7, &Panel::s8, &Panel::p1, &Panel::p2,
                               &Panel::o1, &Panel::o2, &Panel::o3, &Panel::o4, &Panel::o5}) {
        if (lit(lamp) != (model.*lamp).visible) {
            return std::string("a lamp widget does not show its lamp");
        }
    }

    constexpr TableStyle csv = TableStyle::Csv;
    const std::string tickedText = tickedCell(key, csv);
    const Row* row = nullptr;
    for (const Row& candidate : kTable) {
        if (tickedText == candidate.ticked && key.c3 == candidate.c3 && key.c6 == candidate.c6) {
            row = &candidate;
        }
    }
    if (row == nullptr) {
        return "selectors " + tickedText + " c3=" + std::to_string(key.c3) +
               " c6=" + std::to_string(key.c6) + " are no row of the table";
    }
    const std::string where = "row " + std::to_string(row->row) + ": ";
    std::string wrong = orEmpty(mainLampsCell(shown, csv) == row->main, "main signal ") +
                        orEmpty(enabledCell(shown, csv) == row->enabled, "enabled selectors ") +
                        orEmpty(distantCell(shown, csv) == row->distant, "distant signal ") +
                        orEmpty(repeaterCell(shown, csv) == row->repeater, "repeater ");

    // The note: hidden under the blue lamp, otherwise as the row says, except that nothing
    // has shown it before the first handler ran.
    const bool noteExpected = !blue && std::string(row->label6) == "shown";
    if (shown.label6 && row->row == 1 && !blue) {
        startPhase_ = false;
    }
    const bool startState = startPhase_ && row->row == 1 && !blue && !shown.label6;
    if (row->row != 1 || blue) {
        startPhase_ = false;
    }
    if (shown.label6 != noteExpected && !startState) {
        wrong += "Label6 ";
    }
    if (f.CheckBox2->isChecked() != blue) {
        wrong += "CheckBox2/o5 ";
    }

    // The side panel follows its three selectors, at one of the two widths.
    const bool showPanel = f.c9->isChecked();
    if (f.width() != (showPanel ? WideWidth : NarrowWidth) ||
        f.GroupBox2->isVisible() != (showPanel && f.c10->isChecked()) ||
        f.GroupBox3->isVisible() != (showPanel && f.c11->isChecked()) ||
        f.CheckBox2->isVisible() != (showPanel && f.c11->isChecked()) ||
        f.c10->isChecked() == f.c11->isChecked() || f.c10->isEnabledTo(&f) != showPanel) {
        wrong += "side panel ";
    }
    if (form2_->isVisible() == f.isEnabled()) {
        wrong += "About window lock ";
    }

    // After a tick, every lamp flashing at that rate shows the same state.
    if (event.action == Action::TickFa || event.action == Action::TickSl) {
        const FlashMode rate = event.action == Action::TickFa ? fmFast : fmSlow;
        const std::array<std::pair<Shape Panel::*, FlashMode>, 5> flashing = {{
            {&Panel::s1, model.FlashS1},
            {&Panel::s2, model.FlashS2},
            {&Panel::s4, model.FlashS4},
            {&Panel::p1, model.FlashP1},
            {&Panel::p2, model.FlashP2},
        }};
        std::optional<bool> phase;
        for (auto [lamp, mode] : flashing) {
            if (mode == rate) {
                if (phase && *phase != lit(lamp)) {
                    wrong += "lamps of one rate out of step ";
                    break;
                }
                phase = lit(lamp);
            }
        }
    }
    if (!wrong.empty()) {
        return where + wrong;
    }
    return std::nullopt;
}

std::optional<Failure> replay(const std::vector<GuiEvent>& events) {
    Session session;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (auto message = session.step(events[i])) {
            return Failure{i, *message};
        }
    }
    return std::nullopt;
}

std::vector<GuiEvent> shrink(std::vector<GuiEvent> events) {
    if (auto failure = replay(events)) {
        events.resize(failure->index + 1);
    } else {
        return events;
    }
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<GuiEvent> shorter = events;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            if (auto failure = replay(shorter)) {
                shorter.resize(failure->index + 1);
                events = shorter;
            } else {
                start += chunk;
            }
        }
    }
    return events;
}

} // namespace lumitrak::sessions
