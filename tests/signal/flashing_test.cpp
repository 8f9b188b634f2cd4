// Blinking of s1, s2, s4, p1 and p2 by the two timers, and the alignment that keeps a main
// lamp in step with the distant lamp of the same rate.
#include "panel_paths.h"
#include "signal/reachable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace lumitrak {
namespace {

using namespace paths;

std::array<Shape*, 5> flashingLamps(Panel& panel) {
    return {&panel.s1, &panel.s2, &panel.s4, &panel.p1, &panel.p2};
}

std::array<FlashMode*, 5> flashModes(Panel& panel) {
    return {&panel.FlashS1, &panel.FlashS2, &panel.FlashS4, &panel.FlashP1, &panel.FlashP2};
}

// Lit state of s1 s2 s4 p1 p2 as "01001".
std::string litText(Panel& panel) {
    std::string text;
    for (const Shape* lamp : flashingLamps(panel)) {
        text += lamp->visible ? '1' : '0';
    }
    return text;
}

void tick(Panel& panel, char timer) {
    timerTick(panel, timer == 'F' ? TimerId::Fa : TimerId::Sl);
}

// Each lamp's lit state after the path, then after every tick ('F' fast, 'S' slow).
struct Blinking {
    const char* what;
    std::vector<UserEvent> path;
    const char* ticks;
    const char* s1;
    const char* s2;
    const char* s4;
    const char* p1;
    const char* p2;
};

// clang-format off
const Blinking kBlinking[] = {
    // A lamp of one rate: dark after the handler, lit after one tick, dark after two,
    // untouched by the other timer.
    {"fast s1, 60 expected", {pick(c6, 2)}, "FSFS",
     "01100", "00000", "00000", "00000", "11111"},
    {"slow s1, 40 expected", {pick(c6, 1)}, "SFSF",
     "01100", "00000", "00000", "00000", "11111"},
    {"fast s2, 100 expected", {pick(c6, 4)}, "FSFS",
     "00000", "01100", "00000", "00000", "11111"},
    {"slow s2, 80 expected", {pick(c6, 3)}, "SFSF",
     "00000", "01100", "00000", "00000", "11111"},
    {"slow white alone under calling-on", {toggle(c2)}, "SFSF",
     "00000", "00000", "01100", "11111", "00000"},
    {"fast p1, caution at 60", {toggle(c4), pick(c3, 2)}, "FSFS",
     "11111", "00000", "00000", "01100", "00000"},
    {"slow p2, caution at 80", {toggle(c4), pick(c3, 3)}, "SFSF",
     "11111", "00000", "00000", "00000", "01100"},
    {"fast p2, clear at 100", {toggle(c5), pick(c3, 4)}, "FSFS",
     "00000", "11111", "00000", "00000", "01100"},
    {"fast s2 and fast p1 start together, 60 permitted and 100 expected",
     {pick(c6, 4), pick(c3, 2)}, "FFSF",
     "00000", "01001", "00000", "01001", "00000"},

    // c8 restarts only the distant lamp; a main lamp lit at the click takes the distant
    // lamp's dark state at the next tick of its rate and so stays lit through it.
    {"s1 follows fast p1 after c8", {pick(c6, 2), fa, toggle(c8)}, "FSF",
     "1110", "0000", "1111", "0110", "0000"},
    {"s1 follows slow p1 after c8", {pick(c6, 1), sl, toggle(c8)}, "SFS",
     "1110", "0000", "1111", "0110", "0000"},
    {"s2 follows fast p2 after c8", {pick(c6, 4), fa, toggle(c8)}, "FSF",
     "0000", "1110", "1111", "0000", "0110"},
    {"s2 follows slow p2 after c8", {pick(c6, 3), sl, toggle(c8)}, "SFS",
     "0000", "1110", "1111", "0000", "0110"},
    {"s2 follows slow p1 after c8, 40 permitted and 80 expected",
     {pick(c6, 3), pick(c3, 1), sl, toggle(c8)}, "SFS",
     "0000", "1110", "1111", "0110", "0000"},
    {"s2 follows slow p1 after clearing c8, 40 permitted and 80 expected",
     {pick(c6, 3), pick(c3, 1), sl, toggle(c8), sl, toggle(c8)}, "SFS",
     "0000", "1110", "0000", "0110", "0000"},
    {"a main lamp dark at the c8 click blinks on as usual", {pick(c6, 2), toggle(c8)}, "FF",
     "010", "000", "111", "010", "000"},
};
// clang-format on

TEST(Flashing, TickSequences) {
    for (const Blinking& test : kBlinking) {
        SCOPED_TRACE(test.what);
        Panel panel = startPanel();
        for (const UserEvent& event : test.path) {
            ASSERT_TRUE(apply(panel, event)) << describe(event);
        }
        const std::string ticks = test.ticks;
        for (const char* lamp : {test.s1, test.s2, test.s4, test.p1, test.p2}) {
            ASSERT_EQ(std::string(lamp).size(), ticks.size() + 1) << "malformed case";
        }
        for (std::size_t i = 0; i <= ticks.size(); ++i) {
            if (i > 0) {
                tick(panel, ticks[i - 1]);
            }
            SCOPED_TRACE(i == 0 ? std::string("after the path")
                                : "after tick " + std::to_string(i) + " (" + ticks[i - 1] + ")");
            const std::string expected = {test.s1[i], test.s2[i], test.s4[i], test.p1[i],
                                          test.p2[i]};
            EXPECT_EQ(litText(panel), expected) << "lamps s1 s2 s4 p1 p2";
        }
    }
}

// Flash modes and lit states set by hand, for alignment rules that no reachable state can
// bring out of step.
struct RawTick {
    const char* what;
    std::array<FlashMode, 5> modes; // s1 s2 s4 p1 p2
    const char* before;
    char timer;
    const char* after;
};

// clang-format off
const RawTick kRawTicks[] = {
    {"both slow pairs hold for s2: p1 decides",
     {fmNone, fmSlow, fmNone, fmSlow, fmSlow}, "00010", 'S', "00001"},
    {"no fast pair of s2 with p1",
     {fmNone, fmFast, fmNone, fmFast, fmNone}, "01000", 'F', "00010"},
    {"the white lamp has no partner",
     {fmNone, fmNone, fmSlow, fmSlow, fmNone}, "00100", 'S', "00010"},
    {"a pair needs both lamps at the tick's rate",
     {fmFast, fmNone, fmNone, fmSlow, fmNone}, "10000", 'F', "00000"},
};
// clang-format on

TEST(Flashing, AlignmentPairsByRate) {
    for (const RawTick& test : kRawTicks) {
        SCOPED_TRACE(test.what);
        Panel panel = startPanel();
        for (std::size_t i = 0; i < 5; ++i) {
            *flashModes(panel)[i] = test.modes[i];
            flashingLamps(panel)[i]->visible = test.before[i] == '1';
        }
        tick(panel, test.timer);
        EXPECT_EQ(litText(panel), test.after) << "lamps s1 s2 s4 p1 p2";
    }
}

// In every reachable state a lamp with a flash mode starts dark; ticks then invert exactly
// the lamps of their rate and change no other lamp, mode, selector or panel.
TEST(Flashing, TicksTouchOnlyLampsOfTheirRate) {
    const Exploration exploration = exploreReachableStates();
    for (const ReachableState& state : exploration.states) {
        SCOPED_TRACE(keyText(state.key));
        Panel expected = state.example;
        for (std::size_t i = 0; i < 5; ++i) {
            if (*flashModes(expected)[i] != fmNone) {
                EXPECT_FALSE(flashingLamps(expected)[i]->visible) << "lamp " << i;
            }
        }
        Panel panel = state.example;
        const std::string ticks = "FSFFS"; // fast three times, slow twice
        for (char timer : ticks) {
            tick(panel, timer);
        }
        for (std::size_t i = 0; i < 5; ++i) {
            if (*flashModes(expected)[i] == fmFast) {
                flashingLamps(expected)[i]->visible = true;
            }
        }
        EXPECT_EQ(panel, expected);
    }
}

TEST(Flashing, TicksBeforeAnyHandlerChangeNothing) {
    const Panel start = startPanel();
    Panel panel = reach({fa, sl, fa, sl}, start);
    EXPECT_EQ(panel, start);
    EXPECT_FALSE(panel.Label6.visible);
}

} // namespace
} // namespace lumitrak
