/*
 * Finds the shortest run of hand gestures between two states of the panel. The events a panel
 * accepts become gestures, and a breadth-first search plays each gesture's events on a copy of the
 * panel, so neither a window nor the panel passed in is changed.
 */
#include "planner.h"

#include <map>
#include <queue>
#include <set>
#include <variant>

namespace lumitrak::wintest {

std::vector<Gesture> selectorGestures(const Panel& panel) {
    std::vector<Gesture> gestures;
    for (const UserEvent& event : acceptedEvents(panel)) {
        if (std::holds_alternative<ToggleBox>(event) ||
            std::holds_alternative<ChooseRadio>(event)) {
            gestures.push_back({event});
        } else if (const auto* choice = std::get_if<ChooseItem>(&event)) {
            // The opening click and the choice form one gesture, so the search counts them as a
            // single step.
            gestures.push_back({ClickClosedList{choice->list}, event});
        }
    }
    return gestures;
}

std::optional<std::vector<Gesture>> pathTo(const Panel& from,
                                           const std::function<bool(const Panel&)>& wanted) {
    // Each panel seen, with the panel and gesture it was first reached by.
    std::map<Panel, std::pair<Panel, Gesture>> cameFrom;
    // The start counts as seen, so no entry in cameFrom leads back to it and the walk back always
    // ends there.
    std::set<Panel> seen = {from};
    std::queue<Panel> queue;
    queue.push(from);
    while (!queue.empty()) {
        const Panel panel = queue.front();
        queue.pop();
        if (wanted(panel)) {
            std::vector<Gesture> path;
            for (Panel at = panel; at != from;) {
                const auto& [previous, gesture] = cameFrom.at(at);
                path.insert(path.begin(), gesture);
                at = previous;
            }
            return path;
        }
        for (const Gesture& gesture : selectorGestures(panel)) {
            Panel next = panel;
            for (const UserEvent& event : gesture) {
                apply(next, event);
            }
            // Only the first arrival is recorded, which in this order is a shortest one.
            if (seen.insert(next).second) {
                cameFrom.emplace(next, std::make_pair(panel, gesture));
                queue.push(next);
            }
        }
    }
    return std::nullopt;
}

} // namespace lumitrak::wintest
