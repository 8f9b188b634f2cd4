// A window of the program's own class: its messages go to the C++ object that made it.
#pragma once

#include <windows.h>

namespace lumitrak::win32 {

class Surface {
public:
    Surface() = default;
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HWND hwnd() const { return hwnd_; }

protected:
    // The class is registered on its first use.
    void create(const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* title,
                HWND parent, const RECT& place, int id = 0);
    virtual LRESULT message(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND hwnd_ = nullptr;
};

} // namespace lumitrak::win32
