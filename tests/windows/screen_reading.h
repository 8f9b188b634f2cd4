// What the windows show, read from the screen by the layout alone: where each lamp can be
// seen, what colour it has lit and dark, whether a control looks enabled, and a lamp's look
// (dark, steady, fast or slow) from its pixels sampled over time.
#pragma once

#include "layout/window_layout.h"
#include "signal/lamps.h"
#include "x_screen.h"

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace lumitrak::wintest {

Rgb rgb(layout::Colour colour);

struct Point {
    int x = 0;
    int y = 0;
};

// A pixel of the lamp's shape that nothing drawn after it covers, in the window's client
// area, with the colours it has lit and dark.
struct LampSpot {
    const LampInfo* lamp;
    Point at;
    Rgb lit;
    Rgb dark;
};
LampSpot lampSpot(const LampInfo& lamp);
std::vector<LampSpot> lampSpots(SignalId signal);

// Enabled controls draw their text (and a list its button's arrow) in the window text
// colour, black; disabled ones in greys.
bool looksEnabled(const Picture& picture, Point origin, const layout::Component& component);
// Whether any pixel of the component's box has the component's text colour.
bool showsTextColour(const Picture& picture, Point origin, const layout::Component& component);

struct Looks {
    std::vector<LampCode> looks;  // by spot
    std::vector<std::string> odd; // pixels neither lit nor dark
};

// Samples the spots for DURATION and tells each lamp's look by how often it changes.
Looks watchLamps(XScreen& screen, const Rect& client, std::span<const LampSpot> spots,
                 std::chrono::milliseconds duration);

} // namespace lumitrak::wintest
