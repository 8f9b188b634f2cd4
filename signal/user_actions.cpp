/*
 * Applies user events to a panel under the conditions a window would set, and gives events a text
 * form. Tables indexed by the id enums bind each control to its panel member, handler and name. An
 * action on a control first checks that it can be taken, then changes the control, then runs the
 * handler, and returns whether it was taken. apply sends each kind of event to its action.
 * acceptedEvents and parseEvent both draw on allUserEvents, so a new event must be added there to
 * be offered or parsed.
 */
#include "signal/user_actions.h"

#include "signal/handlers.h"

#include <array>
#include <utility>

namespace lumitrak {
namespace {

struct CheckBoxBinding {
    CheckBox Panel::*box;
    void (*handler)(Panel&);
    const char* name;
};

// Indexed by CheckBoxId.
constexpr std::array<CheckBoxBinding, 8> kCheckBoxes = {{
    {&Panel::c1, c1Click, "c1"},
    {&Panel::c2, c2Click, "c2"},
    {&Panel::c7, c7Click, "c7"},
    {&Panel::c4, c4Click, "c4"},
    {&Panel::c5, c5Click, "c5"},
    {&Panel::c8, c8Click, "c8"},
    {&Panel::c9, c9Click, "c9"},
    {&Panel::CheckBox2, CheckBox2Click, "CheckBox2"},
}};

struct ListBinding {
    DropDownList Panel::*list;
    void (*handler)(Panel&);
    const char* name;
};

constexpr std::array<ListBinding, 2> kLists = {{
    {&Panel::c3, c3Change, "c3"},
    {&Panel::c6, c6Change, "c6"},
}};

struct RadioBinding {
    RadioButton Panel::*radio;
    // The button to uncheck when this one is chosen, as the pair is exclusive.
    RadioButton Panel::*other;
    void (*handler)(Panel&);
    const char* name;
};

constexpr std::array<RadioBinding, 2> kRadios = {{
    {&Panel::c10, &Panel::c11, c10Click, "c10"},
    {&Panel::c11, &Panel::c10, c11Click, "c11"},
}};

// There is no bounds check, so a new enumerator needs its table entry in the same position.
constexpr std::size_t at(auto id) {
    return static_cast<std::size_t>(id);
}

} // namespace

Panel startPanel() {
    Panel panel;
    FormCreate(panel);
    return panel;
}

CheckBox& checkBox(Panel& panel, CheckBoxId id) {
    return panel.*kCheckBoxes[at(id)].box;
}
const CheckBox& checkBox(const Panel& panel, CheckBoxId id) {
    return panel.*kCheckBoxes[at(id)].box;
}
DropDownList& list(Panel& panel, ListId id) {
    return panel.*kLists[at(id)].list;
}
const DropDownList& list(const Panel& panel, ListId id) {
    return panel.*kLists[at(id)].list;
}
RadioButton& radio(Panel& panel, RadioId id) {
    return panel.*kRadios[at(id)].radio;
}
const RadioButton& radio(const Panel& panel, RadioId id) {
    return panel.*kRadios[at(id)].radio;
}

bool toggleBox(Panel& panel, CheckBoxId id) {
    CheckBox& box = checkBox(panel, id);
    if (!panel.enabled || !box.enabled || !box.visible) {
        return false;
    }
    // The state changes before the handler runs, because handlers read the new value: c1Click
    // picks its aspect from c1.checked.
    box.checked = !box.checked;
    kCheckBoxes[at(id)].handler(panel);
    return true;
}

bool chooseItem(Panel& panel, ListId id, int index) {
    DropDownList& target = list(panel, id);
    // Choosing the item already shown is refused and runs no handler; clickClosedList covers a
    // click that leaves the item as it is.
    if (!panel.enabled || !target.enabled || !isSpeed(index) || index == target.itemIndex) {
        return false;
    }
    target.itemIndex = index;
    kLists[at(id)].handler(panel);
    return true;
}

bool clickClosedList(Panel& panel, ListId id) {
    if (!panel.enabled || !list(panel, id).enabled) {
        return false;
    }
    // The handler runs although the index is unchanged, and this can still alter the panel:
    // c3Change may reach c4Click, which resets c3 if c4 is unticked.
    kLists[at(id)].handler(panel);
    return true;
}

bool chooseRadio(Panel& panel, RadioId id) {
    const RadioBinding& binding = kRadios[at(id)];
    RadioButton& chosen = panel.*binding.radio;
    // A button that is already checked is accepted and runs its handler again, unlike chooseItem
    // with the same index.
    if (!panel.enabled || !chosen.enabled) {
        return false;
    }
    chosen.checked = true;
    (panel.*binding.other).checked = false;
    binding.handler(panel);
    return true;
}

bool clickAbout(Panel& panel) {
    if (!panel.enabled) {
        return false;
    }
    // This clears panel.enabled, so the actions above refuse until closeAbout sets it again.
    Button3Click(panel);
    return true;
}

bool closeAbout(Panel& panel) {
    if (panel.enabled) {
        return false;
    }
    FormCloseQuery(panel);
    return true;
}

// The About window is open exactly while the main window is locked, so its links take
// clicks then and the main window's link only otherwise.
bool clickLink(const Panel& panel, LinkId link) {
    const bool inAboutWindow = link != LinkId::HomePage;
    // An unlocked main window (true) takes HomePage (false) and refuses Contact (true); a locked
    // one does the reverse. Nothing on the panel changes.
    return panel.enabled != inAboutWindow;
}

// Unlike the clicks on controls, a tick runs even while panel.enabled is false.
void timerTick(Panel& panel, TimerId timer) {
    switch (timer) {
    case TimerId::Fa:
        FaTimer(panel);
        break;
    case TimerId::Sl:
        SlTimer(panel);
        break;
    }
}

bool apply(Panel& panel, const UserEvent& event) {
    struct Visitor {
        Panel& panel;
        bool operator()(const ToggleBox& e) const { return toggleBox(panel, e.box); }
        bool operator()(const ChooseItem& e) const { return chooseItem(panel, e.list, e.index); }
        bool operator()(const ClickClosedList& e) const { return clickClosedList(panel, e.list); }
        bool operator()(const ChooseRadio& e) const { return chooseRadio(panel, e.radio); }
        bool operator()(const ClickAbout&) const { return clickAbout(panel); }
        bool operator()(const CloseAbout&) const { return closeAbout(panel); }
        bool operator()(const TimerTick& e) const {
            timerTick(panel, e.timer);
            return true;
        }
        bool operator()(const ClickLink& e) const { return clickLink(panel, e.link); }
    };
    // The visitor has no catch-all, so a new event type does not compile until it has an overload
    // here.
    return std::visit(Visitor{panel}, event);
}

std::vector<UserEvent> allUserEvents() {
    std::vector<UserEvent> events;
    for (CheckBoxId box : kAllCheckBoxes) {
        events.emplace_back(ToggleBox{box});
    }
    for (ListId id : kAllLists) {
        events.emplace_back(ClickClosedList{id});
        for (int index = 0; index < kSpeedCount; ++index) {
            events.emplace_back(ChooseItem{id, index});
        }
    }
    for (RadioId id : kAllRadios) {
        events.emplace_back(ChooseRadio{id});
    }
    events.emplace_back(ClickAbout{});
    events.emplace_back(CloseAbout{});
    for (LinkId link : kAllLinks) {
        events.emplace_back(ClickLink{link});
    }
    for (TimerId timer : kAllTimers) {
        events.emplace_back(TimerTick{timer});
    }
    return events;
}

std::vector<UserEvent> acceptedEvents(const Panel& panel) {
    std::vector<UserEvent> events;
    for (const UserEvent& event : allUserEvents()) {
        // Ticks come from a timer and not from the user, and apply would accept them in any state.
        if (std::holds_alternative<TimerTick>(event)) {
            continue;
        }
        // Each event is tried on its own copy, so PANEL stays as it is and one trial does not
        // affect the next.
        Panel trial = panel;
        if (apply(trial, event)) {
            events.push_back(event);
        }
    }
    return events;
}

// Matching goes by the texts of describe, so these must differ for each event; with two alike the
// first would win.
std::optional<UserEvent> parseEvent(std::string_view text) {
    // Every event with its description, made once: a page sends several events a second.
    static const std::vector<std::pair<std::string, UserEvent>> kNamed = [] {
        std::vector<std::pair<std::string, UserEvent>> named;
        for (const UserEvent& event : allUserEvents()) {
            named.emplace_back(describe(event), event);
        }
        return named;
    }();
    // The text must match in full: "choose c3 1" is found, while an index outside the range is
    // not, as allUserEvents holds no such event.
    for (const auto& [name, event] : kNamed) {
        if (name == text) {
            return event;
        }
    }
    return std::nullopt;
}

bool isMainSelectorEvent(const UserEvent& event) {
    // The toggles that pass are those of c1, c2, c4, c5, c7 and c8, the boxes in SelectorKey; c3
    // and c6 come in through the list events below.
    if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
        return toggle->box != CheckBoxId::c9 && toggle->box != CheckBoxId::CheckBox2;
    }
    return std::holds_alternative<ChooseItem>(event) ||
           std::holds_alternative<ClickClosedList>(event);
}

