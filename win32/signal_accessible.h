// What assistive tools read of one signal's group box: the signal by its name and the look of
// its lamps, and each lamp as a picture of its own, named by its place and colour and
// described by its look. The lamps are painted, not windows, so the box answers for them.
#pragma once

#include "win32/accessibility.h"

#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

namespace lumitrak::win32 {

struct AccessibleLamp {
    std::wstring name;
    std::wstring description;
    RECT box; // in the group box's client area
};

// Kept up to date by the window; an object handed out reads it while the box lives.
struct AccessibleSignal {
    HWND box = nullptr; // null once the box is gone
    std::wstring name;
    std::wstring description;
    std::vector<AccessibleLamp> lamps;
};

// A new object reading SIGNAL, with one reference for the caller.
IAccessible* makeSignalAccessible(std::shared_ptr<const AccessibleSignal> signal,
                                  Accessibility& libraries);

} // namespace lumitrak::win32
