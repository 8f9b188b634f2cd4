// The line of signals: each main signal's aspect follows from the next one's as the rules of
// the chain say, every signal is a state of the table reached by the panel's own events, and
// a train run through each built-in scene shows the aspects and tells the news it should.
#include "chain_rule.h"
#include "line_rules.h"
#include "signal/aspect_names.h"
#include "signal/line.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "signal/line_view.h"
#include "signal/signal_outputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace lumitrak {
namespace {

using enum Setting;

using chain::expected;

std::string settingText(std::optional<Setting> setting) {
    return setting ? std::string(settingWord(*setting)) : std::string("(konec trati)");
}

TEST(LineChain, EachSignalFollowsTheNextOneAsTheRulesSay) {
    std::vector<std::optional<Setting>> nexts{std::nullopt};
    nexts.insert(nexts.end(), std::begin(kAllSettings), std::end(kAllSettings));
    for (Setting own : kAllSettings) {
        for (std::optional<Setting> next : nexts) {
            LineSetup setup{false, {{"A", own}}, std::nullopt};
            if (next) {
                setup.places.push_back({"B", *next});
            }
            const Line line(lineRules(), setup);
            const Panel& panel = line.signal(0).panel();
            const chain::Expected want = expected(own, next);
            SCOPED_TRACE(std::string(settingWord(own)) + " before " + settingText(next));
            EXPECT_EQ(aspectName(panel), want.aspect);
            EXPECT_EQ(lampsField(signalOutputs(panel)), want.lamps);
        }
    }
}

// Every line the address can write with up to five main signals, with and without the
// distant signal and with the train at every place in turn: the address reads back as
// written, and every panel is a state of the table, as its events form it, showing what
// the chain says.
TEST(LineChain, EveryAddressUpToFivePlacesFormsOnlyStatesOfTheTable) {
    const std::size_t settings = std::size(kAllSettings);
    std::size_t lines = 0;
    for (std::size_t count = 1; count <= 5; ++count) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < count; ++i) {
            combinations *= settings;
        }
        for (std::size_t combination = 0; combination < combinations; ++combination) {
            LineSetup setup;
            setup.distant = combination % 2 == 1;
            for (std::size_t i = 0, rest = combination; i < count; ++i, rest /= settings) {
                setup.places.push_back({"N" + std::to_string(i), kAllSettings[rest % settings]});
            }
            // No train, then before each signal and past the last, in turn over the lines.
            const std::size_t train = combination % (count + 2);
            if (train > 0) {
                setup.train = train - 1;
            }
            const std::string address = lineFragment(setup);
            const auto parsed = parseLineFragment(address);
            const auto* read = std::get_if<LineSetup>(&parsed);
            ASSERT_TRUE(read != nullptr) << address << ": " << std::get<std::string>(parsed);
            ASSERT_EQ(*read, setup) << address;
            const Line line(lineRules(), *read);
            ++lines;
            const auto inTable = [&](const Session& session, std::size_t state) {
                const Panel& panel = session.panel();
                const std::optional<std::size_t> row = lineRules().stateOf(selectorKey(panel));
                return row == state && signalOutputs(panel) == lineRules().outputs(state);
            };
            for (std::size_t i = 0; i < count; ++i) {
                const Panel& panel = line.signal(i).panel();
                const std::optional<Setting> next =
                    i + 1 < count ? std::optional(setup.places[i + 1].setting) : std::nullopt;
                ASSERT_TRUE(inTable(line.signal(i), line.state(i))) << address << " at " << i;
                ASSERT_EQ(aspectName(panel), expected(setup.places[i].setting, next).aspect)
                    << address << " at " << i;
            }
            ASSERT_EQ(line.distant() != nullptr, setup.distant) << address;
            if (setup.distant) {
                ASSERT_TRUE(inTable(*line.distant(), line.state(0))) << address;
                ASSERT_TRUE(line.distant()->panel().GroupBox2.visible) << address;
            }
            const bool signalAhead = setup.train && *setup.train < count;
            ASSERT_EQ(line.repeater() != nullptr, signalAhead) << address;
            if (signalAhead) {
                ASSERT_TRUE(inTable(*line.repeater(), line.state(*setup.train))) << address;
                ASSERT_TRUE(line.repeater()->panel().GroupBox3.visible) << address;
            }
        }
    }
    EXPECT_EQ(lines, 9u + 81u + 729u + 6561u + 59049u);
}

// The main signals' aspects along the line, as "L: Volno | S1: Volno".
std::string aspects(const LineView& view) {
    std::string text;
    for (const LineSignalView& signal : view.signals) {
        text += (text.empty() ? "" : " | ") + signal.name + ": " + signal.aspect;
    }
    return text;
}

