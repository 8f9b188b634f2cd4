// The names and meanings of the aspects: every reachable state is named, the name follows
// the main signal's lamps alone, and the meaning line is composed from the selectors.
#include "panel_paths.h"
#include "reference_table.h"
#include "signal/aspect_names.h"
#include "signal/reachable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lumitrak {
namespace {

using namespace paths;

// The reference table holds the expected name of every row; here the property that makes
// the names teachable: the same lamps never go by two names, different lamps by one only
// where the rules name them alike.
TEST(AspectNames, EveryStateIsNamedAndTheNameFollowsTheLamps) {
    const Exploration exploration = exploreReachableStates(true);
    ASSERT_EQ(exploration.states.size(), std::size(kTable));
    std::map<std::array<LampCode, 8>, std::string> byLamps;
    for (const ReachableState& state : exploration.states) {
        SCOPED_TRACE(keyText(state.key));
        const std::string name = aspectName(state.outputs);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(aspectName(state.example), name);
        const auto [known, inserted] = byLamps.emplace(state.outputs.main, name);
        EXPECT_EQ(known->second, name);
    }
    // Every state shows lamps of its own.
    EXPECT_EQ(byLamps.size(), std::size(kTable));
}

// Lamps that no aspect of the system shows have no name.
TEST(AspectNames, LampsOfNoAspectHaveNoName) {
    constexpr LampCode D = LampDark;
    constexpr LampCode S = LampSteady;
    const std::map<std::string, std::array<LampCode, 8>> cases = {
        {"strips without the lower yellow", {D, D, D, D, D, S, D, D}},
        {"strips that show no speed", {D, D, D, D, S, S, S, D}},
        {"two expected speeds at once", {LampSlow, LampFast, D, D, D, D, D, D}},
        {"white flashing fast", {D, D, D, LampFast, D, D, D, D}},
        {"caution and clear together", {S, S, D, D, D, D, D, D}},
    };
    for (const auto& [what, main] : cases) {
        SignalOutputs outputs;
        outputs.main = main;
        EXPECT_EQ(aspectName(outputs), "") << what;
    }
}

TEST(AspectMeaning, ComposedFromTheSelectors) {
    struct Case {
        const char* what;
        std::initializer_list<UserEvent> path;
        const char* meaning;
    };
    const Case cases[] = {
        {"dark", {}, "Nesvítící návěstidlo platí jako návěst Stůj"},
        {"stop", {toggle(c1)}, "Stůj"},
        {"calling-on at stop", {toggle(c1), toggle(c2)}, "Jeď opatrně podle rozhledových poměrů"},
        {"calling-on", {toggle(c2)}, "Jeď opatrně podle rozhledových poměrů"},
        {"shunting at stop", {toggle(c1), toggle(c7)}, "Posun dovolen, vlak jet nesmí"},
        {"caution", {toggle(c4)}, "Traťová rychlost; příští návěstidlo: Stůj"},
        {"40 and caution", {toggle(c4), pick(c3, 1)}, "Nejvýše 40 km/h; příští návěstidlo: Stůj"},
        {"100 and clear", {toggle(c5), pick(c3, 4)}, "Nejvýše 100 km/h; příští návěstidlo: volno"},
        {"80 expected", {pick(c6, 3)}, "Traťová rychlost; příští návěstidlo: 80 km/h"},
        {"60, 40 expected",
         {pick(c6, 1), pick(c3, 2)},
         "Nejvýše 60 km/h; příští návěstidlo: 40 km/h"},
        {"repeated 100 expected under 40",
         {pick(c6, 4), pick(c3, 1), toggle(c8)},
         "Nejvýše 40 km/h; příští návěstidlo: 100 km/h; příští návěstidlo je blíže, než je "
         "zábrzdná vzdálenost"},
        {"repeated caution",
         {toggle(c4), toggle(c8)},
         "Traťová rychlost; příští návěstidlo: Stůj; příští návěstidlo je blíže, než je "
         "zábrzdná vzdálenost"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aspectMeaning(reach(c.path)), c.meaning) << c.what;
    }
}

} // namespace
} // namespace lumitrak
