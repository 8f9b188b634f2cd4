// Every lamp of the three signals, once: which signal it belongs to, the flash variable that
// makes it flash, its colour and the name a user calls it by. Setting aspects, flashing, the
// table of states, the windows and what assistive technologies read all take them from here.
#pragma once

#include "signal/panel.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>

namespace lumitrak {

// How a lamp looks: dark, lit, or flashing at one of the two rates. The values are the lamp
// codes that an aspect is given in, so one vocabulary serves for asking and for reading back.
enum LampCode : int { LampDark = 0, LampSteady = 1, LampFast = 270, LampSlow = 540 };

// A look as the tables and files name it: "dark", "steady", "fast" or "slow".
constexpr const char* lookName(LampCode look) {
    switch (look) {
    case LampDark:
        return "dark";
    case LampSteady:
        return "steady";
    case LampFast:
        return "fast";
    case LampSlow:
        return "slow";
    }
    return "";
}

enum class SignalId { Main, Distant, Repeater };
enum class LampColour { Yellow, Green, Red, White, Blue };

struct LampInfo {
    const char* id; // the lamp's name in the panel, "s1"
    Shape Panel::*lamp;
    SignalId signal;
    FlashMode Panel::*flash; // null for a lamp that only ever shows steady
    LampColour colour;
    const char* name; // in Czech, UTF-8: by colour, and by place where a colour repeats
};

// Each signal's lamps in the order of their names: s1..s8, p1 and p2, o1..o5.
inline constexpr std::array<LampInfo, 15> kLamps = {{
    {"s1", &Panel::s1, SignalId::Main, &Panel::FlashS1, LampColour::Yellow, "Horní žlutá"},
    {"s2", &Panel::s2, SignalId::Main, &Panel::FlashS2, LampColour::Green, "Zelená"},
    {"s3", &Panel::s3, SignalId::Main, nullptr, LampColour::Red, "Červená"},
    {"s4", &Panel::s4, SignalId::Main, &Panel::FlashS4, LampColour::White, "Bílá"},
    {"s5", &Panel::s5, SignalId::Main, nullptr, LampColour::Yellow, "Dolní žlutá"},
    {"s6", &Panel::s6, SignalId::Main, nullptr, LampColour::Yellow, "Žlutý pruh"},
    {"s7", &Panel::s7, SignalId::Main, nullptr, LampColour::Green, "Horní zelený pruh"},
    {"s8", &Panel::s8, SignalId::Main, nullptr, LampColour::Green, "Dolní zelený pruh"},
    {"p1", &Panel::p1, SignalId::Distant, &Panel::FlashP1, LampColour::Yellow, "Žlutá"},
    {"p2", &Panel::p2, SignalId::Distant, &Panel::FlashP2, LampColour::Green, "Zelená"},
    {"o1", &Panel::o1, SignalId::Repeater, nullptr, LampColour::Yellow, "Žlutá"},
    {"o2", &Panel::o2, SignalId::Repeater, nullptr, LampColour::Red, "Červená"},
    {"o3", &Panel::o3, SignalId::Repeater, nullptr, LampColour::Green, "Zelená"},
    {"o4", &Panel::o4, SignalId::Repeater, nullptr, LampColour::Yellow, "Žluté mezikruží"},
    {"o5", &Panel::o5, SignalId::Repeater, nullptr, LampColour::Blue, "Modrá"},
}};

namespace detail {

constexpr std::size_t firstOf(SignalId signal) {
    std::size_t i = 0;
    while (i < kLamps.size() && kLamps[i].signal != signal) {
        ++i;
    }
    return i;
}

constexpr std::size_t countOf(SignalId signal) {
    std::size_t count = 0;
    for (const LampInfo& info : kLamps) {
        count += info.signal == signal ? 1 : 0;
    }
    return count;
}

} // namespace detail

template <SignalId signal> inline constexpr std::size_t kLampCount = detail::countOf(signal);

// The lamps of one signal, in table order.
constexpr std::span<const LampInfo> lampsOf(SignalId signal) {
    return std::span<const LampInfo>(kLamps).subspan(detail::firstOf(signal),
                                                     detail::countOf(signal));
}

// The table row of a lamp of the panel; asking for a shape that is no lamp is a mistake of
// the caller's (a compile error where it is evaluated at compile time).
constexpr const LampInfo& lampInfo(Shape Panel::*lamp) {
    for (const LampInfo& info : kLamps) {
        if (info.lamp == lamp) {
            return info;
        }
    }
    std::abort();
}

constexpr LampCode lampLook(const Panel& panel, const LampInfo& info) {
    const FlashMode flash = info.flash != nullptr ? panel.*info.flash : fmNone;
    switch (flash) {
    case fmFast:
        return LampFast;
    case fmSlow:
        return LampSlow;
    case fmNone:
        break;
    }
    return (panel.*info.lamp).visible ? LampSteady : LampDark;
}

} // namespace lumitrak
