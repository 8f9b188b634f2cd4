// What a learner reads for a setting of a line's main signal, in the window's list of what
// the signal is set to: "Stůj", "Cesta 40 km/h výhybkami", "Přivolávací návěst".
#pragma once

#include "signal/line.h"

#include <string>

namespace lumitrak {

std::string settingLabel(Setting setting);

} // namespace lumitrak
