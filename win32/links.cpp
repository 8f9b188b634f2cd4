/*
 * Picks a link's target from strings fixed at compile time, where LUMITRAK_CONTACT must be a
 * literal to join "mailto:", and hands targets to the shell.
 */
#include "win32/links.h"

#include "win32/text.h"

#include <shellapi.h>

namespace lumitrak::win32 {

std::wstring linkTarget(LinkId link) {
    switch (link) {
    case LinkId::HomePage:
    case LinkId::AboutHomePage:
        break;
    case LinkId::Contact:
        return widen("mailto:" LUMITRAK_CONTACT);
    }
    return widen(LUMITRAK_HOME_PAGE);
}

void openLink(HWND window, const std::wstring& target) {
    ShellExecuteW(window, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace lumitrak::win32
