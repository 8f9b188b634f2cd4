/*
 * Keeps a window's name as a global atom, with the atom's number in a window property; dropName
 * must run for a named window, since the atom outlives it.
 */
#include "win32/child_names.h"

namespace lumitrak::win32 {

void giveName(HWND window, const char* name) {
    const ATOM atom = GlobalAddAtomA(name);
    SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void dropName(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropW(window, kNameProperty)));
    if (atom != 0) {
        GlobalDeleteAtom(atom);
    }
}

std::string nameOf(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
    char name[256] = {};
    // Atom 0 means the window has no name, and the result is empty.
    const UINT length = atom != 0 ? GlobalGetAtomNameA(atom, name, sizeof name) : 0;
    return std::string(name, length);
}

} // namespace lumitrak::win32
