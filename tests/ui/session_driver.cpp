/*
 * Drives the real windows with generated input and holds them to two checks: a panel predicted
 * event by event, and the rows of a reference table. generateSession turns a seed into events, and
 * replay feeds them to a fresh Session. For each one, step offers the matching user event to
 * expected_, which changes only if rulesLetThrough agrees, and sends the input to the widgets.
 * Once popups are closed and pending events handled, compareWithPrediction holds the windows
 * against expected_, and checkAgainstTable then looks up the row their selectors form. shrink
 * replays ever shorter sequences to cut a failure down.
 */
#include "session_driver.h"

#include "reference_table.h"
#include "signal/lamps.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "ui/controls.h"
#include "ui/panel_group_box.h"
#include "ui/shape_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <array>
#include <chrono>
#include <random>

namespace lumitrak::sessions {
namespace {

// Indexed by the value of Target, so the order must follow that enum. An entry left out would
// leave a null pointer at the end, which describe would turn into a std::string.
constexpr std::array<const char*, static_cast<std::size_t>(Target::Count)> kTargetNames = {
    "c1",
    "c2",
    "c4",
    "c5",
    "c7",
    "c8",
    "c3",
    "c6",
    "c9",
    "c10",
    "c11",
    "CheckBox2",
    "Button2",
    "Button3",
    "Label8",
    "Label14",
    "Label6 (About)"};

// Picked by arg modulo 4, in the order that describe spells out. Generated args run from 0 to 4,
// so 4 wraps round to Down.
constexpr std::array<Qt::Key, 4> kListKeys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End};

struct Weighted {
    Action action;
    int weight;
};
// The weights add up to 100, so they read as percentages, but generateSession sums them itself and
// any total works. Changing a weight or the order changes the session that each seed stands for,
// and a seed noted earlier no longer reproduces its failure.
constexpr std::array<Weighted, 10> kMix = {{
    {Action::Click, 30},
    {Action::Space, 8},
    {Action::ListKey, 13},
    {Action::ListPickByMouse, 7},
    {Action::ClosedListClick, 4},
    {Action::CloseAbout, 3},
    {Action::AccessibleToggle, 6},
    {Action::Direct, 6},
    {Action::TickFa, 12},
    {Action::TickSl, 11},
}};

// The addresses the links must open, as the program is built.
const QUrl kHomePage(QStringLiteral(LUMITRAK_HOME_PAGE));
const QUrl kContact(QStringLiteral("mailto:" LUMITRAK_CONTACT));

// Closes the opened list with Escape or with a click beside it.
void closePopup(bool byEscape) {
    // Callers make sure that a popup is open; the pointer is used without a test.
    QWidget* popup = QApplication::activePopupWidget();
    if (byEscape) {
        QTest::keyClick(popup, Qt::Key_Escape);
    } else {
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-20, -20));
    }
    // Only the pointer is compared, so a popup that has gone is not touched. Closing a survivor
    // directly keeps the loop at the end of step from running forever.
    if (QApplication::activePopupWidget() == popup) {
        popup->close();
    }
}

// Lets partial results be joined with +: the sum is empty exactly when every part was right.
std::string orEmpty(bool ok, const std::string& message) {
    return ok ? std::string() : message;
}

// Whether the rules let a user's event through, stated here on their own so that the
// program's rules are checked against them: a locked main window takes nothing but what the
// About window offers; a control takes input only while it is enabled and shown; a list
// takes only another of its five items.
bool rulesLetThrough(const Panel& panel, const UserEvent& event) {
    // One overload for each kind of event; std::visit does not compile if a kind is left without
    // one, so a new event needs its rule here.
    struct Visitor {
        const Panel& p;
        bool operator()(const ToggleBox& e) const {
            const CheckBox& box = checkBox(p, e.box);
            return p.enabled && box.enabled && box.visible;
        }
        bool operator()(const ChooseItem& e) const {
            // An index outside the list is refused here, so callers may offer one without clamping
            // it first.
            const DropDownList& target = list(p, e.list);
            return p.enabled && target.enabled && e.index >= 0 && e.index < kSpeedCount &&
                   e.index != target.itemIndex;
        }
        bool operator()(const ClickClosedList& e) const {
            return p.enabled && list(p, e.list).enabled;
        }
        bool operator()(const ChooseRadio& e) const {
            return p.enabled && radio(p, e.radio).enabled;
        }
        bool operator()(const ClickAbout&) const { return p.enabled; }
        // The About window has no flag of its own in the panel: a locked main window stands for an
        // open About window.
        bool operator()(const CloseAbout&) const { return !p.enabled; }
        bool operator()(const TimerTick&) const { return true; }
        bool operator()(const ClickLink& e) const {
            // The HomePage link sits on the main window and the other links on the About window,
            // so they work in opposite states of the lock.
            return e.link == LinkId::HomePage ? p.enabled : !p.enabled;
        }
    };
    return std::visit(Visitor{panel}, event);
}

} // namespace

