/*
 * Paints through a bitmap only as large as the area, which for a window is BeginPaint's update
 * rectangle.
 */
#include "win32/buffered_paint.h"

#include "win32/scale.h"

namespace lumitrak::win32 {

void paintBuffered(HDC target, const RECT& area, const std::function<void(HDC)>& painter) {
    if (IsRectEmpty(&area)) {
        return;
    }
    HDC buffer = CreateCompatibleDC(target);
    HBITMAP bitmap = CreateCompatibleBitmap(target, width(area), height(area));
    HGDIOBJ before = SelectObject(buffer, bitmap);
    // Shifts the origin so the painter can keep the target's coordinates: with area.left 30, x =
    // 30 lands in the bitmap's column 0.
    SetViewportOrgEx(buffer, -area.left, -area.top, nullptr);
    painter(buffer);
    SetViewportOrgEx(buffer, 0, 0, nullptr);
    BitBlt(target, area.left, area.top, width(area), height(area), buffer, 0, 0, SRCCOPY);
    // A bitmap still selected into a DC cannot be deleted.
    SelectObject(buffer, before);
    DeleteObject(bitmap);
    DeleteDC(buffer);
}

void paintWindowBuffered(HWND window, const std::function<void(HDC)>& painter) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    paintBuffered(dc, paint.rcPaint, painter);
    EndPaint(window, &paint);
}

} // namespace lumitrak::win32
