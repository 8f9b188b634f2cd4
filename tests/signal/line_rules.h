// The rules a line is formed by, built once for a test program: building them forms every row
// of the table.
#pragma once

#include "signal/line.h"

namespace lumitrak {

inline const LineRules& lineRules() {
    static const LineRules built = LineRules::build();
    return built;
}

} // namespace lumitrak
