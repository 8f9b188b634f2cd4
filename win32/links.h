// The three links' targets, built into the program, and how the shell is asked to open them.
#pragma once

#include "signal/user_actions.h"

#include <windows.h>

#include <string>

namespace lumitrak::win32 {

// The home page without the "/" that the About window shows, or "mailto:" and the address.
std::wstring linkTarget(LinkId link);

// The shell opens the target in the user's default application, with no command shell in
// between; a target it cannot open is dropped without a word.
void openLink(HWND window, const std::wstring& target);

} // namespace lumitrak::win32