// Says what arg means for each action, so it must agree with step: an even arg closes an opened
// list with Escape, an odd one with a click beside it.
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
    case Action::AccessibleToggle:
        return "accessible toggle on " + target;
    case Action::Direct:
        return "straight to the main window: " + target + " (arg " + std::to_string(event.arg) +
               ")";
    case Action::TickFa:
        return "tick Fa";
    case Action::TickSl:
        return "tick Sl";
    }
    return "?";
}

// The same seed gives the same session everywhere: the output of mt19937 is fixed by the standard,
// and plain remainders are used because the library's distributions may differ between
// implementations. A smaller count gives the beginning of the longer session.
std::vector<GuiEvent> generateSession(std::uint32_t seed, std::size_t count) {
    std::mt19937 random(seed);
    int total = 0;
    for (const Weighted& w : kMix) {
        total += w.weight;
    }
    std::vector<GuiEvent> events;
    events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Walks the weights until pick falls inside one. A pick of 40 loses 30 for Click and 8 for
        // Space, and the remaining 2 is below 13, which gives ListKey.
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
        // step casts the target of these actions to a combo box without checking, so they must aim
        // at one of the two lists. The target drawn above is dropped, at the cost of one more
        // random number.
        if (action == Action::ListKey || action == Action::ListPickByMouse ||
            action == Action::ClosedListClick) {
            target = random() % 2 ? Target::c3 : Target::c6;
        }
        // One arg serves every action: as the item of a list, as the choice of a key, or by its
        // parity as the way to close a popup.
        events.push_back({action, target, static_cast<int>(random() % 5)});
    }
    return events;
}

// The prediction starts from startPanel, and the events that showing the windows has queued are
// handled before the first step, so that they are not taken for effects of it.
Session::Session() : expected_(startPanel()) {
    windows_.show();
    QApplication::processEvents();
}

// The array follows the order of Target, like kTargetNames. The last two entries belong to the
// About window, whose Label6 is a different widget from the main window's.
QWidget* Session::widget(Target target) const {
    const ui::TForm1& f = windows_.form1;
    const ui::TForm2& a = windows_.form2;
    const std::array<QWidget*, static_cast<std::size_t>(Target::Count)> widgets = {
        f.c1,  f.c2,  f.c4,        f.c5,      f.c7,      f.c8,     f.c3,      f.c6,    f.c9,
        f.c10, f.c11, f.CheckBox2, f.Button2, f.Button3, f.Label8, a.Label14, a.Label6};
    return widgets[static_cast<std::size_t>(target)];
}

// Matches by pointer, so it works for whatever widget really gets the input and not just for the
// one aimed at. A widget without an entry here gives no event, and the prediction then stays as it
// is: input on it must change nothing.
std::optional<UserEvent> Session::eventFor(const QWidget* w, const GuiEvent& event) const {
    const ui::TForm1& f = windows_.form1;
    for (const ui::CheckBoxView& box : f.checkBoxViews()) {
        if (w == box.widget) {
            return ToggleBox{box.id};
        }
    }
    for (const ui::ListView& list : f.listViews()) {
        if (w == list.widget) {
            // Sent straight in, a list gets a choice; by the mouse, its click.
            if (event.action == Action::Direct) {
                return ChooseItem{list.id, event.arg};
            }
            return ClickClosedList{list.id};
        }
    }
    for (const ui::RadioView& radio : f.radioViews()) {
        if (w == radio.widget) {
            return ChooseRadio{radio.id};
        }
    }
    if (w == f.Button3) {
        return ClickAbout{};
    }
    if (w == f.Label8) {
        return ClickLink{LinkId::HomePage};
    }
    if (w == windows_.form2.Label14) {
        return ClickLink{LinkId::AboutHomePage};
    }
    if (w == windows_.form2.Label6) {
        return ClickLink{LinkId::Contact};
    }
    return std::nullopt;
}

