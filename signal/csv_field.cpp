/*
 * Quotes a field only where needed, doubling the quotes inside it: a"b becomes "a""b", while ab
 * stays ab.
 */
#include "signal/csv_field.h"

namespace lumitrak {

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace lumitrak