// Who a piece of news is about, in order: "Pr L Návěstní opakovač" without the spaces' doubt.
std::vector<std::string> newsNames(const std::vector<LineNews>& news) {
    std::vector<std::string> names;
    for (const LineNews& item : news) {
        names.push_back(item.name);
    }
    return names;
}

const std::string kCab = "Návěstní opakovač";

struct Step {
    std::string aspects;           // after the step
    std::vector<std::string> news; // who the news names, in order
};

struct SceneRun {
    const char* scene;
    std::string start;
    std::vector<Step> steps; // one per move of the train; the move after the last is refused
};

TEST(LineScenes, ATrainRunsThroughEachScene) {
    const SceneRun runs[] = {
        {"vjezd-hlavni",
         "L: Volno | S1: Volno",
         {{"L: Stůj | S1: Volno", {"Pr", "L"}}, {"L: Stůj | S1: Stůj", {"S1"}}}},
        {"vjezd-odbocka-40",
         "L: Rychlost 40 km/h a výstraha | S3: Stůj",
         {{"L: Stůj | S3: Stůj", {"Pr", "L", kCab}}}},
        {"prujezd-odbocka-60",
         "L: Rychlost 60 km/h a očekávejte 60 km/h | S2: Rychlost 60 km/h a volno | 1: Volno",
         {{"L: Stůj | S2: Rychlost 60 km/h a volno | 1: Volno", {"Pr", "L"}},
          {"L: Stůj | S2: Stůj | 1: Volno", {"S2", kCab}},
          {"L: Stůj | S2: Stůj | 1: Stůj", {"1"}}}},
        {"oddily-vlak-vpredu",
         "1: Volno | 3: Výstraha | 5: Stůj",
         {{"1: Stůj | 3: Výstraha | 5: Stůj", {"1", kCab}},
          {"1: Stůj | 3: Stůj | 5: Stůj", {"3", kCab}}}},
        {"privolavaci", "L: Přivolávací návěst | S1: Stůj", {{"L: Stůj | S1: Stůj", {"L"}}}},
    };
    ASSERT_EQ(std::size(runs), lineScenes().size());
    for (const SceneRun& run : runs) {
        SCOPED_TRACE(run.scene);
        const LineScene* scene = findLineScene(run.scene);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->title.empty());
        Line line(lineRules(), scene->setup);
        LineView view = lineView(line);
        EXPECT_EQ(aspects(view), run.start);
        for (const Step& step : run.steps) {
            ASSERT_TRUE(line.moveTrain());
            const LineView after = lineView(line);
            EXPECT_EQ(aspects(after), step.aspects);
            const std::vector<LineNews> news = lineNewsBetween(view, after);
            EXPECT_EQ(newsNames(news), step.news);
            // A main signal's news is its aspect's name.
            for (const LineNews& item : news) {
                for (const LineSignalView& signal : after.signals) {
                    if (signal.name == item.name) {
                        EXPECT_EQ(item.text, signal.name + ": " + signal.aspect);
                    }
                }
            }
            // The distant signal shows what the first signal's panel gives it, and the cab
            // repeater what the panel of the signal ahead gives it.
            if (after.distant) {
                EXPECT_EQ(line.distant()->panel().p1, line.signal(0).panel().p1);
                EXPECT_EQ(line.distant()->panel().p2, line.signal(0).panel().p2);
            }
            if (after.repeater) {
                EXPECT_EQ(after.repeater->link,
                          lineRules().links().fragment(
                              {line.state(*after.train), SidePanel::Repeater, false}));
            }
            view = after;
        }
        // The train stands before a signal at "Stůj" or past the last one.
        const int version = line.version();
        EXPECT_FALSE(line.moveTrain());
        EXPECT_EQ(line.version(), version);
        EXPECT_EQ(lineView(line), view);
    }
}

