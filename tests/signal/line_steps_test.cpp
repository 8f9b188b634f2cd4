// The projector's steps of a line: the train past one signal at each step through every
// built-in scene, with the aspects the chain gives, where the train is and the news; the
// stepper held at both ends, a step gone back to showing its line again, flashing in step;
// and the projector's list that names a line, read or refused with one sentence.
#include "line_rules.h"
#include "signal/aspect_names.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "signal/line_steps.h"
#include "signal/line_steps_json.h"
#include "signal/line_view.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace lumitrak {
namespace {

using enum Setting;

struct ExpectedStep {
    std::size_t train;
    std::vector<std::string> aspects; // the main signals', along the line
    std::string headline;
    std::string news;
};

struct ExpectedScene {
    const char* scene;
    std::vector<ExpectedStep> steps;
};

// Typed from the rule of the chain: a signal the train has passed is back at "Stůj", the one
// before a signal at "Stůj" shows caution, and the train stops before a signal that lets no
// train past.
const std::vector<ExpectedScene>& expectedScenes() {
    static const std::vector<ExpectedScene> scenes = {
        {"vjezd-hlavni",
         {{0,
           {"Volno", "Volno"},
           "Vlak před návěstidlem L",
           "Pr: svítí: Zelená. L: Volno. S1: Volno. Návěstní opakovač: svítí: Zelená"},
          {1, {"Stůj", "Volno"}, "Vlak před návěstidlem S1", "Pr: svítí: Žlutá. L: Stůj"},
          {2, {"Stůj", "Stůj"}, "Vlak za posledním návěstidlem S1", "S1: Stůj"}}},
        {"vjezd-odbocka-40",
         {{0,
           {"Rychlost 40 km/h a výstraha", "Stůj"},
           "Vlak před návěstidlem L",
           "Pr: bliká pomalu: Žlutá. L: Rychlost 40 km/h a výstraha. S3: Stůj. Návěstní "
           "opakovač: svítí: Žluté mezikruží"},
          {1,
           {"Stůj", "Stůj"},
           "Vlak stojí před návěstidlem S3, které mu jízdu nedovoluje",
           "Pr: svítí: Žlutá. L: Stůj. Návěstní opakovač: svítí: Červená"}}},
        {"prujezd-odbocka-60",
         {{0,
           {"Rychlost 60 km/h a očekávejte 60 km/h", "Rychlost 60 km/h a volno", "Volno"},
           "Vlak před návěstidlem L",
           "Pr: bliká rychle: Žlutá. L: Rychlost 60 km/h a očekávejte 60 km/h. S2: Rychlost 60 "
           "km/h a volno. 1: Volno. Návěstní opakovač: svítí: Žluté mezikruží"},
          {1,
           {"Stůj", "Rychlost 60 km/h a volno", "Volno"},
           "Vlak před návěstidlem S2",
           "Pr: svítí: Žlutá. L: Stůj"},
          {2,
           {"Stůj", "Stůj", "Volno"},
           "Vlak před návěstidlem 1",
           "S2: Stůj. Návěstní opakovač: svítí: Zelená"},
          {3, {"Stůj", "Stůj", "Stůj"}, "Vlak za posledním návěstidlem 1", "1: Stůj"}}},
        {"oddily-vlak-vpredu",
         {{0,
           {"Volno", "Výstraha", "Stůj"},
           "Vlak před návěstidlem 1",
           "1: Volno. 3: Výstraha. 5: Stůj. Návěstní opakovač: svítí: Zelená"},
          {1,
           {"Stůj", "Výstraha", "Stůj"},
           "Vlak před návěstidlem 3",
           "1: Stůj. Návěstní opakovač: svítí: Žlutá"},
          {2,
           {"Stůj", "Stůj", "Stůj"},
           "Vlak stojí před návěstidlem 5, které mu jízdu nedovoluje",
           "3: Stůj. Návěstní opakovač: svítí: Červená"}}},
        {"privolavaci",
         {{0,
           {"Přivolávací návěst", "Stůj"},
           "Vlak před návěstidlem L",
           "Pr: svítí: Žlutá. L: Přivolávací návěst. S1: Stůj. Návěstní opakovač: svítí: "
           "Červená"},
          {1,
           {"Stůj", "Stůj"},
           "Vlak stojí před návěstidlem S1, které mu jízdu nedovoluje",
           "L: Stůj"}}},
    };
    return scenes;
}

TEST(LineSteps, TheTrainThroughEveryBuiltInScene) {
    ASSERT_EQ(expectedScenes().size(), lineScenes().size());
    for (const ExpectedScene& want : expectedScenes()) {
        SCOPED_TRACE(want.scene);
        const LineScene* scene = findLineScene(want.scene);
        ASSERT_NE(scene, nullptr);
        const std::vector<LineStep> steps = lineSteps(lineRules(), scene->setup);
        ASSERT_EQ(steps.size(), want.steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            const LineStep& step = steps[i];
            const Line line(lineRules(), step.setup);
            std::vector<std::string> aspects;
            for (std::size_t place = 0; place < line.size(); ++place) {
                aspects.push_back(aspectName(line.signal(place).panel()));
            }
            EXPECT_EQ(line.train(), want.steps[i].train);
            EXPECT_EQ(aspects, want.steps[i].aspects);
            EXPECT_EQ(step.headline, want.steps[i].headline);
            EXPECT_EQ(step.news, want.steps[i].news);
            EXPECT_EQ(step.title, "Prezentace trati – " + std::to_string(i + 1) + "/" +
                                      std::to_string(steps.size()) + " – " + scene->title);
        }
    }
}

// A line of an address starts where its train stands, or before the first signal without
// one, and is called by its signals' names.
TEST(LineSteps, ALineOfAnAddressStartsWhereItsTrainStands) {
    const LineSetup setup{false, {{"A", Clear}, {"B", Speed40}, {"C", Clear}}, 1};
    const std::vector<LineStep> steps = lineSteps(lineRules(), setup);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.front().setup, setup);
    EXPECT_EQ(steps.back().setup.train, 3u);
    EXPECT_EQ(steps.back().title, "Prezentace trati – 3/3 – Trať A, B, C");
    LineSetup without = setup;
    without.train.reset();
    EXPECT_EQ(lineSteps(lineRules(), without).front().setup.train, 0u);
    EXPECT_EQ(lineSteps(lineRules(), without).size(), 4u);
}

