/*
 * Searches the simulator's states breadth first by applying events to copies of whole panels.
 * Panels are grouped by their SelectorKey: the first arrival at a key makes a state, and later
 * arrivals are checked against its outputs and add links between states. Indexes follow the order
 * of discovery during the search and are renumbered to table order at the end.
 */
#include "signal/reachable.h"

#include <algorithm>
#include <deque>
#include <set>
#include <tuple>

namespace lumitrak {
namespace {

// Boxes 0 and 3 ticked give (2, {0, 3}, c3, c6), which sorts after any single box and before boxes
// 1 and 2, since the tuple compares the count first and then the lists item by item.
auto orderTuple(const SelectorKey& key) {
    std::vector<int> boxes;
    for (std::size_t i = 0; i < key.ticked.size(); ++i) {
        if (key.ticked[i]) {
            boxes.push_back(static_cast<int>(i));
        }
    }
    return std::make_tuple(boxes.size(), boxes, key.c3, key.c6);
}

struct Visit {
    Panel panel;
    std::vector<UserEvent> path;
};

} // namespace

bool tableOrderLess(const SelectorKey& a, const SelectorKey& b) {
    return orderTuple(a) < orderTuple(b);
}

Exploration exploreReachableStates(bool withTicks) {
    Exploration result;
    const Panel start = startPanel();
    result.start = signalOutputs(start);

    // keys, next and firstSeen run in parallel and must grow together; one index names the same
    // state in all three.
    std::vector<SelectorKey> keys;              // index of a state in first-reached order
    std::vector<std::vector<std::size_t>> next; // successor indexes per state
    std::vector<std::pair<SignalOutputs, Visit>> firstSeen;
    // Returns keys.size() for an unknown key, which is also the index the key gets if it is
    // appended next.
    auto indexOf = [&](const SelectorKey& key) -> std::size_t {
        const auto found = std::find(keys.begin(), keys.end(), key);
        return static_cast<std::size_t>(found - keys.begin());
    };

    // Breadth first, so the first arrival at a state is by a shortest path.
    std::set<Panel> visited{start};
    std::deque<Visit> queue{{start, {}}};
    while (!queue.empty()) {
        // A copy, because the queue's front is destroyed on the next line while panel still refers
        // to the visit.
        const Visit visit = queue.front();
        queue.pop_front();
        const Panel& panel = visit.panel;
        const bool fromStart = panel == start;
        std::vector<UserEvent> events;
        for (const UserEvent& event : acceptedEvents(panel)) {
            if (isMainSelectorEvent(event)) {
                events.push_back(event);
            }
        }
        if (withTicks) {
            events.emplace_back(TimerTick{TimerId::Fa});
            events.emplace_back(TimerTick{TimerId::Sl});
        }
        for (const UserEvent& event : events) {
            Visit after{panel, visit.path};
            apply(after.panel, event);
            after.path.push_back(event);
            const SelectorKey key = selectorKey(after.panel);
            const SignalOutputs outputs = signalOutputs(after.panel);
            const bool isTick = std::holds_alternative<TimerTick>(event);
            // A tick before the first handler leaves the start state, which is no row.
            const bool counts = !(isTick && fromStart);
            if (counts) {
                std::size_t index = indexOf(key);
                if (index == keys.size()) {
                    keys.push_back(key);
                    next.emplace_back();
                    firstSeen.emplace_back(outputs, after);
                } else if (!(firstSeen[index].first == outputs)) {
                    result.conflicts.push_back({key, firstSeen[index].first, outputs, event});
                }
                if (!fromStart) {
                    const std::size_t from = indexOf(selectorKey(panel));
                    // A tick that changes the start panel queues a panel without recording its
                    // key, so from may be unknown here. Links from a state to itself and repeated
                    // links are left out.
                    if (from < keys.size() && from != index &&
                        std::find(next[from].begin(), next[from].end(), index) ==
                            next[from].end()) {
                        next[from].push_back(index);
                    }
                }
            }
            // Whole panels are remembered, not keys, so two panels with one key but different
            // lamps are both followed. Moving after is possible here because firstSeen holds its
            // own copy.
            if (visited.insert(after.panel).second) {
                queue.push_back(std::move(after));
            }
        }
    }
    result.panelsVisited = visited.size();

    // Report the states in table order, with successor indexes renumbered to match.
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return tableOrderLess(keys[a], keys[b]); });
    // The inverse of order: if order is {2, 0, 1}, position is {1, 2, 0}, so successors {0, 2}
    // become {1, 0} and are then sorted.
    std::vector<std::size_t> position(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        position[order[i]] = i;
    }
    for (std::size_t original : order) {
        const auto& [outputs, visit] = firstSeen[original];
        ReachableState state{keys[original], outputs, visit.panel, visit.path, {}};
        for (std::size_t successor : next[original]) {
            state.next.push_back(position[successor]);
        }
        std::sort(state.next.begin(), state.next.end());
        result.states.push_back(std::move(state));
    }
    return result;
}

} // namespace lumitrak
