/*
 * Paints a group box or panel as one child window, in a single buffered pass. A panel gets its
 * background and a raised edge and stops there; a group box goes on to its etched frame, its
 * caption and then its children, which therefore lie over the frame. Layout places are relative to
 * the whole window, so origin() is handed to placeOf and paintLayer to shift them into the box's
 * own client area. The component and the layer are held by reference and must outlive the box.
 */
#include "win32/framed_box.h"

#include "win32/buffered_paint.h"
#include "win32/colours.h"
#include "win32/text.h"

namespace lumitrak::win32 {
namespace {

constexpr int kCaptionLeft = 8;
constexpr int kCaptionTextIndent = 1;

// An outline of the pen's colour, nothing filled.
void outline(HDC dc, const RECT& box, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ penBefore = SelectObject(dc, pen);
    HGDIOBJ brushBefore = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    // GDI does not delete a pen that is still selected into a DC, so the old objects go back
    // first.
    SelectObject(dc, brushBefore);
    SelectObject(dc, penBefore);
    DeleteObject(pen);
}

} // namespace

FramedBox::FramedBox(HWND parent, const layout::Component& component, const Layer& layer, int id)
    : component_(component), layer_(layer) {
    const RECT place = placeOf(layer.window, component, layer.scale);
    create(L"LumitrakFramedBox", WS_CHILD | WS_CLIPSIBLINGS | (component.visible ? WS_VISIBLE : 0),
           0, widen(component.text).c_str(), parent, place, id);
}

POINT FramedBox::origin() const {
    const RECT place = placeOf(layer_.window, component_, layer_.scale);
    return {place.left, place.top};
}

void FramedBox::repaint(const layout::Component& child) {
    RECT place = placeOf(layer_.window, child, layer_.scale, origin());
    InvalidateRect(hwnd(), &place, FALSE);
}

void FramedBox::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd(), &client);
    HBRUSH background = CreateSolidBrush(colorRef(component_.colour));
    FillRect(dc, &client, background);
    if (component_.kind == layout::Kind::Panel) {
        DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
        DeleteObject(background);
        return;
    }
    // An etched frame from half the caption's height down, the caption over its top edge.
    HGDIOBJ fontBefore = SelectObject(dc, layer_.fonts.get(component_.font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int frameTop = metrics.tmHeight / 2;
    // Grey first, then white one pixel further right and down. Rectangle leaves out its right and
    // bottom limits, so in a client area 100 wide grey spans columns 0 to 98 and white 1 to 99.
    outline(dc, {0, frameTop, client.right - 1, client.bottom - 1}, RGB(0x80, 0x80, 0x80));
    outline(dc, {1, frameTop + 1, client.right, client.bottom}, RGB(0xFF, 0xFF, 0xFF));
    const std::wstring caption = widen(component_.text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    const int left = layer_.scale(kCaptionLeft);
    // Filling this box cuts the gap in the frame's top edge. Unscaled, a caption 50 wide clears 8
    // to 60 and its text runs from 9 to 59, one pixel of background on either side.
    const RECT captionBox{left, 0, left + extent.cx + layer_.scale(2), metrics.tmHeight};
    FillRect(dc, &captionBox, background);
    DeleteObject(background);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    TextOutW(dc, left + layer_.scale(kCaptionTextIndent), 0, caption.c_str(),
             static_cast<int>(caption.size()));
    SelectObject(dc, fontBefore);
    paintLayer(dc, layer_, component_.name, origin());
}

LRESULT FramedBox::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintWindowBuffered(hwnd(), [this](HDC dc) { paint(dc); });
        return 0;
    case WM_GETOBJECT:
        // The object id is a negative 32-bit value that may arrive without sign extension in a
        // 64-bit lParam, hence the cast before comparing.
        if (static_cast<LONG>(lParam) == OBJID_CLIENT && onClientObject) {
            if (const LRESULT answer = onClientObject(wParam); answer != 0) {
                return answer;
            }
        }
        return Surface::message(message, wParam, lParam);
    case WM_NCHITTEST:
        // Clicks go through to the window beneath, as to the painted components.
        return HTTRANSPARENT;
    default:
        return Surface::message(message, wParam, lParam);
    }
}

} // namespace lumitrak::win32
