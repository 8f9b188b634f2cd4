// Every combination of the main selectors that a user can reach from the start state, with
// what the signals show in it.
#pragma once

#include "signal/panel.h"
#include "signal/signal_outputs.h"
#include "signal/user_actions.h"

#include <vector>

namespace lumitrak {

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
