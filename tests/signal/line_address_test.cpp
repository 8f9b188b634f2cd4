// The address of a line: what it may write reads back as the same line, a scene's name
// stands for its list, and whatever else is refused with one Czech sentence that names what
// is wrong, the line shown left as it was.
#include "line_rules.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace lumitrak {
namespace {

using enum Setting;

// Rows are checked in both directions: the address must parse to the setup, and the setup must be
// written back in one settled form, without the '#', with trat before vlak and with a scene's name
// replaced by its list.
TEST(LineAddress, ReadsWhatATeacherWrites) {
    const struct {
        const char* address;
        // Holds whether the distant signal Pr stands at the start, the main signals with their
        // settings, and the train's place. The address counts places from 1 and the setup from 0,
        // so vlak=3 on a line of two signals is place 2, past the last one. Without a train the
        // place is nullopt and no vlak is written.
        LineSetup setup;
        const char* written; // as lineFragment writes the line back
    } cases[] = {
        {"#trat=Pr,L:40,S3:stuj&vlak=1",
         {true, {{"L", Speed40}, {"S3", Stop}}, 0},
         "trat=Pr,L:40,S3:stuj&vlak=1"},
        {"vlak=3&trat=1:volno,3:100",
         {false, {{"1", Clear}, {"3", Speed100}}, 2},
         "trat=1:volno,3:100&vlak=3"},
        {"trat=a:60,B2:80,c:privolavaci,D:posun,e:tma",
         {false,
          {{"a", Speed60}, {"B2", Speed80}, {"c", CallingOn}, {"D", Shunting}, {"e", Dark}},
          std::nullopt},
         "trat=a:60,B2:80,c:privolavaci,D:posun,e:tma"},
        {"trat=vjezd-odbocka-40",
         {true, {{"L", Speed40}, {"S3", Stop}}, 0},
         "trat=Pr,L:40,S3:stuj&vlak=1"},
        // The train given in the address where the scene has its own.
        {"trat=vjezd-odbocka-40&vlak=3",
         {true, {{"L", Speed40}, {"S3", Stop}}, 2},
         "trat=Pr,L:40,S3:stuj&vlak=3"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseLineFragment(c.address);
        const auto* setup = std::get_if<LineSetup>(&parsed);
        // The streamed message is evaluated just when the assertion fails, which is when the
        // variant holds the sentence; with a LineSetup inside, std::get would throw.
        ASSERT_NE(setup, nullptr) << c.address << ": " << std::get<std::string>(parsed);
        EXPECT_EQ(*setup, c.setup) << c.address;
        EXPECT_EQ(lineFragment(*setup), c.written) << c.address;
    }
    // Each setting has a word of its own that reads back as it, and a title of its own.
    std::set<std::string> titles;
    for (Setting setting : kAllSettings) {
        EXPECT_EQ(settingOfWord(settingWord(setting)), setting) << settingWord(setting);
        // insert reports false for a title already in the set, so a shared title fails at the
        // later of the two settings.
        EXPECT_TRUE(titles.insert(settingTitle(setting)).second) << settingTitle(setting);
    }
    // Every scene opens under its own name as its address written out does.
    for (const LineScene& scene : lineScenes()) {
        const auto byName = parseLineFragment("trat=" + scene.name);
        const auto written = parseLineFragment(lineFragment(scene.setup));
        // Two refusals with the same sentence would also compare equal, so the result must first
        // be shown to hold a line.
        ASSERT_TRUE(std::holds_alternative<LineSetup>(byName)) << scene.name;
        EXPECT_EQ(byName, written) << scene.name;
        EXPECT_EQ(std::get<LineSetup>(byName), scene.setup) << scene.name;
    }
}

// Rows go through the parser alone and then through openLineAddress on a line built afresh, so no
// row depends on what an earlier one left behind.
TEST(LineAddress, RefusesWhatNamesNoLineWithOneSentenceAndChangesNothing) {
    // The expected text is a part of the sentence, so rows may quote a whole clause or just the
    // words that repeat the bad input. The train may stand at 1 up to the number of main signals
    // plus one, hence 1 to 2 for a single signal. The 20-digit train is 2^64 + 1, which would wrap
    // to the valid 1 in unchecked 64-bit arithmetic.
    const struct {
        std::string address;
        std::string named; // what the sentence must name
    } cases[] = {
        {"", "není odkaz na trať"},
        {"trat=", "není odkaz na trať"},
        {"navest=volno", "není odkaz na trať"},
        {"trat=L:volno&", "není odkaz na trať"},
        {"trat=L:volno&trat=S:volno", "není odkaz na trať"},
        {"trat=L:volno&vlak=1&vlak=1", "není odkaz na trať"},
        {"trat=L:volno&rychlost=40", "není odkaz na trať"},
        {"vlak=1", "není odkaz na trať"},
        {"trat=L:zelena", "stav „zelena“ návěstidla „L“ simulátor nezná"},
        {"trat=L:Volno", "stav „Volno“ návěstidla „L“"},
        {"trat=L:", "stav „“ návěstidla „L“"},
        {"trat=L", "trať ani scénu „L“ simulátor nezná"},
        {"trat=vjezd", "trať ani scénu „vjezd“"},
        {"trat=L:volno,S1", "u návěstidla „S1“ chybí stav"},
        {"trat=Pr", "na trati není žádné hlavní návěstidlo"},
        {"trat=Pr,", "název návěstidla „“"},
        {"trat=L:volno,,S1:stuj", "název návěstidla „“"},
        {"trat=:volno", "název návěstidla „“"},
        {"trat=Ř:volno", "název návěstidla „Ř“"},
        {"trat=L-1:volno", "název návěstidla „L-1“"},
        {"trat=ABCDEFG:volno", "název návěstidla „ABCDEFG“"},
        {"trat=Pr:volno", "předvěst Pr může stát jen na začátku"},
        {"trat=L:volno,Pr,S1:stuj", "předvěst Pr"},
        {"trat=Pr,Pr,L:volno", "předvěst Pr"},
        {"trat=L:volno,L:stuj", "návěstidlo „L“ je na trati dvakrát"},
        {"trat=1:volno,2:volno,3:volno,4:volno,5:volno,6:volno,7:volno,8:volno,9:volno,"
         "10:volno,11:volno,12:volno,13:volno",
         "víc než 12 hlavních návěstidel"},
        {"trat=L:volno&vlak=0", "vlak „0“ nestojí před žádným návěstidlem trati (vlak=1 až 2)"},
        {"trat=L:volno&vlak=3", "vlak „3“"},
        {"trat=L:volno&vlak=", "vlak „“"},
        {"trat=L:volno&vlak=+1", "vlak „+1“"},
        {"trat=L:volno&vlak=1x", "vlak „1x“"},
        {"trat=L:volno&vlak=18446744073709551617", "vlak „18446744073709551617“"},
        {"trat=vjezd-hlavni&vlak=4", "vlak „4“"},
    };
    const LineSetup shown{true, {{"L", Speed40}, {"S3", Stop}}, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto parsed = parseLineFragment(c.address);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
        Line line(lineRules(), shown);
        // The tick comes before the version and setup are noted, so whatever it changes is not
        // counted against the refused opening.
        line.tick(TimerId::Sl);
        const int version = line.version();
        const LineSetup before = line.setup();
        const std::optional<std::string> refused = openLineAddress(line, c.address);
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find(c.named), std::string::npos) << *refused;
        EXPECT_TRUE(refused->starts_with("Trať nelze otevřít, protože ")) << *refused;
        EXPECT_TRUE(refused->ends_with(", a zůstává, jak byla.")) << *refused;
        EXPECT_EQ(refused->find('\n'), std::string::npos);
        EXPECT_EQ(line.setup(), before);
        // Equal setups alone would not reveal a line rebuilt with the same content; the version,
        // which rises when a line is opened, would.
        EXPECT_EQ(line.version(), version);
    }
}

// The line shown at first has one signal, no distant signal and no train, so the scene opened over
// it differs in its signals and brings a distant signal that was not there before.
TEST(LineAddress, OpeningALineReplacesTheOneShown) {
    Line line(lineRules(), {false, {{"1", Stop}}, std::nullopt});
    const int version = line.version();
    EXPECT_EQ(openLineAddress(line, "#trat=privolavaci"), std::nullopt);
    EXPECT_EQ(line.setup(), findLineScene("privolavaci")->setup);
    EXPECT_GT(line.version(), version);
    EXPECT_NE(line.distant(), nullptr);
}

// What --trat takes: a whole link as a teacher sends it, the fragment with or without its
// '#', or its list alone; a link to something else, or a bad line in a link, is refused
// for what it is.
TEST(LineAddress, AnArgumentMayBeAWholeLinkAFragmentOrItsList) {
    // The train is at place 1 because the arguments below say vlak=2. The last of them also has a
    // query before the '#' and vlak ahead of trat, neither of which may change the result.
    const LineSetup wanted{false, {{"L", Speed40}, {"S3", Stop}}, 1};
    for (const std::string_view argument :
         {"L:40,S3:stuj&vlak=2", "trat=L:40,S3:stuj&vlak=2", "#trat=L:40,S3:stuj&vlak=2",
          "https://www.lumitrak.example/simulator/#trat=L:40,S3:stuj&vlak=2",
          "https://www.lumitrak.example/simulator/?a=b#vlak=2&trat=L:40,S3:stuj"}) {
        // Comparing whole variants lets a refusal fail the test without an exception. The extra
        // parentheses keep the macro from splitting its arguments at the comma between the
        // template parameters.
        EXPECT_EQ(parseLineArgument(argument), (std::variant<LineSetup, std::string>(wanted)))
            << argument;
    }
    EXPECT_EQ(parseLineArgument("https://www.lumitrak.example/simulator/#trat=privolavaci"),
              (std::variant<LineSetup, std::string>(findLineScene("privolavaci")->setup)));
    // A bare list is accepted as the whole argument but not after the '#' of a link, where trat=
    // is required. In the last row just the leading '#' is dropped; the second one stays in the
    // text and becomes part of the unknown setting word.
    const struct {
        std::string_view argument;
        std::string_view named;
    } refused[] = {
        {"https://www.lumitrak.example/simulator/#navest=volno", "není odkaz na trať"},
        {"https://www.lumitrak.example/simulator/#", "není odkaz na trať"},
        {"https://www.lumitrak.example/simulator/#L:volno", "není odkaz na trať"},
        {"https://www.lumitrak.example/simulator/#trat=L:zelena", "stav „zelena“"},
        {"https://www.lumitrak.example/simulator/#trat=L:volno&vlak=3", "vlak „3“"},
        {"#trat=L:volno#S1:stuj", "stav „volno#S1:stuj“"},
    };
    for (const auto& c : refused) {
        const auto parsed = parseLineArgument(c.argument);
        const auto* reason = std::get_if<std::string>(&parsed);
        ASSERT_NE(reason, nullptr) << c.argument;
        // The reason is searched for the expected part, since parseLineArgument hands back the
        // refusal itself and opens no line.
        EXPECT_NE(reason->find(c.named), std::string::npos) << c.argument << ": " << *reason;
    }
}

} // namespace
} // namespace lumitrak