// The one place where expected_ changes. It never touches the windows, and a refused event leaves
// both the panel and the expected links alone, so any effect it has on the windows shows up as a
// difference.
bool Session::offer(const UserEvent& event) {
    if (!rulesLetThrough(expected_, event)) {
        return false;
    }
    apply(expected_, event);
    if (const auto* link = std::get_if<ClickLink>(&event)) {
        // Both home-page links must open the same address; only the contact link differs.
        expectedLinks_.push_back(link->link == LinkId::Contact ? kContact : kHomePage);
    }
    return true;
}

std::optional<std::string> Session::step(const GuiEvent& event) {
    ui::TForm1& f = windows_.form1;
    ui::TForm2& about = windows_.form2;
    QWidget* target = widget(event.target);
    const bool aboutOpen = about.isVisible();
    const auto offerFor = [&](const QWidget* w) {
        if (const auto userEvent = eventFor(w, event)) {
            return offer(*userEvent);
        }
        return false;
    };

    switch (event.action) {
    case Action::Click: {
        // The two windows have separate coordinates, so a target on the About window is clicked
        // directly and not looked up by position in the main window.
        if (target->window() == &about) {
            // The About window's links, while it is shown.
            if (aboutOpen) {
                offerFor(target);
                QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            }
            break;
        }
        // A user clicks where the control is; what gets the click is whatever shows there.
        const QPoint local = qobject_cast<QCheckBox*>(target) || qobject_cast<QRadioButton*>(target)
                                 ? QPoint(4, target->height() / 2)
                                 : target->rect().center();
        const QPoint inWindow = target->mapTo(&f, local);
        // childAt finds only visible children, so a click aimed at a hidden control goes to what
        // lies there instead. A point outside the window, such as a control beyond the narrow
        // width, hits nothing.
        QWidget* hit = f.rect().contains(inWindow) ? f.childAt(inWindow) : nullptr;
        // With no child under the point the main window itself gets the click, and the null hit is
        // predicted to do nothing.
        QWidget* receiver = hit ? hit : &f;
        offerFor(hit);
        QTest::mouseClick(receiver, Qt::LeftButton, {}, receiver->mapFrom(&f, inWindow));
        break;
    }
    case Action::Space: {
        // A target that cannot take the focus leaves it where it was. The key then goes to the old
        // focus widget, which is why the prediction below is made for that widget and not for the
        // target.
        if (target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus();
        }
        if (QWidget* focus = QApplication::focusWidget()) {
            // Space opens a focused list, where it chooses nothing.
            if (!qobject_cast<QComboBox*>(focus)) {
                offerFor(focus);
            }
            QTest::keyClick(focus, Qt::Key_Space);
        }
        break;
    }
    case Action::ListKey: {
        auto* list = static_cast<QComboBox*>(target);
        // The key is sent to a disabled list as well. offer refuses the choice then, so a list
        // that moved anyway would be reported.
        if (list->isEnabled()) {
            list->setFocus();
        }
        const Qt::Key key = kListKeys[static_cast<std::size_t>(event.arg) % kListKeys.size()];
        // Read before the key is sent, because the prediction depends on the item the list is
        // leaving.
        const int now = list->currentIndex();
        // May leave the range on purpose: Up on item 0 gives -1 and Down on the last item gives
        // kSpeedCount, and both are refused. Home on item 0 gives 0, refused as no change.
        const int next = key == Qt::Key_Down   ? now + 1
                         : key == Qt::Key_Up   ? now - 1
                         : key == Qt::Key_Home ? 0
                                               : kSpeedCount - 1;
        offer(ChooseItem{list == f.c3 ? ListId::c3 : ListId::c6, next});
        QTest::keyClick(list, key);
        break;
    }
    case Action::ListPickByMouse:
    case Action::ClosedListClick: {
        auto* list = static_cast<QComboBox*>(target);
        const ListId id = list == f.c3 ? ListId::c3 : ListId::c6;
        // The press is the list's click; only a list that takes it opens.
        const bool opens = offer(ClickClosedList{id});
        // Picking by mouse is two user events, the click that opens the list and then the choice.
        // Picking the current item is refused as a choice, while the click still counts.
        if (opens && event.action == Action::ListPickByMouse) {
            offer(ChooseItem{id, event.arg});
        }
        QTest::mousePress(list, Qt::LeftButton, {}, list->rect().center());
        QTest::mouseRelease(list, Qt::LeftButton, {}, list->rect().center());
        // Asks the real windows and not opens, so a list that opens against the rules is still
        // driven to the end and its effects are compared.
        if (QApplication::activePopupWidget() != nullptr) {
            QAbstractItemView* view = list->view();
            if (event.action == Action::ListPickByMouse) {
                // The opened list ignores a click that comes too soon after its opening, by
                // a timer of its own: a user whose click was ignored clicks again, until the
                // list takes one and closes.
                const QRect item = view->visualRect(list->model()->index(event.arg, 0));
                // Bounds the retries, so that a list that never closes cannot hang the run; the
                // loop after the switch closes it then.
                const QDeadlineTimer patience(std::chrono::minutes(1));
                while (view->isVisible() && !patience.hasExpired()) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
                    // Handles events for up to 50 ms, which lets the list's own timer run out and
                    // the popup close. The result is dropped because the loop condition asks
                    // again.
                    static_cast<void>(QTest::qWaitFor([view] { return !view->isVisible(); }, 50));
                }
            } else {
                closePopup(event.arg % 2 == 0);
            }
        }
        break;
    }
    case Action::CloseAbout:
        // Uses the state from before the step: with the About window closed there is nothing to
        // close, and neither side gets an event.
        if (aboutOpen) {
            offer(CloseAbout{});
            about.close();
        }
        break;
    case Action::AccessibleToggle: {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
        QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
        const QString toggle = QAccessibleActionInterface::toggleAction();
        // Widgets without a toggle action get nothing at all, neither a prediction nor an action.
        if (actions != nullptr && actions->actionNames().contains(toggle)) {
            // Assistive technologies act only on enabled controls, shown or not.
            if (target->isEnabled()) {
                offerFor(target);
            }
            // Requested even on a disabled control, for which nothing was predicted, so a toggle
            // that gets through is found by the comparison.
            actions->doAction(toggle);
        }
        break;
    }
    case Action::Direct:
        // Goes round the widgets, so the main window receives events that no mouse could produce,
        // such as one for a disabled control, and has to refuse them by itself.
        if (const auto userEvent = eventFor(target, event)) {
            offer(*userEvent);
            f.handle(*userEvent);
        }
        break;
    case Action::TickFa:
    case Action::TickSl: {
        const TimerTick tick{event.action == Action::TickFa ? TimerId::Fa : TimerId::Sl};
        // Ticks are let through in every state, even while the About window locks the main window.
        offer(tick);
        f.handle(tick);
        break;
    }
    }
    // A list opened by Space is closed again the way a user would.
    while (QApplication::activePopupWidget() != nullptr) {
        closePopup(event.arg % 2 == 0);
    }
    // Lets queued events take effect before the widgets are read.
    QApplication::processEvents();

    // Must come first: the table check takes the flash modes from expected_, which says something
    // about the windows only once the two agree.
    if (auto wrong = compareWithPrediction()) {
        return wrong;
    }
    return checkAgainstTable(event);
}

