// Painting into a bitmap first and showing it in one copy, so that nothing flickers while
// the layers are drawn one over another.
#pragma once

#include <windows.h>

#include <functional>

namespace lumitrak::win32 {

// PAINTER draws in TARGET's coordinates; only AREA of it reaches TARGET.
void paintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& painter);

// WM_PAINT of WINDOW, through paintBuffered.
void paintWindowBuffered(HWND window, const std::function<void(HDC)>& painter);

} // namespace lumitrak::win32
