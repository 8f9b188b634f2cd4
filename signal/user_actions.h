// What a user can do to the panel, with the rules of the real controls: a change flips
// or sets the control first and then runs its handler once; a control that is disabled or
// hidden, or a window that is locked, takes no input at all.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumitrak {

enum class CheckBoxId { c1, c2, c7, c4, c5, c8, c9, CheckBox2 };
enum class ListId { c3, c6 };
enum class RadioId { c10, c11 };
enum class TimerId { Fa, Sl };
inline constexpr TimerId kAllTimers[] = {TimerId::Fa, TimerId::Sl};
// Each timer ticks at the rate of the lamps it flashes.
constexpr int timerIntervalMs(TimerId timer) {
    return timer == TimerId::Fa ? LampFast : LampSlow;
}
// The three links: the home page from the main window (Label8) and from the About window
// (Label14), and the contact address in the About window.
enum class LinkId { HomePage, AboutHomePage, Contact };

inline constexpr CheckBoxId kAllCheckBoxes[] = {
    CheckBoxId::c1, CheckBoxId::c2, CheckBoxId::c7, CheckBoxId::c4,
    CheckBoxId::c5, CheckBoxId::c8, CheckBoxId::c9, CheckBoxId::CheckBox2};
inline constexpr ListId kAllLists[] = {ListId::c3, ListId::c6};
inline constexpr RadioId kAllRadios[] = {RadioId::c10, RadioId::c11};
inline constexpr LinkId kAllLinks[] = {LinkId::HomePage, LinkId::AboutHomePage, LinkId::Contact};

struct ToggleBox {
    CheckBoxId box;
    friend bool operator==(const ToggleBox&, const ToggleBox&) = default;
};
struct ChooseItem {
    ListId list;
    int index;
    friend bool operator==(const ChooseItem&, const ChooseItem&) = default;
};
// A mouse click on the closed list, the one that opens it.
struct ClickClosedList {
    ListId list;
    friend bool operator==(const ClickClosedList&, const ClickClosedList&) = default;
};
struct ChooseRadio {
    RadioId radio;
    friend bool operator==(const ChooseRadio&, const ChooseRadio&) = default;
};
struct ClickAbout {
    friend bool operator==(const ClickAbout&, const ClickAbout&) = default;
};
struct CloseAbout {
    friend bool operator==(const CloseAbout&, const CloseAbout&) = default;
};
struct TimerTick {
    TimerId timer;
    friend bool operator==(const TimerTick&, const TimerTick&) = default;
};
// A link takes a click while its window takes input; the window then opens its target.
struct ClickLink {
    LinkId link;
    friend bool operator==(const ClickLink&, const ClickLink&) = default;
};
using UserEvent = std::variant<ToggleBox, ChooseItem, ClickClosedList, ChooseRadio, ClickAbout,
                               CloseAbout, TimerTick, ClickLink>;

CheckBox& checkBox(Panel& panel, CheckBoxId id);
const CheckBox& checkBox(const Panel& panel, CheckBoxId id);
DropDownList& list(Panel& panel, ListId id);
const DropDownList& list(const Panel& panel, ListId id);
RadioButton& radio(Panel& panel, RadioId id);
const RadioButton& radio(const Panel& panel, RadioId id);

// The panel as the window starts: built from the layout, narrowed by FormCreate, and no
// signal handler run yet.
Panel startPanel();

// Each returns whether the control took the input; when it did not, nothing changed.
bool toggleBox(Panel& panel, CheckBoxId box);
bool chooseItem(Panel& panel, ListId list, int index);
bool clickClosedList(Panel& panel, ListId list);
bool chooseRadio(Panel& panel, RadioId radio);
bool clickAbout(Panel& panel);
bool closeAbout(Panel& panel);
void timerTick(Panel& panel, TimerId timer);
bool clickLink(const Panel& panel, LinkId link);

bool apply(Panel& panel, const UserEvent& event);

// Every event there is, whatever the panel: each box, list item, list, radio button, the
// About window's opening and closing, each link and both timers.
std::vector<UserEvent> allUserEvents();

// Every event a user could give the panel now: timer ticks excluded.
std::vector<UserEvent> acceptedEvents(const Panel& panel);

// The events that form an aspect: the main signal's boxes, and choices and clicks in the two
// lists. The side panel, the About window, the links and the timers have no row of their own.
bool isMainSelectorEvent(const UserEvent& event);

// The controls' names in the panel: "c1", "CheckBox2", "c3", "c10".
const char* controlName(CheckBoxId id);
const char* controlName(ListId id);
const char* controlName(RadioId id);
const char* controlName(TimerId id);

std::string describe(const UserEvent& event);
// The event that describe() writes as TEXT, or none: how a front end outside C++ names events.
std::optional<UserEvent> parseEvent(std::string_view text);

} // namespace lumitrak