// Prediction and window advance together, so a tick that goes wrong is noticed by the next step if
// the difference is still there. No events are processed here.
void Session::tickUnchecked(TimerId timer) {
    offer(TimerTick{timer});
    windows_.form1.handle(TimerTick{timer});
}

// Everything the windows show, against the oracle's panel: every control, lamp and panel,
// the width, the lock, the About window, and the links opened during the event.
std::optional<std::string> Session::compareWithPrediction() {
    const ui::TForm1& f = windows_.form1;
    const Panel& p = expected_;
    std::string wrong;
    // Collects every difference instead of stopping at the first, so one report names all the
    // controls that are off.
    const auto expect = [&](bool same, const std::string& what) {
        if (!same) {
            wrong += what + " ";
        }
    };
    for (auto [widget, id] : f.checkBoxViews()) {
        const CheckBox& box = checkBox(p, id);
        const std::string name = controlName(id);
        expect(widget->isChecked() == box.checked, name + " checked");
        // Asked relative to the main window, here and for the lists and radios, because a locked
        // main window disables all its children. A plain isEnabled would then report every control
        // as wrong; the lock has its own check below.
        expect(widget->isEnabledTo(&f) == box.enabled, name + " enabled");
        expect(widget->isVisibleTo(&f) == box.visible, name + " shown");
    }
    for (auto [widget, id] : f.listViews()) {
        const std::string name = controlName(id);
        expect(widget->currentIndex() == list(p, id).itemIndex, name + " index");
        expect(widget->isEnabledTo(&f) == list(p, id).enabled, name + " enabled");
    }
    for (auto [widget, id] : f.radioViews()) {
        const std::string name = controlName(id);
        expect(widget->isChecked() == radio(p, id).checked, name + " checked");
        expect(widget->isEnabledTo(&f) == radio(p, id).enabled, name + " enabled");
    }
    for (const LampInfo& lamp : kLamps) {
        expect(f.lampWidget(lamp.lamp)->isLit() == (p.*lamp.lamp).visible,
               std::string("lamp ") + lamp.id);
    }
    // Relative to its group box, so the note's own state can be compared even while the side panel
    // is hidden.
    expect(f.Label6->isVisibleTo(f.GroupBox3) == p.Label6.visible, "Label6");
    expect(f.GroupBox2->isVisibleTo(&f) == p.GroupBox2.visible, "GroupBox2");
    expect(f.GroupBox3->isVisibleTo(&f) == p.GroupBox3.visible, "GroupBox3");
    expect(f.width() == p.width, "width");
    expect(f.isEnabled() == p.enabled, "main window lock");
    expect(windows_.form2.isVisible() == !p.enabled, "About window shown");
    // Compares the addresses, their order and their number, so a link opened twice or without a
    // click fails too.
    expect(links_.opened == expectedLinks_, "links opened");
    expect(f.panel() == p, "the window's panel");
    // Each event's links are checked with it; nothing piles up over a long session.
    links_.opened.clear();
    expectedLinks_.clear();
    if (!wrong.empty()) {
        return "not as predicted: " + wrong;
    }
    return std::nullopt;
}

