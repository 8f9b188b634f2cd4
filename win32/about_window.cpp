#include "win32/about_window.h"

#include <string_view>

namespace lumitrak::win32 {
namespace {

bool modifierHeld() {
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

} // namespace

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
    // Escape closes the window as its title bar's close and Alt+F4 (the system menu's Close)
    // do. The window holds the keyboard itself while shown; the dialog keys of the program's
    // loop turn Escape into IDCANCEL, and a loop without them delivers the key itself.
    // Under Wine on an X server with no window manager, `xdotool key Escape` and
    // `xdotool key alt+F4` reach it as soon as it is shown, with no click into it first,
    // while the pointer lies over either of the program's windows (the X server's keyboard
    // follows the pointer there); Wine then takes about 2 s to withdraw the window's X
    // window, waiting for a window manager that is not there.
    const bool escape = (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && lParam == 0) ||
                        (message == WM_KEYDOWN && wParam == VK_ESCAPE);
    if (escape && !modifierHeld()) {
        message = WM_CLOSE;
    }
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
