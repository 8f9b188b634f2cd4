// The layouts are drawn for 96 DPI; a window shows them at its monitor's DPI. Each edge is
// scaled on its own, so that components that touch at 96 DPI still touch.
#pragma once

#include "layout/window_layout.h"

#include <windows.h>

namespace lumitrak::win32 {

inline constexpr int kLayoutDpi = 96;

struct Scale {
    int dpi = kLayoutDpi;

    int operator()(int length) const { return MulDiv(length, dpi, kLayoutDpi); }
    RECT operator()(const layout::Box& box) const {
        return {(*this)(box.left), (*this)(box.top), (*this)(box.right()), (*this)(box.bottom())};
    }
};

inline int width(const RECT& rect) {
    return rect.right - rect.left;
}
inline int height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// The DPI the window is shown at: the system's when it cannot tell a window's own.
int windowDpi(HWND window);

// The size of a window whose client area is CLIENT, in the style given, at DPI.
SIZE frameSize(SIZE client, DWORD style, DWORD exStyle, int dpi);

} // namespace lumitrak::win32
