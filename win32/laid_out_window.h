// A top-level window built from its layout by one mechanism per kind of component: native
// controls for the selectors, the lists and the buttons, owner-drawn statics for the labels
// and links, framed boxes for the group boxes and the panel, and the window's own painted
// layer beneath them. Every input becomes a user event for whoever handles them.
#pragma once

#include "layout/window_layout.h"
#include "signal/user_actions.h"
#include "win32/fonts.h"
#include "win32/framed_box.h"
#include "win32/painted_layer.h"
#include "win32/pictures.h"
#include "win32/surface.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lumitrak::win32 {

class LaidOutWindow : public Surface {
public:
    LaidOutWindow(const layout::WindowLayout& window, const HeavyFace& heavy,
                  const Pictures& pictures);
    ~LaidOutWindow() override;

    // The child window of a component, or null for a component that has none.
    HWND control(std::string_view name) const;
    // The group box or panel of that name, or null.
    FramedBox* framedBox(std::string_view name) const;
    const layout::WindowLayout& windowLayout() const { return window_; }
    int dpi() const { return layer_.scale.dpi; }
    // Where a component lies at the window's DPI, relative to ORIGIN in its client area.
    RECT placeAtDpi(const layout::Component& component, POINT origin = {0, 0}) const {
        return placeOf(window_, component, layer_.scale, origin);
    }

    // Shows the window centred on its screen, as it is each time it is shown.
    void showCentred();
    // The client width as laid out at 96 DPI; the left edge stays.
    void setClientWidth(int width);

    // Every user event of the window; the answer is whether it was taken.
    std::function<bool(const UserEvent&)> onInput;

protected:
    // Makes the window, hidden, and its components at its DPI.
    void build(int clientWidth);
    // Whether a painted component is drawn now; by default as laid out.
    virtual bool shown(const layout::Component& component) const;
    // The event a control's notification stands for, if any.
    virtual std::optional<UserEvent> eventFor(const layout::Component& component,
                                              int notification) const = 0;
    // Repaints the place of a painted component, in whichever surface holds it.
    void repaint(const layout::Component& component);
    // Hands the focus on when the focused control was just hidden or disabled.
    void keepFocusUsable();
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Child {
        const layout::Component* component;
        HWND hwnd;
        std::unique_ptr<FramedBox> box;
    };

    void createChild(const layout::Component& component, int id);
    void placeChildren();
    void paint(HDC dc);
    const Child* childOf(HWND hwnd) const;
    SIZE clientSize() const;

    const layout::WindowLayout& window_;
    const Pictures& pictures_;
    Fonts fonts_;
    Layer layer_;
    std::vector<Child> children_;
    HWND tooltip_ = nullptr;
    HWND focus_ = nullptr;
    int clientWidth_ = 0;
};

} // namespace lumitrak::win32
