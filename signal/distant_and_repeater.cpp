#include "signal/handlers.h"
#include "signal/lamps.h"

#include <array>

namespace lumitrak {
namespace {

struct SpeedAnnouncement {
    int speed;
    FlashMode Panel::*flash;
    FlashMode mode;
};

// The distant signal announces 60, 80 and 100 km/h by the same rule, each with its own lamp
// and rate; 40 km/h has exceptions of its own and is handled apart.
constexpr std::array<SpeedAnnouncement, 3> kFlashingAnnouncements = {{
    {Speed60, &Panel::FlashP1, fmFast},
    {Speed80, &Panel::FlashP2, fmSlow},
    {Speed100, &Panel::FlashP2, fmFast},
}};

} // namespace

void Button2Click(Panel& panel) {
    const bool c1 = panel.c1.checked;
    const bool c2 = panel.c2.checked;
    const bool c4 = panel.c4.checked;
    const bool c5 = panel.c5.checked;
    const bool c7 = panel.c7.checked;
    const bool c8 = panel.c8.checked;
    const int k = panel.c3.itemIndex;
    const int e = panel.c6.itemIndex;
    const bool movement = c4 || c5 || e != SpeedUnrestricted;

    panel.FlashP1 = fmNone;
    panel.FlashP2 = fmNone;
    panel.p1.visible = false;
    panel.p2.visible = false;

    if (c1 || c2 || c7 || (c4 && c8)) {
        panel.p1.visible = true;
    }
    if (k == SpeedUnrestricted && ((c4 && !c8) || c5 || (e != SpeedUnrestricted && !c8))) {
        panel.p2.visible = true;
    }
    if ((k == SpeedUnrestricted && c8 && e == Speed40) || (k == Speed40 && movement)) {
        panel.FlashP1 = fmSlow;
        // Caution with repetition at 40 km/h keeps steady yellow.
        if (k == Speed40 && c8 && c4) {
            panel.FlashP1 = fmNone;
            panel.p1.visible = true;
        }
    }
    for (const SpeedAnnouncement& step : kFlashingAnnouncements) {
        const bool announced = (k == step.speed && movement) || (e == step.speed && c8);
        if (announced && !(k == Speed40 && c8)) {
            panel.*step.flash = step.mode;
        }
    }

    UpdateRepeater(panel);
    ApplyNoteRule(panel);
}

void UpdateRepeater(Panel& panel) {
    const bool c1 = panel.c1.checked;
    const bool c4 = panel.c4.checked;
    const bool c5 = panel.c5.checked;
    const bool c8 = panel.c8.checked;
    const int k = panel.c3.itemIndex;
    const int e = panel.c6.itemIndex;

    panel.o1.visible = (c4 || e != SpeedUnrestricted) && !c8 && k == SpeedUnrestricted;
    panel.o2.visible = c1 || (c4 && c8);
    panel.o3.visible = c5 && k == SpeedUnrestricted;
    panel.o4.visible = (k != SpeedUnrestricted && !c8 && (c4 || c5 || e != SpeedUnrestricted)) ||
                       (e != SpeedUnrestricted && c8);
}

// The driver must operate the vigilance device when the blue lamp is dark and the repeater
// shows red, the yellow ring or nothing at all.
void ApplyNoteRule(Panel& panel) {
    bool anyLit = false;
    for (const LampInfo& lamp : lampsOf(SignalId::Repeater)) {
        anyLit = anyLit || (panel.*lamp.lamp).visible;
    }
    if (!panel.o5.visible && (panel.o2.visible || panel.o4.visible)) {
        panel.Label6.visible = true;
    } else if (!anyLit) {
        panel.Label6.visible = true;
    } else {
        panel.Label6.visible = false;
    }
}

// Inverts the blue lamp from its own state; the box itself is not read.
void CheckBox2Click(Panel& panel) {
    panel.o5.visible = !panel.o5.visible;
    ApplyNoteRule(panel);
}

} // namespace lumitrak
