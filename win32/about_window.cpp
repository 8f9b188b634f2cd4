#include "win32/about_window.h"

#include <string_view>

namespace lumitrak::win32 {

AboutWindow::AboutWindow(const HeavyFace& heavy, const Pictures& pictures)
    : LaidOutWindow(layout::aboutWindow(), heavy, pictures) {
    build(layout::aboutWindow().clientWidth);
}

void AboutWindow::hide() {
    ShowWindow(hwnd(), SW_HIDE);
}

std::optional<UserEvent> AboutWindow::eventFor(const layout::Component& component,
                                               int notification) const {
    const std::string_view name = component.name;
    if (notification != STN_CLICKED) {
        return std::nullopt;
    }
    if (name == "Label14") {
        return ClickLink{LinkId::AboutHomePage};
    }
    if (name == "Label6") {
        return ClickLink{LinkId::Contact};
    }
    return std::nullopt;
}

LRESULT AboutWindow::message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // Only hidden, and only once the session has let the main window take input again.
        if (onInput) {
            onInput(CloseAbout{});
        }
        return 0;
    }
    return LaidOutWindow::message(message, wParam, lParam);
}

} // namespace lumitrak::win32
