// SetMainLamps and the order effects of the selector handlers that the table of reachable
// states cannot show: phases of flashing lamps, re-runs of a handler, and c8's own rules.
#include "panel_paths.h"
#include "signal/main_lamps.h"
#include "signal/reachable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lumitrak {
namespace {

using namespace paths;

// Everything lit, locked and flashing, so that each case shows what the call clears and
// what it leaves alone.
Panel busyPanel() {
    Panel panel = reach({toggle(c4), pick(c3, 1)});
    for (const LampInfo& lamp : lampsOf(SignalId::Main)) {
        (panel.*lamp.lamp).visible = true;
    }
    for (bool* enabled : mainSelectorsEnabled(panel)) {
        *enabled = false;
    }
    panel.FlashS1 = fmSlow;
    panel.FlashS2 = fmFast;
    panel.FlashS4 = fmFast;
    panel.p1.visible = true;
    panel.FlashP1 = fmSlow;
    return panel;
}

struct LampsCall {
    const char* what;
    std::array<int, 8> codes;    // s1..s8
    std::array<int, 8> disable;  // c1..c8
    std::array<bool, 8> lit;     // s1..s8 afterwards
    std::array<bool, 8> enabled; // c1..c8 afterwards
    FlashMode flashS1, flashS2, flashS4;
};

constexpr int F = LampFast;
constexpr int S = LampSlow;

// clang-format off
constexpr LampsCall kLampsCalls[] = {
    {"all zero: dark, all enabled, nothing flashes",
     {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, fmNone, fmNone, fmNone},
    {"red at once, slow white starts dark",
     {0, 0, 1, S, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 1, 1, 1},
     {0, 0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}, fmNone, fmNone, fmSlow},
    {"every flashing lamp starts dark",
     {F, S, 0, F, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1},
     {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 0}, fmFast, fmSlow, fmFast},
    {"fast code on a lamp that cannot flash leaves it dark",
     {0, 0, F, 0, F, F, F, F}, {0, 0, 1, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 1, 1, 1}, fmNone, fmNone, fmNone},
    {"slow code on a lamp that cannot flash leaves it dark",
     {1, 0, S, 0, S, S, S, S}, {0, 0, 0, 0, 0, 0, 0, 0},
     {1, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, fmNone, fmNone, fmNone},
    {"all steady, all locked",
     {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, fmNone, fmNone, fmNone},
};
// clang-format on

TEST(SetMainLamps, SetsOnlyMainLampsEnablesAndMainFlashModes) {
    for (const LampsCall& call : kLampsCalls) {
        SCOPED_TRACE(call.what);
        const Panel before = busyPanel();
        Panel panel = before;
        const auto& c = call.codes;
        const auto& d = call.disable;
        SetMainLamps(panel, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], d[0], d[1], d[2], d[3],
                     d[4], d[5], d[6], d[7]);

        // Checked states, indexes, distant signal, repeater and side panel stay as they were.
        Panel expected = before;
        const auto lamps = lampsOf(SignalId::Main);
        const auto enables = mainSelectorsEnabled(expected);
        for (std::size_t i = 0; i < 8; ++i) {
            (expected.*lamps[i].lamp).visible = call.lit[i];
            *enables[i] = call.enabled[i];
        }
        expected.FlashS1 = call.flashS1;
        expected.FlashS2 = call.flashS2;
        expected.FlashS4 = call.flashS4;
        EXPECT_EQ(panel, expected);
    }
}

// c8 toggles the white lamp and re-locks around it without recomputing the aspect, so the
// flashing s1 keeps its mode and its lit phase both ways.
TEST(RepetitionHandler, KeepsTheFlashingLampAsItWas) {
    Panel panel = reach({pick(c6, 1), sl});
    ASSERT_TRUE(panel.s1.visible);

    ASSERT_TRUE(toggleBox(panel, c8));
    EXPECT_TRUE(panel.s1.visible);
    EXPECT_EQ(panel.FlashS1, fmSlow);
    EXPECT_TRUE(panel.s4.visible);
    EXPECT_EQ(panel.FlashS4, fmNone);
    EXPECT_FALSE(panel.p1.visible); // the distant lamp restarts dark
    EXPECT_EQ(panel.FlashP1, fmSlow);

    ASSERT_TRUE(toggleBox(panel, c8));
    EXPECT_TRUE(panel.s1.visible);
    EXPECT_EQ(panel.FlashS1, fmSlow);
    EXPECT_FALSE(panel.s4.visible);
}

// Lamps lit by ticks, then a click on the closed list re-runs its handler with the index
// unchanged: c3 re-runs the active family. The result is the panel just after the choice,
// with every flashing lamp restarted dark.
TEST(ListHandlers, ReRunRestartsFlashingDarkAndChangesNothingElse) {
    const Exploration exploration = exploreReachableStates();
    int reRuns = 0;
    for (const ReachableState& state : exploration.states) {
        for (ListId id : kAllLists) {
            if (!list(state.example, id).enabled) {
                continue;
            }
            SCOPED_TRACE(describe(ClickClosedList{id}) + " in " + keyText(state.key));
            Panel panel = reach({fa, sl}, state.example);
            ASSERT_TRUE(clickClosedList(panel, id));
            EXPECT_EQ(panel, state.example);
            ++reRuns;
        }
    }
    // Rows 1 to 21 offer c6, rows 2 to 21 and 25 to 34 offer c3.
    EXPECT_EQ(reRuns, 21 + 30);
}

TEST(ListHandlers, NewPermittedSpeedRestartsTheExpectedSpeedLamp) {
    Panel panel = reach({pick(c6, 2), fa});
    ASSERT_TRUE(panel.s1.visible);
    ASSERT_TRUE(chooseItem(panel, c3, 1));
    EXPECT_FALSE(panel.s1.visible);
    EXPECT_EQ(panel.FlashS1, fmFast);
    EXPECT_TRUE(panel.s5.visible);
}

// Every handler ends with the refresh, so one more refresh changes nothing; after ticks it
// only restarts the flashing distant lamps dark.
TEST(DistantAndRepeater, RefreshTwiceGivesTheSameResult) {
    const Exploration exploration = exploreReachableStates();
    for (const ReachableState& state : exploration.states) {
        SCOPED_TRACE(keyText(state.key));
        Panel panel = state.example;
        Button2Click(panel);
        EXPECT_EQ(panel, state.example);

        panel = reach({fa, sl, fa}, state.example);
        Button2Click(panel);
        EXPECT_EQ(panel.p1, state.example.p1);
        EXPECT_EQ(panel.p2, state.example.p2);
        EXPECT_EQ(panel.FlashP1, state.example.FlashP1);
        EXPECT_EQ(panel.FlashP2, state.example.FlashP2);
    }
}

} // namespace
} // namespace lumitrak
