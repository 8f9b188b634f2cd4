// The shapes of the layouts drawn with GDI: a 1 px black outline round a solid or hatched
// fill, covering exactly the pixels that the other windows' shapes cover.
#pragma once

#include "layout/window_layout.h"

#include <windows.h>

namespace lumitrak::win32 {

// BOX is in device pixels; PEN the outline's width there.
void drawFigure(HDC dc, layout::Figure figure, const RECT& box, COLORREF fill, layout::Fill style,
                int pen);

} // namespace lumitrak::win32
