// The layouts and the signal logic write their texts in UTF-8; the Windows API reads UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace lumitrak::win32 {

std::wstring widen(std::string_view utf8);

} // namespace lumitrak::win32