const char* controlName(CheckBoxId id) {
    return kCheckBoxes[at(id)].name;
}

const char* controlName(ListId id) {
    return kLists[at(id)].name;
}

const char* controlName(RadioId id) {
    return kRadios[at(id)].name;
}

const char* controlName(TimerId id) {
    return id == TimerId::Fa ? "Fa" : "Sl";
}

// These texts are also what parseEvent accepts, so changing one changes its input. Lists and radio
// buttons share the word "choose", but a list adds its index.
std::string describe(const UserEvent& event) {
    struct Visitor {
        std::string operator()(const ToggleBox& e) const {
            return std::string("toggle ") + kCheckBoxes[at(e.box)].name;
        }
        std::string operator()(const ChooseItem& e) const {
            return std::string("choose ") + kLists[at(e.list)].name + " " + std::to_string(e.index);
        }
        std::string operator()(const ClickClosedList& e) const {
            return std::string("click closed ") + kLists[at(e.list)].name;
        }
        std::string operator()(const ChooseRadio& e) const {
            return std::string("choose ") + kRadios[at(e.radio)].name;
        }
        std::string operator()(const ClickAbout&) const { return "open About"; }
        std::string operator()(const CloseAbout&) const { return "close About"; }
        std::string operator()(const TimerTick& e) const {
            return std::string("tick ") + controlName(e.timer);
        }
        std::string operator()(const ClickLink& e) const {
            switch (e.link) {
            case LinkId::HomePage:
                return "click Label8 (home page)";
            case LinkId::AboutHomePage:
                return "click Label14 (home page, About)";
            case LinkId::Contact:
                return "click Label6 (contact, About)";
            }
            // Reached only by a value outside the cases above.
            return "click a link";
        }
    };
    return std::visit(Visitor{}, event);
}

} // namespace lumitrak
