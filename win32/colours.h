// The layouts' colours as GDI takes them: the same blue-green-red order, or the system's
// colour that a value with the top bit names.
#pragma once

#include "layout/window_layout.h"

#include <windows.h>

namespace lumitrak::win32 {

inline COLORREF colorRef(layout::Colour colour) {
    return layout::isSystemColour(colour)
               ? GetSysColor(layout::systemColourIndex(colour))
               : RGB(layout::red(colour), layout::green(colour), layout::blue(colour));
}

} // namespace lumitrak::win32
