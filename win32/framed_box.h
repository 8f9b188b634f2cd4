// A group box or a panel of a layout: a child window that paints its background, its frame
// and, for a group box, its caption and its children in layout order, clipped to itself.
#pragma once

#include "layout/window_layout.h"
#include "win32/painted_layer.h"
#include "win32/surface.h"

#include <functional>

namespace lumitrak::win32 {

class FramedBox : public Surface {
public:
    // LAYER names this box as its parent; it lives as long as the box.
    FramedBox(HWND parent, const layout::Component& component, const Layer& layer, int id);

    const layout::Component& component() const { return component_; }
    // Where the box lies in the window's client area at the layer's scale.
    POINT origin() const;
    // Repaints the place of one of its children.
    void repaint(const layout::Component& child);

    // WM_GETOBJECT's answer for the box's client area, for assistive tools; the system's
    // own object when unset or 0.
    std::function<LRESULT(WPARAM)> onClientObject;

private:
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc);

    const layout::Component& component_;
    const Layer& layer_;
};

} // namespace lumitrak::win32
