/*
 * Works out the main signal's lamps and locked selectors from the permitted speed in c3 together
 * with c4, c5 or c6. An aspect is a sum of a base lamp, the speed lamps and a set of locks, which
 * show puts on the panel. c3Change computes no aspect itself but calls the handlers of the
 * selectors in play. c8Click instead adds or removes one lamp on the aspect already shown. Each
 * handler ends in Button2Click.
 */
#include "signal/aspect.h"
#include "signal/handlers.h"

namespace lumitrak {

using namespace detail;

namespace {

// Lamps for the permitted speed (c3), indexed by speed.
constexpr std::array<MainAspect, kSpeedCount> kSpeedLamps = {
    aspect({}, {}),
    aspect({{S5, LampSteady}}, {}),
    aspect({{S5, LampSteady}, {S6, LampSteady}}, {}),
    aspect({{S5, LampSteady}, {S7, LampSteady}}, {}),
    aspect({{S5, LampSteady}, {S7, LampSteady}, {S8, LampSteady}}, {}),
};

// Flashing lamp announcing the speed expected at the next signal (c6), indexed by speed.
constexpr std::array<MainAspect, kSpeedCount> kExpectedLamp = {
    aspect({}, {}),
    aspect({{S1, LampSlow}}, {}),
    aspect({{S1, LampFast}}, {}),
    aspect({{S2, LampSlow}}, {}),
    aspect({{S2, LampFast}}, {}),
};

// Repetition (c8) is offered only up to 40 km/h permitted.
constexpr bool locksRepetition(int speed) {
    return speed >= Speed60;
}

constexpr MainAspect kCautionLocks = aspect({}, {C1, C2, C5, C6, C7});
constexpr MainAspect kClearLocks = aspect({}, {C1, C2, C4, C6, C7, C8});
constexpr MainAspect kExpectedLocks = aspect({}, {C1, C2, C4, C5, C7});
constexpr MainAspect kRepetitionLock = aspect({}, {C8});

// SPEED indexes kSpeedLamps unchecked, so callers must pass a valid one. With c4 ticked and index
// 2 the sum is S1, S5 and S6, all steady.
MainAspect withSpeed(const MainAspect& base, const MainAspect& locks, int speed) {
    MainAspect result = base + kSpeedLamps[speed] + locks;
    return locksRepetition(speed) ? result + kRepetitionLock : result;
}

constexpr MainAspect kCaution = aspect({{S1, LampSteady}}, {});
constexpr MainAspect kClear = aspect({{S2, LampSteady}}, {});

void darkenAndResetSpeed(Panel& panel) {
    show(panel, kDark);
    // Set directly, without c3Change, which could call back into c4Click or c5Click.
    panel.c3.itemIndex = SpeedUnrestricted;
}

} // namespace

void c4Click(Panel& panel) {
    if (panel.c4.checked) {
        for (int speed = 0; speed < kSpeedCount; ++speed) {
            if (panel.c3.itemIndex == speed) {
                show(panel, withSpeed(kCaution, kCautionLocks, speed));
            }
        }
    } else {
        darkenAndResetSpeed(panel);
    }
    Button2Click(panel);
}

void c5Click(Panel& panel) {
    if (panel.c5.checked) {
        const int speed = panel.c3.itemIndex;
        if (isSpeed(speed)) {
            show(panel, kClear + kSpeedLamps[speed] + kClearLocks);
        }
    } else {
        darkenAndResetSpeed(panel);
    }
    Button2Click(panel);
}

void c6Change(Panel& panel) {
    const int permitted = panel.c3.itemIndex;
    const int expected = panel.c6.itemIndex;
    if (expected == SpeedUnrestricted) {
        show(panel, kDark);
    } else if (isSpeed(expected) && isSpeed(permitted)) {
        show(panel, withSpeed(kExpectedLamp[expected], kExpectedLocks, permitted));
    }
    if (panel.c6.itemIndex == SpeedUnrestricted) {
        panel.c3.itemIndex = SpeedUnrestricted;
    }
    Button2Click(panel);
}

void c3Change(Panel& panel) {
    // A ticked c4 is shown again with the new speed; an enabled but unticked one darkens the
    // signal and puts c3 back to SpeedUnrestricted. c5 is tested after this, on the locks it
    // leaves.
    if (panel.c4.enabled) {
        c4Click(panel);
    }
    if (panel.c5.enabled) {
        c5Click(panel);
    }
    if (panel.c6.itemIndex != SpeedUnrestricted) {
        c6Change(panel);
    }
    Button2Click(panel);
}

// Repetition keys on the white lamp itself: the aspect is not recomputed, so a flashing
// lamp of the main signal keeps its phase.
void c8Click(Panel& panel) {
    panel.s4.visible = !panel.s4.visible;
    // While s4 is lit, the selectors behind the aspect are locked, as changing one would recompute
    // the lamps.
    if (panel.s4.visible) {
        panel.c3.enabled = false;
        panel.c4.enabled = false;
        if (panel.c6.itemIndex != SpeedUnrestricted) {
            panel.c6.enabled = false;
        }
    } else {
        panel.c3.enabled = true;
        if (panel.c6.itemIndex == SpeedUnrestricted) {
            // c4 is given back only without an expected speed, because a c6 in use keeps c4 locked
            // through kExpectedLocks.
            panel.c4.enabled = true;
        } else {
            panel.c6.enabled = true;
        }
    }
    Button2Click(panel);
}

} // namespace lumitrak
