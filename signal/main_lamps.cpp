/*
 * Shows an aspect by wiping the main signal and then building it up from codes. Lamps, flash modes
 * and selector locks of the previous aspect are all reset first, since the later steps only light,
 * mark for flashing or disable and never undo. SetMainLamps just packs its arguments into arrays
 * for showMainLamps.
 */
#include "signal/main_lamps.h"

#include "signal/signal_outputs.h"

#include <array>

namespace lumitrak {
namespace {

// A lamp without a flash variable can only be lit; a flashing code leaves it dark.
void lightOrFlash(Panel& panel, const LampInfo& lamp, int code) {
    if (code == LampSteady) {
        (panel.*lamp.lamp).visible = true;
    } else if (lamp.flash != nullptr && code == LampFast) {
        panel.*lamp.flash = fmFast;
    } else if (lamp.flash != nullptr && code == LampSlow) {
        panel.*lamp.flash = fmSlow;
    }
}

} // namespace

void SetMainLamps(Panel& panel, int s1, int s2, int s3, int s4, int s5, int s6, int s7, int s8,
                  int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8) {
    showMainLamps(panel, {s1, s2, s3, s4, s5, s6, s7, s8}, {c1, c2, c3, c4, c5, c6, c7, c8});
}

void showMainLamps(Panel& panel, const MainLampCodes& codes, const MainSelectorFlags& disabled) {
    const auto lamps = lampsOf(SignalId::Main);
    // These pointers lead into panel itself, so writing through them enables or disables its
    // selectors.
    const std::array<bool*, 8> enabled = mainSelectorsEnabled(panel);
    for (const LampInfo& lamp : lamps) {
        if (lamp.flash != nullptr) {
            panel.*lamp.flash = fmNone;
        }
        (panel.*lamp.lamp).visible = false;
    }
    for (bool* selector : enabled) {
        *selector = true;
    }
    // Codes are matched to lamps by position in the table.
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        lightOrFlash(panel, lamps[i], codes[i]);
    }
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        if (disabled[i] == 1) {
            *enabled[i] = false;
        }
    }
}

} // namespace lumitrak
