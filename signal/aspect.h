// A main-signal aspect as data: the lamp code of s1..s8 and the disable flag of c1..c8,
// so that handlers can hold their aspects in tables and show them with one call.
#pragma once

#include "signal/main_lamps.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace lumitrak::detail {

enum MainLamp : int { S1, S2, S3, S4, S5, S6, S7, S8 };
enum MainSelector : int { C1, C2, C3, C4, C5, C6, C7, C8 };

struct MainAspect {
    MainLampCodes lamps{};        // LampCode per s1..s8
    MainSelectorFlags disabled{}; // 1 disables c1..c8
};

constexpr MainAspect aspect(std::initializer_list<std::pair<MainLamp, int>> lit,
                            std::initializer_list<MainSelector> disabled) {
    MainAspect result;
    for (auto [lamp, code] : lit) {
        result.lamps[lamp] = code;
    }
    for (MainSelector selector : disabled) {
        result.disabled[selector] = 1;
    }
    return result;
}

// Lamps of both aspects, disable flags of either.
constexpr MainAspect operator+(const MainAspect& a, const MainAspect& b) {
    MainAspect result = a;
    for (std::size_t i = 0; i < 8; ++i) {
        if (b.lamps[i] != LampDark) {
            result.lamps[i] = b.lamps[i];
        }
        result.disabled[i] |= b.disabled[i];
    }
    return result;
}

inline void show(Panel& panel, const MainAspect& a) {
    showMainLamps(panel, a.lamps, a.disabled);
}

inline constexpr MainAspect kDark = aspect({}, {C3, C8});
inline constexpr MainAspect kStop = aspect({{S3, LampSteady}}, {C3, C4, C5, C6, C8});

} // namespace lumitrak::detail
