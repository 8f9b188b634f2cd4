// One field of a CSV line, as the table, the line's table and the paper exam write them.
#pragma once

#include <string>

namespace lumitrak {

// TEXT as it is, or quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& text);

} // namespace lumitrak
