// The painted components of one parent (the window itself or a group box) drawn with GDI in
// layout order, each over the ones before it: labels, bevels, shapes and pictures.
#pragma once

#include "layout/window_layout.h"
#include "win32/fonts.h"
#include "win32/pictures.h"
#include "win32/scale.h"

#include <windows.h>

#include <functional>

namespace lumitrak::win32 {

bool isPainted(layout::Kind kind);
// The shapes whose fill is a lamp's, and so takes the lamp's shown colour.
bool isLamp(const layout::Component& component);

struct Layer {
    const layout::WindowLayout& window;
    Scale scale;
    Fonts& fonts;
    const Pictures& pictures;
    // Whether a component is drawn now: its start state, or what the panel says of a lamp.
    std::function<bool(const layout::Component&)> shown;
};

// The components whose parent is PARENT (a group box's name, or null for the window's own).
// ORIGIN: where, in the window's client area at the layer's scale, DC's (0, 0) lies.
void paintLayer(HDC dc, const Layer& layer, const char* parent, POINT origin);

// Where a component lies at SCALE, relative to ORIGIN in the window's client area.
RECT placeOf(const layout::WindowLayout& window, const layout::Component& component, Scale scale,
             POINT origin = {0, 0});

} // namespace lumitrak::win32