TEST(LineTrain, PassesOnlyWhatLetsATrainPastAndLeavesItAtStop) {
    for (Setting ahead : kAllSettings) {
        SCOPED_TRACE(std::string(settingWord(ahead)));
        Line line(lineRules(), {false, {{"1", Clear}, {"2", ahead}, {"3", Clear}}, 1});
        const bool passes = ahead == CallingOn || ahead == Clear || ahead == Speed40 ||
                            ahead == Speed60 || ahead == Speed80 || ahead == Speed100;
        const LineSetup before = line.setup();
        EXPECT_EQ(line.moveTrain(), passes);
        if (passes) {
            EXPECT_EQ(line.train(), 2u);
            EXPECT_EQ(line.place(1).setting, Stop);
            // The signal behind the one just passed now announces its "Stůj".
            EXPECT_EQ(aspectName(line.signal(0).panel()), "Výstraha");
        } else {
            EXPECT_EQ(line.setup(), before);
        }
    }
    Line line(lineRules(), {false, {{"1", Clear}}, std::nullopt});
    EXPECT_EQ(trainDescription(lineView(line)), "");
    EXPECT_FALSE(line.moveTrain());
    EXPECT_FALSE(line.placeTrain(2));
    EXPECT_TRUE(line.placeTrain(0));
    EXPECT_NE(line.repeater(), nullptr);
    EXPECT_EQ(trainDescription(lineView(line)), "Vlak před návěstidlem 1");
    EXPECT_TRUE(line.moveTrain());
    EXPECT_EQ(line.repeater(), nullptr);
    EXPECT_EQ(trainDescription(lineView(line)), "Vlak za posledním návěstidlem 1");
    EXPECT_FALSE(line.placeTrain(1));
    EXPECT_TRUE(line.placeTrain(std::nullopt));
    EXPECT_EQ(line.repeater(), nullptr);
}

TEST(LineTrain, ASettingChangedFollowsDownTheChainAndIsNews) {
    Line line(lineRules(), {true, {{"L", Clear}, {"S1", Clear}, {"1", Clear}}, 0});
    const LineView before = lineView(line);
    EXPECT_FALSE(line.set(2, Clear));
    EXPECT_TRUE(line.set(1, Speed60));
    const LineView after = lineView(line);
    EXPECT_EQ(aspects(after),
              "L: Očekávejte rychlost 60 km/h | S1: Rychlost 60 km/h a volno | 1: Volno");
    // The cab repeater follows L; the distant signal shows the same for L's "Volno" as for
    // its "Očekávejte rychlost 60 km/h", so it is no news.
    EXPECT_EQ(newsNames(lineNewsBetween(before, after)),
              (std::vector<std::string>{"L", "S1", kCab}));
    EXPECT_EQ(after.address, "trat=Pr,L:volno,S1:60,1:volno&vlak=1");
}

// A tick moves only lamps that flash, and speaks nothing.
TEST(LineTicks, ATickChangesOnlyFlashingLampsAndIsNoNews) {
    Line line(lineRules(), {true, {{"L", Speed60}, {"S2", Speed40}, {"1", Stop}}, 0});
    LineView before = lineView(line);
    for (TimerId timer : {TimerId::Fa, TimerId::Sl, TimerId::Fa}) {
        const int version = line.version();
        line.tick(timer);
        const LineView after = lineView(line);
        EXPECT_TRUE(lineNewsBetween(before, after).empty());
        std::size_t changed = 0;
        const auto only = [&](const LineSignalView& a, const LineSignalView& b) {
            for (const ViewChange& change : changesBetween(&a.panel, b.panel)) {
                EXPECT_EQ(change.property, Property::Lit) << b.name << " " << change.part;
                ++changed;
            }
            for (std::size_t lamp = 0; lamp < b.panel.lamps.size(); ++lamp) {
                const LampCode look = b.panel.lamps[lamp].look;
                if (look == LampDark || look == LampSteady) {
                    EXPECT_EQ(a.panel.lamps[lamp].lit, b.panel.lamps[lamp].lit)
                        << b.name << " " << b.panel.lamps[lamp].lamp->id;
                }
            }
        };
        for (std::size_t i = 0; i < after.signals.size(); ++i) {
            only(before.signals[i], after.signals[i]);
        }
        only(*before.distant, *after.distant);
        only(*before.repeater, *after.repeater);
        EXPECT_GT(changed, 0u) << "the distant signal flashes fast, L slowly";
        EXPECT_NE(line.version(), version);
        before = after;
    }
}

