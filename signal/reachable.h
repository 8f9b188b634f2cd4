// Every combination of the main selectors that a user can reach from the start state, with
// what the signals show in it.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/user_actions.h"

#include <array>
#include <vector>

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

struct ReachableState {
    SelectorKey key;
    SignalOutputs outputs;         // as first reached
    Panel example;                 // a panel in this state, as first reached
    std::vector<UserEvent> path;   // a shortest run of accepted events from the start to it
    std::vector<std::size_t> next; // states one accepted event away, by index
};

// Two arrivals at one key that showed different outputs.
struct PathConflict {
    SelectorKey key;
    SignalOutputs first;
    SignalOutputs other;
    UserEvent event;
};

struct Exploration {
    SignalOutputs start;                 // before any handler has run
    std::vector<ReachableState> states;  // reached by at least one event, in table order
    std::vector<PathConflict> conflicts; // empty when outputs depend on the key alone
    std::size_t panelsVisited = 0;
};

// Follows every accepted user event on the main selectors (and, when asked, every timer
// tick between them) from the start state until no new panel appears.
Exploration exploreReachableStates(bool withTicks = false);

// Table order: fewer ticked boxes first, then by which boxes, then c3, then c6.
bool tableOrderLess(const SelectorKey& a, const SelectorKey& b);

} // namespace lumitrak
