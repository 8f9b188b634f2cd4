/*
 * Binds the COM and accessibility calls at run time and keeps their pointers for later use. The
 * other methods go through ready first, so callers need no set-up call, and give 0 or null where a
 * needed call is missing.
 */
#include "win32/accessibility.h"

namespace lumitrak::win32 {
namespace {

// A library that did not load gives null just as a missing export does, so ready has only pointers
// to test.
template <typename Call> Call lookUp(HMODULE library, const char* name) {
    return library != nullptr
               ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)))
               : nullptr;
}

} // namespace

bool Accessibility::ready() {
    if (!tried_) {
        // Set before loading, so a failed attempt is not repeated.
        tried_ = true;
        ole32_ = LoadLibraryW(L"ole32.dll");
        oleaut32_ = LoadLibraryW(L"oleaut32.dll");
        oleacc_ = LoadLibraryW(L"oleacc.dll");
        // The object is handed out through COM, which this thread joins as a single-threaded
        // apartment, as a window's thread does.
        if (const auto coInitializeEx = lookUp<CoInitializeExCall>(ole32_, "CoInitializeEx")) {
            coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        }
        lresultFromObject_ = lookUp<LresultFromObjectCall>(oleacc_, "LresultFromObject");
        createStdAccessibleObject_ =
            lookUp<CreateStdAccessibleObjectCall>(oleacc_, "CreateStdAccessibleObject");
        sysAllocString_ = lookUp<SysAllocStringCall>(oleaut32_, "SysAllocString");
    }
    return lresultFromObject_ != nullptr && createStdAccessibleObject_ != nullptr &&
           sysAllocString_ != nullptr;
}

LRESULT Accessibility::answer(WPARAM wParam, IAccessible* object) {
    return ready() ? lresultFromObject_(__uuidof(IAccessible), wParam, object) : 0;
}

IDispatch* Accessibility::standardObject(HWND window, LONG objectId) {
    void* object = nullptr;
    if (!ready() ||
        FAILED(createStdAccessibleObject_(window, objectId, __uuidof(IDispatch), &object))) {
        return nullptr;
    }
    // The reference that came with the object passes to the caller, who must release it.
    return static_cast<IDispatch*>(object);
}

BSTR Accessibility::string(const wchar_t* text) {
    return ready() ? sysAllocString_(text) : nullptr;
}

} // namespace lumitrak::win32
