// The line's view as the page reads it: each signal's panel written as the panel's own JSON,
// and every setting offered with a title of its own.
#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "signal/line_view.h"
#include "signal/line_view_json.h"
#include "signal/panel_view.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lumitrak {
namespace {

// Each title has to be non-empty, differ from the others and stand in the JSON beside its
// setting's word; one scene's line is enough, as the settings offered are looked up for all of
// kAllSettings.
TEST(LineViewJson, EverySettingHasATitleOfItsOwnAndIsOffered) {
    const LineRules rules = LineRules::build();
    const Line line(rules, findLineScene("vjezd-odbocka-40")->setup);
    const std::string json = lineViewJson(lineView(line), line.setup());
    std::set<std::string_view> titles;
    for (Setting setting : kAllSettings) {
        const std::string_view title = settingTitle(setting);
        EXPECT_FALSE(title.empty()) << settingWord(setting);
        titles.insert(title);
        // The pair is matched as exact text, so key order and spacing count, and a title is
        // expected to appear unescaped.
        const std::string offered = "{\"word\":\"" + std::string(settingWord(setting)) +
                                    "\",\"title\":\"" + std::string(title) + "\"}";
        EXPECT_NE(json.find(offered), std::string::npos) << offered;
    }
    // The set drops repeats, so two settings sharing a title would leave it smaller than
    // kAllSettings.
    EXPECT_EQ(titles.size(), std::size(kAllSettings));
}

TEST(LineViewJson, EachSignalCarriesItsPanelAsThePanelWritesIt) {
    const LineRules rules = LineRules::build();
    for (const LineScene& scene : lineScenes()) {
        const Line line(rules, scene.setup);
        const LineView view = lineView(line);
        const std::string json = lineViewJson(view, line.setup());
        std::size_t at = 0;
        // The search resumes at `at`, just past the last match, so panels must come in the order
        // distant, main signals, repeater, and two signals with equal panels need two copies in
        // the text. The added brace closes the signal's own object, which makes the panel its last
        // key. A failed ASSERT leaves only this lambda, with `at` unmoved, and the remaining
        // signals are still looked for.
        auto expectNext = [&](const LineSignalView& signal) {
            const std::string panel = "\"panel\":" + panelViewJson(signal.panel) + "}";
            const std::size_t found = json.find(panel, at);
            ASSERT_NE(found, std::string::npos) << scene.name << " " << signal.name;
            at = found + panel.size();
        };
        if (view.distant) {
            expectNext(*view.distant);
        }
        for (const LineSignalView& signal : view.signals) {
            expectNext(signal);
        }
        if (view.repeater) {
            expectNext(*view.repeater);
        }
        // Searched from the start of the text, so the address may stand before or after the
        // signals.
        EXPECT_NE(json.find("\"address\":\"" + view.address + "\""), std::string::npos);
    }
}

TEST(LineViewJson, WritesTheTrackPlanAsThePageDrawsIt) {
    const LineRules rules = LineRules::build();
    const Line line(rules, findLineScene("vjezd-odbocka-40")->setup);
    const std::string json = lineViewJson(lineView(line), line.setup());
    // In this scene L shows 40 km/h and S3 is at "Stůj": the first stretch turns from main to side
    // with its speed and a route, the second has an empty speed and no route, and the train waits
    // on the main track before L. The literals join into one string, so the order of stretches and
    // keys is checked too.
    EXPECT_NE(json.find("\"track\":{\"stretches\":["
                        "{\"from\":\"main\",\"to\":\"side\",\"speed\":\"40 km/h\",\"route\":true},"
                        "{\"from\":\"side\",\"to\":\"main\",\"speed\":\"\",\"route\":false}],"
                        "\"train\":\"main\"}"),
              std::string::npos)
        << json;
}

} // namespace
} // namespace lumitrak
