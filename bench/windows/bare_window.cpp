// The yardstick for the edition's start: a bare window of the main window's narrow client
// size, with the same styles, shown centred and quitting after its first paint, built with
// the edition's own flags.
#include "bench/windows/peak_memory.h"
#include "layout/window_layout.h"
#include "signal/panel.h"

#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint validates the update region, without which Windows would keep sending
        // WM_PAINT, and has a pending background erase done with the class brush.
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        // Ends the process from inside the paint message, so the return below is not reached and
        // WM_DESTROY plays no part in this exit.
        lumitrak::bench::endAfterFirstFrame();
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    // A system colour's index plus one stands for its brush here; the one keeps index 0 from
    // reading as no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"LumitrakBareWindow";
    RegisterClassW(&windowClass);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, lumitrak::NarrowWidth, lumitrak::layout::mainWindow().clientHeight};
    // Grows the client rectangle outwards by border and caption, which makes left and top
    // negative, so the outer size is taken as a difference.
    AdjustWindowRect(&frame, style, FALSE);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HWND window = CreateWindowW(L"LumitrakBareWindow", L"Bare window", style,
                                (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    // Sends WM_PAINT straight to windowProc, past the queue, so the process normally ends within
    // this call, before the loop.
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns -1 on an error, which a plain truth test would take for a message.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
