/*
 * Ties a native window to a C++ object through the window's user data. create passes the object as
 * the creation parameter, and procedure stores it on WM_NCCREATE, before handing that message and
 * later ones to the virtual message. WM_NCDESTROY cuts the tie from the window's side, the
 * destructor from the object's.
 */
#include "win32/surface.h"

namespace lumitrak::win32 {

Surface::~Surface() {
    if (hwnd_ != nullptr) {
        // Cleared first, so that messages sent during DestroyWindow go to DefWindowProcW and not
        // to a half-destroyed object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Surface::create(const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* title,
                     HWND parent, const RECT& place, int id) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    if (!GetClassInfoExW(instance, className, &known)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.lpszClassName = className;
        // No background brush: every surface paints all of itself, double-buffered.
        RegisterClassExW(&windowClass);
    }
    // The result can be dropped because procedure sets hwnd_ while this call is still running.
    CreateWindowExW(exStyle, className, title, style, place.left, place.top,
                    place.right - place.left, place.bottom - place.top, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
}

LRESULT Surface::message(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Surface::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* surface =
            static_cast<Surface*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        surface->hwnd_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(surface));
    }
    auto* surface = reinterpret_cast<Surface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has stored the
    // object.
    if (surface == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        // A parent may destroy the window first; the null keeps the destructor from using a dead
        // handle.
        surface->hwnd_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return surface->message(message, wParam, lParam);
}

} // namespace lumitrak::win32
