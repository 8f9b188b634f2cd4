// Each child window carries its component's name, as an atom in a window property, so that
// a test or an assistive tool outside the program finds a control by its layout name.
#pragma once

#include <windows.h>

#include <string>

namespace lumitrak::win32 {

inline constexpr const wchar_t* kNameProperty = L"LumitrakName";

void giveName(HWND window, const char* name);
void dropName(HWND window);
// The name given, or empty.
std::string nameOf(HWND window);

} // namespace lumitrak::win32