// A signal formed anew after some ticks blinks in step with those formed before: every
// main signal's lamp that flashes at a rate is lit alike.
TEST(LineTicks, ASignalFormedLaterFlashesInStep) {
    for (const std::vector<TimerId>& ticks : {std::vector<TimerId>{TimerId::Sl},
                                              {TimerId::Fa, TimerId::Sl, TimerId::Fa},
                                              {TimerId::Sl, TimerId::Sl}}) {
        // 1 and 2 announce 40 km/h by a slow flash; 3 is steady until 4 clears at 80 km/h,
        // then flashes slowly too, and the distant signal flashes fast throughout.
        Line line(lineRules(),
                  {true, {{"1", Clear}, {"2", Speed40}, {"3", Speed40}, {"4", Clear}}, 0});
        for (TimerId timer : ticks) {
            line.tick(timer);
        }
        ASSERT_TRUE(line.set(3, Speed80));
        ASSERT_TRUE(line.set(0, Speed60)); // the distant signal's panel formed anew as well
        std::vector<bool> slow;
        for (std::size_t i = 0; i < 3; ++i) {
            const LineSignalView view = lineView(line).signals[i];
            for (const LampState& lamp : view.panel.lamps) {
                if (lamp.lamp->signal == SignalId::Main && lamp.look == LampSlow) {
                    slow.push_back(lamp.lit);
                }
            }
        }
        ASSERT_EQ(slow.size(), 3u);
        EXPECT_EQ(slow, std::vector<bool>(3, slow.front()));
        // After as many ticks of Sl as the line has had, a fresh panel's lamp is lit just when
        // that number is odd.
        const auto sl = std::count(ticks.begin(), ticks.end(), TimerId::Sl);
        EXPECT_EQ(slow.front(), sl % 2 == 1);
    }
}

// Each signal's view carries its own lamps as its panel shows them and no other signal's:
// the hidden side panels' lamps (and, for the distant signal and the cab repeater, the main
// signal's) stay dark, through ticks, on every built-in scene.
TEST(LineView, EachSignalCarriesItsOwnLampsAlone) {
    for (const LineScene& scene : lineScenes()) {
        Line line(lineRules(), scene.setup);
        for (TimerId timer : {TimerId::Fa, TimerId::Sl}) {
            line.tick(timer);
            const LineView view = lineView(line);
            const auto check = [&](const LineSignalView& signal, const Session& session,
                                   SignalId own) {
                SCOPED_TRACE(scene.name + " " + signal.name);
                const PanelView whole = session.view();
                for (std::size_t i = 0; i < signal.panel.lamps.size(); ++i) {
                    const LampState& lamp = signal.panel.lamps[i];
                    if (lamp.lamp->signal == own) {
                        EXPECT_EQ(lamp, whole.lamps[i]) << lamp.lamp->id;
                    } else {
                        EXPECT_TRUE(!lamp.lit && lamp.look == LampDark) << lamp.lamp->id;
                    }
                }
            };
            for (std::size_t i = 0; i < line.size(); ++i) {
                check(view.signals[i], line.signal(i), SignalId::Main);
            }
            if (view.distant) {
                check(*view.distant, *line.distant(), SignalId::Distant);
            }
            if (view.repeater) {
                check(*view.repeater, *line.repeater(), SignalId::Repeater);
            }
        }
    }
}

// Where the signals stand and how the track runs, for every built-in scene and for the lines
// that try the plan's corners: a turn at the last signal, a side-track signal cleared with no
// restriction, the train on the side track and past the last signal.
TEST(LineTrack, EachSignalStandsOnTheTrackItsRouteLeadsTo) {
    constexpr Track M = Track::Main;
    constexpr Track S = Track::Side;
    struct Case {
        std::string_view address;
        std::vector<LineStretch> stretches;
        std::optional<Track> train;
    };
    const Case cases[] = {
        {"vjezd-hlavni", {{M, M, "", true}, {M, M, "", true}}, M},
        {"vjezd-odbocka-40", {{M, S, "40 km/h", true}, {S, M, "", false}}, M},
        {"prujezd-odbocka-60",
         {{M, S, "60 km/h", true}, {S, M, "60 km/h", true}, {M, M, "", true}},
         M},
        {"oddily-vlak-vpredu", {{M, M, "", true}, {M, M, "", true}, {M, M, "", false}}, M},
        {"privolavaci", {{M, M, "", false}, {M, M, "", false}}, M},
        {"L:40,S3:stuj&vlak=2", {{M, S, "40 km/h", true}, {S, M, "", false}}, S},
        {"L:40,S3:volno,1:80&vlak=4",
         {{M, S, "40 km/h", true}, {S, M, "", true}, {M, S, "80 km/h", true}},
         S},
        {"L:posun,S1:100", {{M, M, "", false}, {M, S, "100 km/h", true}}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.address));
        const auto parsed = parseLineArgument(test.address);
        ASSERT_TRUE(std::holds_alternative<LineSetup>(parsed));
        const LineView view = lineView(Line(lineRules(), std::get<LineSetup>(parsed)));
        EXPECT_EQ(view.track.stretches, test.stretches);
        EXPECT_EQ(view.track.train, test.train);
    }
}

} // namespace
} // namespace lumitrak
