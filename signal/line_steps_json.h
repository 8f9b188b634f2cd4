// The projector's steps of a line as the page reads them, as JSON.
#pragma once

#include "signal/line_steps.h"

#include <string>
#include <string_view>

namespace lumitrak {

// The steps of the line the projector's LIST ("trat:…") names:
// {"refused":"","steps":[{"address":"trat=…&vlak=1","title":"…","headline":"…","news":"…"},…]}
// where each address opens that step's line; or {"refused":SENTENCE,"steps":[]}.
std::string projectedLineJson(const LineRules& rules, std::string_view list);

} // namespace lumitrak
