// The panel as every front end shows it: one typed view with every control's state, every
// lamp's light and look, the panels shown, the window's width and lock, and the texts that
// assistive technologies read, each under the name of the component that shows it (c1, s1,
// GroupBox2...). A front end applies the changes between the view it shows and the next one,
// and works out nothing of its own; the page reads the same view as JSON.
#pragma once

#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/user_actions.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumitrak {

// The group box that shows a signal: "GroupBox1", "GroupBox2" or "GroupBox3".
const char* groupBoxOf(SignalId signal);

struct BoxState {
    CheckBoxId id;
    bool checked;
    bool enabled;
    bool visible;
    friend bool operator==(const BoxState&, const BoxState&) = default;
};

struct ListState {
    ListId id;
    int index;
    bool enabled;
    friend bool operator==(const ListState&, const ListState&) = default;
};

struct RadioState {
    RadioId id;
    bool checked;
    bool enabled;
    friend bool operator==(const RadioState&, const RadioState&) = default;
};

struct LampState {
    const LampInfo* lamp;
    bool lit;
    LampCode look;
    std::string description; // follows the look, so a flashing lamp reads alike in both phases
    friend bool operator==(const LampState&, const LampState&) = default;
};

// A part shown or hidden as a whole: the vigilance note and the two side panels.
struct ShownState {
    const char* part;
    bool shown;
    friend bool operator==(const ShownState&, const ShownState&) = default;
};

// A text read out for a part: a signal's description, the note's, the main signal's tooltip.
struct PartText {
    const char* part;
    std::string text;
    friend bool operator==(const PartText&, const PartText&) = default;
};

struct PanelView {
    int width = 0;
    bool enabled = true; // the whole main window; off while the About window is open
    std::array<BoxState, std::size(kAllCheckBoxes)> boxes{};
    std::array<ListState, std::size(kAllLists)> lists{};
    std::array<RadioState, std::size(kAllRadios)> radios{};
    std::array<LampState, kLamps.size()> lamps{};
    std::array<ShownState, 3> shown{};      // Label6, GroupBox2, GroupBox3
    std::array<PartText, 4> descriptions{}; // GroupBox1, GroupBox2, GroupBox3, Label6
    std::array<PartText, 1> toolTips{};     // GroupBox1: the aspect's name and what it orders
    friend bool operator==(const PanelView&, const PanelView&) = default;
};

// With Naming::LampsOnly the main signal's description and tooltip name no aspect.
PanelView panelView(const Panel& panel, Naming naming = Naming::Named);

// One value of a view: which part, what of it, and the value.
enum class Property { Width, Enabled, Checked, Visible, Index, Lit, Look, Description, ToolTip };

struct ViewChange {
    const char* part; // the component's name; null for the main window itself
    Property property;
    int value;             // a number, or 0/1 for a yes or no; unused for the texts
    std::string_view text; // Description and ToolTip; points into the view it came from
    friend bool operator==(const ViewChange&, const ViewChange&) = default;
};

// Every value of AFTER that differs from BEFORE's, in the view's order (the window's width
// before the panels it makes room for); with no BEFORE, every value. The texts point into
// AFTER, which must outlive the changes.
std::vector<ViewChange> changesBetween(const PanelView* before, const PanelView& after);

// The view as JSON:
// {"width":307,"enabled":true,
//  "boxes":{"c1":{"checked":false,"enabled":true,"visible":true},...},
//  "lists":{"c3":{"index":0,"enabled":false},...},
//  "radios":{"c10":{"checked":true,"enabled":false},...},
//  "lamps":{"s1":{"lit":false,"look":0,"description":"nesvítí"},...},
//  "shown":{"Label6":false,"GroupBox2":false,"GroupBox3":false},
//  "descriptions":{"GroupBox1":"...","GroupBox2":"...","GroupBox3":"...","Label6":"..."},
//  "toolTips":{"GroupBox1":"..."}}
// A lamp's look is its LampCode: 0 dark, 1 steady, 270 fast, 540 slow.
std::string panelViewJson(const PanelView& view);
std::string panelViewJson(const Panel& panel, Naming naming = Naming::Named);

// Changes as the page applies them: [["c1","checked",true],["","width",440],...], the
// window itself named "".
std::string changesJson(const std::vector<ViewChange>& changes);

struct News;
// The news of one event for the page: [{"about":"GroupBox1","text":"..."},...], where
// "about" names the signal's group box.
std::string newsJson(const std::vector<News>& news);

} // namespace lumitrak