// Stepped on and back, held at both ends: a step gone back to shows its own line again (the
// signals the train had passed cleared once more), its lamps flashing in step with a line
// that was ticked all along.
TEST(LineSteps, TheStepperGoesBothWaysHeldAtTheEnds) {
    const LineScene& scene = *findLineScene("vjezd-odbocka-40");
    LineStepper stepper(lineRules(), scene.setup);
    EXPECT_FALSE(stepper.go(-1));
    ASSERT_EQ(stepper.position(), 0u);
    stepper.tick(TimerId::Sl); // the distant signal flashes slowly: one tick turns it
    ASSERT_TRUE(stepper.go(+1));
    EXPECT_FALSE(stepper.go(+1));
    EXPECT_EQ(stepper.line().setup(), stepper.steps()[1].setup);
    ASSERT_TRUE(stepper.go(-5));
    EXPECT_EQ(stepper.position(), 0u);
    Line ticked(lineRules(), scene.setup);
    ticked.tick(TimerId::Sl);
    EXPECT_EQ(lineView(stepper.line()), lineView(ticked));
    EXPECT_NE(lineView(stepper.line()), lineView(Line(lineRules(), scene.setup)));
}

TEST(LineSteps, TheProjectorsListNamesALineOrIsRefused) {
    EXPECT_TRUE(namesProjectedLine("trat:vjezd-hlavni"));
    EXPECT_FALSE(namesProjectedLine("volno,stuj"));
    const struct {
        const char* list;
        LineSetup setup;
    } read[] = {
        {"trat:vjezd-odbocka-40", findLineScene("vjezd-odbocka-40")->setup},
        {"trat:Pr,L:60,S2:stuj&vlak=2", {true, {{"L", Speed60}, {"S2", Stop}}, 1}},
        {"trat:trat=A:volno", {false, {{"A", Clear}}, std::nullopt}},
    };
    for (const auto& each : read) {
        SCOPED_TRACE(each.list);
        const auto parsed = parseProjectedLine(each.list);
        ASSERT_TRUE(std::holds_alternative<LineSetup>(parsed));
        EXPECT_EQ(std::get<LineSetup>(parsed), each.setup);
    }
    const struct {
        const char* list;
        const char* sentence;
    } refused[] = {
        {"trat:nic", "Trať nelze promítnout, protože trať ani scénu „nic“ simulátor nezná."},
        {"trat:L:40,S3:zeleno",
         "Trať nelze promítnout, protože stav „zeleno“ návěstidla „S3“ simulátor nezná (zná "
         "stuj, volno, 40, 60, 80, 100, privolavaci, posun a tma)."},
        {"trat:A:volno&vlak=5",
         "Trať nelze promítnout, protože vlak „5“ nestojí před žádným návěstidlem trati "
         "(vlak=1 až 2)."},
        {"trat:",
         "Trať nelze promítnout, protože za slovem trat: nenásleduje žádná trať ani scéna."},
    };
    for (const auto& each : refused) {
        SCOPED_TRACE(each.list);
        const auto parsed = parseProjectedLine(each.list);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        EXPECT_EQ(std::get<std::string>(parsed), each.sentence);
        EXPECT_EQ(projectedLineJson(lineRules(), each.list),
                  std::string("{\"refused\":\"") + each.sentence + "\",\"steps\":[]}");
    }
}

// What the page reads: each step's address opens that step's line.
TEST(LineSteps, ThePageReadsEachStepsAddress) {
    const std::string json = projectedLineJson(lineRules(), "trat:vjezd-odbocka-40");
    for (const LineStep& step : lineSteps(lineRules(), findLineScene("vjezd-odbocka-40")->setup)) {
        EXPECT_NE(json.find("\"address\":\"" + lineFragment(step.setup) + "\",\"title\":\"" +
                            step.title + "\",\"headline\":\"" + step.headline + "\""),
                  std::string::npos)
            << json;
    }
    EXPECT_EQ(json.rfind("{\"refused\":\"\",\"steps\":[{", 0), 0u) << json;
}

} // namespace
} // namespace lumitrak
