/*
 * Turns a layout's components into GDI drawing, one parent at a time. paintLayer walks the whole
 * component list, passes over what is not painted, has another parent or is not shown, then places
 * each remaining one with placeOf and hands it to the drawing for its kind.
 */
#include "win32/painted_layer.h"

#include "signal/lamps.h"
#include "win32/colours.h"
#include "win32/figures.h"
#include "win32/text.h"

#include <algorithm>
#include <string_view>

namespace lumitrak::win32 {
namespace {

using layout::Component;
using layout::Kind;

// Names are compared by their characters, as equal names may lie at different addresses; null
// equals only null.
bool sameParent(const char* a, const char* b) {
    return a == nullptr || b == nullptr ? a == b : std::string_view(a) == b;
}

void drawLabel(HDC dc, const Component& label, const RECT& box, Fonts& fonts) {
    if (label.colour != layout::kClNone) {
        HBRUSH background = CreateSolidBrush(colorRef(label.colour));
        FillRect(dc, &box, background);
        DeleteObject(background);
    }
    HGDIOBJ before = SelectObject(dc, fonts.get(label.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(label.textColour));
    std::wstring text = widen(label.text);
    RECT place = box;
    // DT_NOCLIP lets text wider than its box run on past the edge, and DT_NOPREFIX draws an
    // ampersand as it stands.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, before);
}

// Grey on the left and top, white on the right and bottom: an etched line.
void drawBevel(HDC dc, const RECT& box) {
    const int right = box.right - 1;
    const int bottom = box.bottom - 1;
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    HPEN white = CreatePen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    HGDIOBJ before = SelectObject(dc, grey);
    // LineTo leaves out its end point, hence the ends one pixel further. In a 10 by 10 box at (0,
    // 0), right and bottom are 9: grey takes x 8 to 1 of the top row and y 0 to 9 of the left
    // column, white x 1 to 8 of the bottom row and y 0 to 9 of the right column.
    MoveToEx(dc, right - 1, box.top, nullptr);
    LineTo(dc, box.left, box.top);
    LineTo(dc, box.left, bottom + 1);
    SelectObject(dc, white);
    MoveToEx(dc, box.left + 1, bottom, nullptr);
    LineTo(dc, right, bottom);
    MoveToEx(dc, right, box.top, nullptr);
    LineTo(dc, right, bottom + 1);
    // The pens must be out of the DC before they are deleted.
    SelectObject(dc, before);
    DeleteObject(white);
    DeleteObject(grey);
}

} // namespace

bool isPainted(Kind kind) {
    return kind == Kind::Label || kind == Kind::Link || kind == Kind::Bevel ||
           kind == Kind::Shape || kind == Kind::Image;
}

bool isLamp(const Component& component) {
    return component.kind == Kind::Shape &&
           std::any_of(kLamps.begin(), kLamps.end(), [&component](const LampInfo& lamp) {
               return std::string_view(lamp.id) == component.name;
           });
}

RECT placeOf(const layout::WindowLayout& window, const Component& component, Scale scale,
             POINT origin) {
    // Scaled first and moved after, so that an edge rounds alike whatever the origin: at 144 DPI
    // an edge at 11 becomes 17, and with an origin of 15 it lies at 2.
    RECT place = scale(layout::windowBox(window, component));
    OffsetRect(&place, -origin.x, -origin.y);
    return place;
}

void paintLayer(HDC dc, const Layer& layer, const char* parent, POINT origin) {
    // One layout pixel at this scale, 2 at 144 DPI, and never thinner than one.
    const int pen = std::max(1, layer.scale(1));
    for (const Component& component : layer.window.components) {
        if (!isPainted(component.kind) || !sameParent(component.parent, parent) ||
            !layer.shown(component)) {
            continue;
        }
        const RECT box = placeOf(layer.window, component, layer.scale, origin);
        switch (component.kind) {
        case Kind::Label:
        case Kind::Link:
            drawLabel(dc, component, box, layer.fonts);
            break;
        case Kind::Bevel:
            drawBevel(dc, box);
            break;
        case Kind::Shape: {
            const layout::Colour fill =
                isLamp(component) ? layout::shownLampColour(component.colour) : component.colour;
            drawFigure(dc, component.figure, box, colorRef(fill), component.fill, pen);
            break;
        }
        case Kind::Image:
            layer.pictures.draw(dc, component.picture, box);
            break;
        default:
            break;
        }
    }
}

} // namespace lumitrak::win32
