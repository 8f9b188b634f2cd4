// What a state of the main selectors is and what the three signals show in it: the keys and
// readings that the rules, the names of aspects, the table and the windows all share.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/user_actions.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lumitrak {

// The main check boxes in the order c1 c2 c7 c4 c5 c8, with both list indexes.
struct SelectorKey {
    std::array<bool, 6> ticked{};
    int c3 = 0;
    int c6 = 0;
    friend bool operator==(const SelectorKey&, const SelectorKey&) = default;
};

inline constexpr std::array<CheckBoxId, 6> kMainCheckBoxes = {
    CheckBoxId::c1, CheckBoxId::c2, CheckBoxId::c7, CheckBoxId::c4, CheckBoxId::c5, CheckBoxId::c8};

// The main signal's selectors c1..c8 in the order of their names, as SetMainLamps and the
// table of states take their flags.
inline constexpr std::array<const char*, 8> kMainSelectorNames = {"c1", "c2", "c3", "c4",
                                                                  "c5", "c6", "c7", "c8"};
std::array<bool*, 8> mainSelectorsEnabled(Panel& panel);
std::array<bool, 8> mainSelectorsEnabled(const Panel& panel);

struct SignalOutputs {
    std::array<LampCode, kLampCount<SignalId::Main>> main{};       // s1..s8
    std::array<bool, 8> enabled{};                                 // c1..c8
    std::array<LampCode, kLampCount<SignalId::Distant>> distant{}; // p1, p2
    // o1..o4; the blue o5 follows CheckBox2, a side-panel box that is no part of a state.
    std::array<LampCode, kLampCount<SignalId::Repeater> - 1> repeater{};
    bool label6 = false;
    friend bool operator==(const SignalOutputs&, const SignalOutputs&) = default;
};

SelectorKey selectorKey(const Panel& panel);
SignalOutputs signalOutputs(const Panel& panel);

// The main signal's lit lamps in the paper form, "s1:slow s5:steady"; empty when dark.
std::string lampsField(const SignalOutputs& outputs);
// The main signal's lamps read back from the paper form, the others dark; none for a field
// that lampsField would not write (an unknown lamp or look, a lamp twice, stray spaces).
std::optional<SignalOutputs> parseLampsField(std::string_view field);

} // namespace lumitrak
