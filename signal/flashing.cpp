#include "signal/handlers.h"

#include <array>

namespace lumitrak {
namespace {

struct FlashingLamp {
    Shape Panel::*lamp;
    FlashMode Panel::*flash;
};

// A main-signal lamp takes the state of the distant lamp that flashes at the same rate
// before both are inverted, so that the two signals blink together.
struct Alignment {
    FlashingLamp main;
    FlashingLamp distant;
    FlashMode rate;
};

constexpr FlashingLamp kS1{&Panel::s1, &Panel::FlashS1};
constexpr FlashingLamp kS2{&Panel::s2, &Panel::FlashS2};
constexpr FlashingLamp kS4{&Panel::s4, &Panel::FlashS4};
constexpr FlashingLamp kP1{&Panel::p1, &Panel::FlashP1};
constexpr FlashingLamp kP2{&Panel::p2, &Panel::FlashP2};

// In order: where two pairs apply to s2 at once, the later one decides.
constexpr std::array<Alignment, 5> kAlignments = {{
    {kS1, kP1, fmFast},
    {kS2, kP2, fmFast},
    {kS1, kP1, fmSlow},
    {kS2, kP2, fmSlow},
    {kS2, kP1, fmSlow},
}};

constexpr std::array<FlashingLamp, 5> kFlashingLamps = {kS1, kS2, kS4, kP1, kP2};

void tick(Panel& panel, FlashMode rate) {
    for (const Alignment& pair : kAlignments) {
        if (pair.rate == rate && panel.*pair.main.flash == rate &&
            panel.*pair.distant.flash == rate) {
            (panel.*pair.main.lamp).visible = (panel.*pair.distant.lamp).visible;
        }
    }
    for (const FlashingLamp& lamp : kFlashingLamps) {
        if (panel.*lamp.flash == rate) {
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
