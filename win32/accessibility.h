// The calls of the accessibility and COM libraries that the program needs, looked up when an
// assistive tool first asks for an object: the program itself links only the system's
// window, drawing and shell libraries, and starts where those others are missing.
#pragma once

#include <windows.h>

#include <oleacc.h>

namespace lumitrak::win32 {

class Accessibility {
public:
    // The libraries stay loaded until the process ends: objects handed out through COM may
    // still be in use after the window that made them.
    Accessibility() = default;
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    // Loads the libraries on the first call; false when any call is missing.
    bool ready();

    // WM_GETOBJECT's answer handing out OBJECT, or 0 when the libraries are missing.
    LRESULT answer(WPARAM wParam, IAccessible* object);
    // The system's own object of WINDOW (OBJID_WINDOW, OBJID_CLIENT...), or null.
    IDispatch* standardObject(HWND window, LONG objectId);
    BSTR string(const wchar_t* text);

private:
    using LresultFromObjectCall = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using CreateStdAccessibleObjectCall = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using SysAllocStringCall = BSTR(WINAPI*)(const OLECHAR*);
    using CoInitializeExCall = HRESULT(WINAPI*)(void*, DWORD);

    bool tried_ = false;
    HMODULE oleacc_ = nullptr;
    HMODULE oleaut32_ = nullptr;
    HMODULE ole32_ = nullptr;
    LresultFromObjectCall lresultFromObject_ = nullptr;
    CreateStdAccessibleObjectCall createStdAccessibleObject_ = nullptr;
    SysAllocStringCall sysAllocString_ = nullptr;
};

} // namespace lumitrak::win32
