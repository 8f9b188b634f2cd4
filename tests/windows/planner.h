// How a user gets the panel from where it is to where a test wants it: the gestures a hand
// makes (a list's choice is the click that opens it and then the click on the item), found by
// a breadth-first search over copies of the panel with the session's own rules.
#pragma once

#include "signal/panel.h"
#include "signal/user_actions.h"

#include <functional>
#include <optional>
#include <vector>

namespace lumitrak::wintest {

// One gesture: the events it brings, in order.
using Gesture = std::vector<UserEvent>;

// Every gesture the panel takes now on its selectors (boxes, lists, radio buttons).
std::vector<Gesture> selectorGestures(const Panel& panel);

// The shortest run of gestures from FROM to a panel that WANTED accepts; none when no panel
// reachable by the selectors is.
std::optional<std::vector<Gesture>> pathTo(const Panel& from,
                                           const std::function<bool(const Panel&)>& wanted);

} // namespace lumitrak::wintest
