#include "signal/handlers.h"
#include "signal/lamps.h"

#include <array>

namespace lumitrak {
namespace {

// A main-signal lamp takes the state of the distant lamp that flashes at the same rate
// before both are inverted, so that the two signals blink together.
struct Alignment {
    const LampInfo& main;
    const LampInfo& distant;
    FlashMode rate;
};

constexpr const LampInfo& kS1 = lampInfo(&Panel::s1);
constexpr const LampInfo& kS2 = lampInfo(&Panel::s2);
constexpr const LampInfo& kP1 = lampInfo(&Panel::p1);
constexpr const LampInfo& kP2 = lampInfo(&Panel::p2);

// In order: where two pairs apply to s2 at once, the later one decides.
constexpr std::array<Alignment, 5> kAlignments = {{
    {kS1, kP1, fmFast},
    {kS2, kP2, fmFast},
    {kS1, kP1, fmSlow},
    {kS2, kP2, fmSlow},
    {kS2, kP1, fmSlow},
}};

void tick(Panel& panel, FlashMode rate) {
    for (const Alignment& pair : kAlignments) {
        if (pair.rate == rate && panel.*pair.main.flash == rate &&
            panel.*pair.distant.flash == rate) {
            (panel.*pair.main.lamp).visible = (panel.*pair.distant.lamp).visible;
        }
    }
    for (const LampInfo& lamp : kLamps) {
        if (lamp.flash != nullptr && panel.*lamp.flash == rate) {
            Shape& shape = panel.*lamp.lamp;
            shape.visible = !shape.visible;
        }
    }
}

} // namespace

void FaTimer(Panel& panel) {
    tick(panel, fmFast);
}

void SlTimer(Panel& panel) {
    tick(panel, fmSlow);
}

} // namespace lumitrak
