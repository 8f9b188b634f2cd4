#include "win32/figures.h"

#include "win32/scale.h"

#include <algorithm>

namespace lumitrak::win32 {

// GDI's figures leave their right and bottom limits out: a rectangle covers its whole box,
// a rounded rectangle and a circle one pixel less to the right and at the bottom. A hatched
// fill draws only its black lines, so the white twin drawn beneath shows between them; the
// hatch starts at the box's top-left pixel.
void drawFigure(HDC dc, layout::Figure figure, const RECT& box, COLORREF fill, layout::Fill style,
                int pen) {
    const int w = width(box);
    const int h = height(box);
    const int m = std::min(w - 1, h - 1);
    HPEN outline = CreatePen(PS_INSIDEFRAME, pen, RGB(0, 0, 0));
    const bool hatched = style == layout::Fill::Hatched;
    HBRUSH brush = hatched ? CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0)) : CreateSolidBrush(fill);
    const int savedState = SaveDC(dc);
    SelectObject(dc, outline);
    SelectObject(dc, brush);
    SetBkMode(dc, TRANSPARENT);
    POINT origin{box.left, box.top};
    LPtoDP(dc, &origin, 1);
    SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    switch (figure) {
    case layout::Figure::Rectangle:
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        break;
    case layout::Figure::RoundedRectangle: {
        const int corner = m / 4;
        RoundRect(dc, box.left, box.top, box.right - 1, box.bottom - 1, corner, corner);
        break;
    }
    case layout::Figure::Circle: {
        const int left = box.left + (w - 1 - m) / 2;
        const int top = box.top + (h - 1 - m) / 2;
        Ellipse(dc, left, top, left + m, top + m);
        break;
    }
    }
    RestoreDC(dc, savedState);
    DeleteObject(brush);
    DeleteObject(outline);
}

} // namespace lumitrak::win32