// Reads the selectors from the widgets, finds their row, and compares what the signals show with
// the text of its cells. The rules that the table does not hold follow: the note, the blue lamp,
// the side panel and the common phase of flashing lamps. All faults found in one row are joined
// into one message.
std::optional<std::string> Session::checkAgainstTable(const GuiEvent& event) {
    ui::TForm1& f = windows_.form1;
    const Panel& model = expected_;
    auto lit = [&](Shape Panel::*lamp) { return f.lampWidget(lamp)->isLit(); };
    // Flash modes only the model holds; whether a lamp is lit, the widget shows.
    auto look = [&](const LampInfo& lamp) {
        // A flashing lamp counts as flashing whether it is lit at this moment or not; otherwise
        // the result would change with every tick. For all other lamps the widget alone decides
        // between steady and dark.
        const LampCode code = lampLook(model, lamp);
        if (code == LampFast || code == LampSlow) {
            return code;
        }
        return lit(lamp.lamp) ? LampSteady : LampDark;
    };
    // Fills looks by position, so lampsOf must give at least that many lamps, in the order of the
    // table's cells.
    const auto readLooks = [&](SignalId signal, auto& looks) {
        const auto lamps = lampsOf(signal);
        for (std::size_t i = 0; i < looks.size(); ++i) {
            looks[i] = look(lamps[i]);
        }
    };

    // The state as the widgets show it.
    SelectorKey key;
    // Finds direct children of the main window only and gives null for any other name. The results
    // are used without a test, so these selectors must not move into a group box.
    const auto named = [&](const char* name) {
        return f.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    };
    for (std::size_t i = 0; i < kMainCheckBoxes.size(); ++i) {
        key.ticked[i] =
            static_cast<QCheckBox*>(named(controlName(kMainCheckBoxes[i])))->isChecked();
    }
    key.c3 = f.c3->currentIndex();
    key.c6 = f.c6->currentIndex();
    SignalOutputs shown;
    readLooks(SignalId::Main, shown.main);
    for (std::size_t i = 0; i < kMainSelectorNames.size(); ++i) {
        shown.enabled[i] = named(kMainSelectorNames[i])->isEnabledTo(&f);
    }
    readLooks(SignalId::Distant, shown.distant);
    readLooks(SignalId::Repeater, shown.repeater);
    shown.label6 = f.Label6->isVisibleTo(f.GroupBox3);
    const bool blue = lit(&Panel::o5);

    constexpr TableStyle csv = TableStyle::Csv;
    // The ticks are written in the table's own notation, so that rows can be compared as text.
    const std::string tickedText = tickedCell(key, csv);
    const Row* row = nullptr;
    for (const Row& candidate : kTable) {
        if (tickedText == candidate.ticked && key.c3 == candidate.c3 && key.c6 == candidate.c6) {
            row = &candidate;
        }
    }
    // Selectors that match no row are a failure in themselves: the program must not let the user
    // reach such a combination.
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
    // Once the note has been seen in row 1, the exception for the start is over: if it is hidden
    // there later without the blue lamp, that is a fault.
    if (shown.label6 && row->row == 1 && !blue) {
        startPhase_ = false;
    }
    // Accepts a hidden note only from the start until row 1 is first left, the blue lamp lights or
    // the note appears. Coming back to row 1 from another row does not bring the exception back.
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
    // With c9 off the window is narrow, both group boxes are hidden and c10 is disabled. With c9
    // on it is wide and shows GroupBox2 for c10, or GroupBox3 with CheckBox2 for c11. Exactly one
    // of c10 and c11 must be checked, in either case.
    if (f.width() != (showPanel ? WideWidth : NarrowWidth) ||
        f.GroupBox2->isVisible() != (showPanel && f.c10->isChecked()) ||
        f.GroupBox3->isVisible() != (showPanel && f.c11->isChecked()) ||
        f.CheckBox2->isVisible() != (showPanel && f.c11->isChecked()) ||
        f.c10->isChecked() == f.c11->isChecked() || f.c10->isEnabledTo(&f) != showPanel) {
        wrong += "side panel ";
    }

    // After a tick, every lamp flashing at that rate shows the same state.
    if (event.action == Action::TickFa || event.action == Action::TickSl) {
        const FlashMode rate = event.action == Action::TickFa ? fmFast : fmSlow;
        // Empty until the first lamp of this rate is found; that lamp sets the phase the others
        // must share. With one such lamp or none there is nothing to compare.
        std::optional<bool> phase;
        for (const LampInfo& lamp : kLamps) {
            // A null flash pointer marks a lamp without a flash mode, and must be tested before it
            // is applied to the panel.
            if (lamp.flash != nullptr && model.*lamp.flash == rate) {
                if (phase && *phase != lit(lamp.lamp)) {
                    wrong += "lamps of one rate out of step ";
                    break;
                }
                phase = lit(lamp.lamp);
            }
        }
    }
    if (!wrong.empty()) {
        return where + wrong;
    }
    return std::nullopt;
}

