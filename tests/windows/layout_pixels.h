// The main window's pixels against its layout: who owns each pixel of the client area by the
// painting order, and what that owner must show there (a shape's fill and outline, a group
// box's background, a bevel's two lines, the window's background where nothing lies).
#pragma once

#include "screen_reading.h"
#include "signal/panel.h"
#include "x_screen.h"

#include <string>
#include <vector>

namespace lumitrak::wintest {

// One line per component that does not look as laid out, for the panel's state.
std::vector<std::string> layoutDifferences(const Picture& picture, Point origin,
                                           const Panel& panel);

} // namespace lumitrak::wintest
