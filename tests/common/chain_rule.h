// The rule of the chain as its sentences say it, typed here apart from the program's own:
// what a main signal shows, by its aspect's name and its lamps in the paper form, when it is
// set to OWN and the next main signal to NEXT (none: the track beyond is free).
#pragma once

#include "signal/line.h"

#include <optional>
#include <string>

namespace lumitrak::chain {

struct Expected {
    std::string aspect;
    std::string lamps;
};

// The own speed as the names write it, and the lower lamps that give it.
inline const char* const kSpeedWords[] = {"", "40", "60", "80", "100"};
inline const char* const kLowerLamps[] = {"", "s5:steady", "s5:steady s6:steady",
                                          "s5:steady s7:steady", "s5:steady s7:steady s8:steady"};
// The upper lamp announcing a next signal's speed of 40, 60, 80, 100 km/h.
inline const char* const kExpectedLamp[] = {"", "s1:slow", "s1:fast", "s2:slow", "s2:fast"};

// 0 for no restriction, 1 to 4 for 40 to 100 km/h; 0 too for a setting that clears nothing.
inline int speedOf(Setting setting) {
    switch (setting) {
    case Setting::Speed40:
        return 1;
    case Setting::Speed60:
        return 2;
    case Setting::Speed80:
        return 3;
    case Setting::Speed100:
        return 4;
    default:
        return 0;
    }
}

inline bool cleared(Setting setting) {
    return setting == Setting::Clear || speedOf(setting) != 0;
}

inline std::string withLower(const std::string& upper, int speed) {
    const std::string lower = kLowerLamps[speed];
    return lower.empty() ? upper : upper + " " + lower;
}

inline Expected expected(Setting own, std::optional<Setting> next) {
    switch (own) {
    case Setting::Stop:
        return {"Stůj", "s3:steady"};
    case Setting::CallingOn:
        return {"Přivolávací návěst", "s3:steady s4:slow"};
    case Setting::Shunting:
        return {"Posun dovolen", "s4:steady"};
    case Setting::Dark:
        return {"Návěstidlo nesvítí", ""};
    default:
        break;
    }
    const int k = speedOf(own);
    const std::string speed = kSpeedWords[k];
    // "Stůj", the calling-on signal, a shunting aspect or a dark signal ahead: caution.
    if (next && !cleared(*next)) {
        return {k == 0 ? "Výstraha" : "Rychlost " + speed + " km/h a výstraha",
                withLower("s1:steady", k)};
    }
    const int e = next ? speedOf(*next) : 0;
    if (e != 0) {
        const std::string expect = kSpeedWords[e];
        return {k == 0 ? "Očekávejte rychlost " + expect + " km/h"
                       : "Rychlost " + speed + " km/h a očekávejte " + expect + " km/h",
                withLower(kExpectedLamp[e], k)};
    }
    // Cleared with no restriction ahead, or free track beyond the last signal: clear.
    return {k == 0 ? "Volno" : "Rychlost " + speed + " km/h a volno", withLower("s2:steady", k)};
}

} // namespace lumitrak::chain