// Builds new windows on every call, so one run cannot influence the next. The index counts within
// the given sequence, and all events before it passed.
std::optional<Failure> replay(const std::vector<GuiEvent>& events) {
    Session session;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (auto message = session.step(events[i])) {
            return Failure{i, *message};
        }
    }
    return std::nullopt;
}

// A sequence that does not fail comes back unchanged. Any failure counts while shortening, not
// just the first message, so the result may break a different rule from the original.
std::vector<GuiEvent> shrink(std::vector<GuiEvent> events) {
    if (auto failure = replay(events)) {
        // Events after the failing one cannot matter, so they go first.
        events.resize(failure->index + 1);
    } else {
        return events;
    }
    // Tries large pieces before small ones: 8 events are tried in chunks of 4, 2 and 1. Halving 1
    // gives 0, which ends the loop, and a single event is never removed.
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<GuiEvent> shorter = events;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            if (auto failure = replay(shorter)) {
                // The shorter run may fail earlier than its end, so its tail is cut again. start
                // stays put, because the following events have moved into the gap; each success
                // removes at least one chunk, so the loop ends.
                shorter.resize(failure->index + 1);
                events = shorter;
            } else {
                // This chunk is needed for a failure, so it is kept and the next one is tried. A
                // remainder shorter than chunk is left to the smaller sizes.
                start += chunk;
            }
        }
    }
    return events;
}

} // namespace lumitrak::sessions
