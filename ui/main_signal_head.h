// The main signal's head, post and plate as the main window lays them out, built into any
// group box of the main signal's size, so that every window that shows a main signal draws
// it with the same shapes in the same places.
#pragma once

#include "layout/window_layout.h"
#include "signal/lamps.h"

#include <QRect>

#include <vector>

class QWidget;

namespace lumitrak::ui {

class ShapeWidget;

struct LampShape {
    const LampInfo* info;               // the lamp of the model it shows
    const layout::Component* component; // as laid out
    ShapeWidget* widget;                // dark, in its laid-out colour
};

// The main signal's group box as laid out, at the origin.
QRect mainSignalBox();

// Builds the shapes into BOX in painting order; returns the eight lamps, s1..s8 as laid out.
std::vector<LampShape> buildMainSignalHead(QWidget* box);

} // namespace lumitrak::ui
