// The class report over made-up result sheets: each learner's score, the shares for each kind
// and aspect, the pairs confused most, and broken files named and left out while the others
// are still read.
#include "learn/class_report.h"
#include "learn/class_report_text.h"
#include "learn/exam.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace lumitrak::learn {
namespace {

// Built on the first call and kept for the whole run, so the indices the tests pass around keep
// meaning the same aspects in a sheet, in a report and in the expected values.
const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// Walks the catalog in order and gives the index of the first aspect with this name. A missing
// name records a failure without stopping the test, which then goes on with aspect 0, so later
// mismatches may only follow from that first message.
std::size_t named(const std::string& name) {
    for (std::size_t i = 0; i < catalog().size(); ++i) {
        if (catalog()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no aspect " << name;
    return 0;
}

// A CSV field as resultCsv writes it.
std::string field(const std::string& text) {
    // Only a comma, a quote or a line feed calls for quotes; other text goes out bare.
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the field is doubled: a"b is written as "a""b". Both branches are strings
        // because a char and a string have no common type here.
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// One answer on a sheet: a question about ASPECT, answered with what a question about GIVEN
// would have had right.
struct Answer {
    // The two indices point into the catalog; kind and reverse go unchanged to the prompt and to
    // both answers, so that a row's three texts belong to the same question.
    Kind kind;
    bool reverse;
    std::size_t aspect;
    std::size_t given;
};

// Writes the header and then one row for each answer, numbered from 1.
std::string sheet(const std::vector<Answer>& answers) {
    std::string csv = "number,kind,prompt,given,answer,right\n";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const Answer& a = answers[i];
        const Aspect& right = catalog()[a.aspect];
        const std::string& given = answerText(catalog()[a.given], a.kind, a.reverse);
        const std::string& answer = answerText(right, a.kind, a.reverse);
        // The point is worked out from the two texts, not from the indices: a given aspect that
        // shares its answer text with the right one earns the 1.
        csv += std::to_string(i + 1) + "," + kindWord(a.kind) + "," +
               field(questionPrompt(right, a.kind, a.reverse)) + "," + field(given) + "," +
               field(answer) + "," + (given == answer ? "1" : "0") + "\n";
    }
    return csv;
}

TEST(ClassReport, ScoresSharesAndConfusionsOfAFewSheetsWithOneBroken) {
    const std::size_t clear = named("Volno");
    const std::size_t stop = named("Stůj");
    const std::size_t caution = named("Výstraha");
    // A side question whose reading many aspects share: it counts for no aspect.
    const Answer side{Kind::Side, false, stop, stop};
    // Gathers the names of the aspects with the same distant reading as Stůj. Unless there are at
    // least two, the side question would point to one aspect, and the untraced count of 1 expected
    // further down would have no ground.
    std::set<std::string> sharing;
    for (const Aspect& aspect : catalog().aspects()) {
        if (aspect.distant == catalog()[stop].distant) {
            sharing.insert(aspect.name);
        }
    }
    ASSERT_GT(sharing.size(), 1u);

    // Anna has one wrong answer of four, the meaning; Bedřich has the name, the meaning and the
    // last build wrong, so two right of five. The broken file stands between them, which shows
    // that reading goes on after a refusal.
    const std::vector<ResultFile> files = {
        {"trida/anna.csv", sheet({{Kind::Name, false, clear, clear},
                                  {Kind::Meaning, false, clear, stop},
                                  {Kind::Build, false, stop, stop},
                                  side})},
        {"rozbity.csv", "cislo,otazka\n1,2\n"},
        {"bedrich.csv", sheet({{Kind::Name, false, clear, stop},
                               {Kind::Meaning, false, clear, stop},
                               {Kind::Build, false, stop, stop},
                               {Kind::Name, true, stop, stop},
                               {Kind::Build, false, caution, clear}})},
    };
    const ClassReport report = classReport(catalog(), files);

    // An assertion that ends the test, since the lines below index both learners. The name is the
    // file's, without folder or ending: trida/anna.csv gives anna.
    ASSERT_EQ(report.learners.size(), 2u);
    EXPECT_EQ(report.learners[0].learner, "anna");
    EXPECT_EQ((std::pair{report.learners[0].right, report.learners[0].questions}),
              (std::pair{3, 4}));
    EXPECT_EQ(report.learners[1].learner, "bedrich");
    EXPECT_EQ((std::pair{report.learners[1].right, report.learners[1].questions}),
              (std::pair{2, 5}));

    // Kind, right, asked and percent over both sheets. Names: Anna's one right, Bedřich's one
    // wrong and one right in reverse, so 2 of 3, rounded down to 66. Sequence was not asked and
    // has no row.
    const std::vector<std::tuple<Kind, int, int, int>> kinds = {{Kind::Name, 2, 3, 66},
                                                                {Kind::Meaning, 0, 2, 0},
                                                                {Kind::Build, 2, 3, 66},
                                                                {Kind::Side, 1, 1, 100}};
    ASSERT_EQ(report.kinds.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& [kind, right, asked, share] = kinds[i];
        EXPECT_EQ(report.kinds[i].kind, kind);
        EXPECT_EQ(report.kinds[i].share.right, right) << kindWord(kind);
        EXPECT_EQ(report.kinds[i].share.asked, asked) << kindWord(kind);
        EXPECT_EQ(percent(report.kinds[i].share), share) << kindWord(kind);
    }

    // Clear: named right once, wrong once, its meaning wrong twice; stop: right three times.
    std::map<std::size_t, std::pair<int, int>> aspects;
    // Keyed by aspect, so the order in which the report lists its aspects does not matter here.
    for (const AspectShare& a : report.aspects) {
        aspects[a.aspect] = {a.share.right, a.share.asked};
    }
    EXPECT_EQ(aspects, (std::map<std::size_t, std::pair<int, int>>{
                           {clear, {1, 4}}, {stop, {3, 3}}, {caution, {0, 1}}}));
    // The one untraced question is Anna's side question. With the 4, 3 and 1 traced above it makes
    // up all nine questions of the two sheets.
    EXPECT_EQ(report.untraced, 1);

    // Four answers are wrong, but both learners took the meaning of Volno for that of Stůj, so
    // these fall into one pair counted twice, and that pair must come first.
    ASSERT_EQ(report.confusions.size(), 3u);
    EXPECT_EQ(report.confusions[0].kind, Kind::Meaning);
    EXPECT_EQ(report.confusions[0].answer, catalog()[clear].meaning);
    EXPECT_EQ(report.confusions[0].takenFor, catalog()[stop].meaning);
    EXPECT_EQ(report.confusions[0].times, 2);
    // The other two pairs occur once each. They are compared as a set, which leaves the order
    // between equals open.
    std::set<std::pair<std::string, std::string>> once;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(report.confusions[i].times, 1);
        once.insert({report.confusions[i].answer, report.confusions[i].takenFor});
    }
    // Confusions hold texts, not indices: names for a name question, the description of the lamps
    // for a build question.
    EXPECT_EQ(once, (std::set<std::pair<std::string, std::string>>{
                        {"Volno", "Stůj"}, {catalog()[caution].lamps, catalog()[clear].lamps}}));

    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].name, "rozbity.csv");
    // Only a piece of the reason is looked for, so the words around it may change.
    EXPECT_NE(report.refused[0].reason.find("nezačíná hlavičkou"), std::string::npos);

    // The page reads the same report as JSON.
    const auto json = nlohmann::json::parse(classReportJson(catalog(), report));
    // Learner 1 is Bedřich: 2 of 5 is 40 %.
    EXPECT_EQ(json["learners"][1]["percent"], 40);
    EXPECT_EQ(json["confusions"][0]["times"], 2);
    // In the JSON a refused file is one ready sentence: its name, the reason and a fixed ending.
    EXPECT_EQ(json["refused"][0],
              "rozbity.csv: " + report.refused[0].reason + ", a proto je vynechán");
}

// A whole exam as the program saves it is read back with its score, every question counted
// once for its kind and, where it can be traced, for its aspect.
TEST(ClassReport, ReadsAnExamAsTheProgramSavesIt) {
    Exam exam(catalog(), {11, 50, 80});
    for (int i = 0; i < 50; ++i) {
        const Question& q = exam.current();
        // Every third question is answered right on purpose. A build answered with aspect 0 can
        // also be right by chance, when that is the aspect asked, so the report is compared with
        // exam.score() and not with a fixed 17.
        if (q.kind == Kind::Build) {
            exam.answer({std::nullopt, catalog()[i % 3 == 0 ? q.aspect : 0].outputs});
        } else {
            // One option further is wrong; the remainder brings the last option round to the
            // first.
            exam.answer({i % 3 == 0 ? q.answer : (q.answer + 1) % kOptionCount, std::nullopt});
        }
    }
    const ClassReport report = classReport(catalog(), {{"zkouska.csv", exam.resultCsv()}});
    // The message is put together only when the assertion fails, so refused[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(report.refused.empty()) << report.refused[0].reason;
    ASSERT_EQ(report.learners.size(), 1u);
    EXPECT_EQ(report.learners[0].right, exam.score());
    EXPECT_EQ(report.learners[0].questions, 50);
    int byKind = 0;
    for (const KindShare& kind : report.kinds) {
        byKind += kind.share.asked;
    }
    // Starts from the untraced questions, so that the sum with the traced ones must come to the
    // full 50.
    int byAspect = report.untraced;
    for (const AspectShare& aspect : report.aspects) {
        byAspect += aspect.share.asked;
        // Every traced question is one the exam asked about that aspect, or one named alike.
        bool asked = false;
        // Compared by name because a sheet carries texts and no indices.
        for (const Question& q : exam.questions()) {
            asked = asked || catalog()[q.aspect].name == catalog()[aspect.aspect].name;
        }
        EXPECT_TRUE(asked) << catalog()[aspect.aspect].name;
    }
    EXPECT_EQ(byKind, 50);
    EXPECT_EQ(byAspect, 50);
}

TEST(ClassReport, AFileThatIsNoResultSheetIsNamedWithItsReasonAndLeftOut) {
    const std::string good = sheet({{Kind::Name, false, named("Volno"), named("Volno")}});
    const std::string header = "number,kind,prompt,given,answer,right\n";
    // The row alone, "1,name,..." with its line end, from which the cases below cut their broken
    // ones.
    const std::string row = good.substr(header.size());
    // substr(1) drops the number, so that "2" can take its place; substr(6) drops "1,name" for an
    // unknown kind; cutting two characters off the good sheet removes the final "1" and its line
    // end, so another point can be put there. The last case is over the limit by the length of the
    // header.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"prazdny.csv", "", "je prázdný"},
        {"jen-hlavicka.csv", header, "neobsahuje žádnou odpověď"},
        {"jiny.csv", "number,kind,lamps,prompt,options,answer\n", "nezačíná hlavičkou"},
        {"obrazek.png", "\x89PNG\r\n\x1a\n", "nezačíná hlavičkou"},
        {"uvozovky.csv", header + "1,name,\"Kterou", "neuzavřené uvozovky"},
        {"kratky.csv", header + "1,name,x\n", "na řádku 2 není šest polí, ale 3"},
        {"cislo.csv", header + "2" + row.substr(1), "na řádku 2 je číslo otázky „2“ místo 1"},
        {"druh.csv", header + "1,nazev" + row.substr(6), "neznámý druh otázky „nazev“"},
        {"bod.csv", good.substr(0, good.size() - 2) + "0\n", "nesouhlasí bod s odpovědí"},
        {"bod2.csv", good.substr(0, good.size() - 2) + "ano\n", "ve sloupci right „ano“"},
        {"cizi.csv", header + "1,name,Kolik je hodin?,Volno,Volno,1\n",
         "na řádku 2 není otázka o žádné návěsti"},
        {"velky.csv", header + std::string(kLargestResultFile, 'x'), "je větší než 1 MB"},
    };
    for (const auto& c : cases) {
        // The good sheet goes in beside each bad one: the refusal must name the bad file and leave
        // the good one's learner and point as they were.
        const ClassReport report = classReport(catalog(), {{"dobry.csv", good}, {c.name, c.text}});
        ASSERT_EQ(report.refused.size(), 1u) << c.name;
        EXPECT_EQ(report.refused[0].name, c.name);
        EXPECT_NE(report.refused[0].reason.find(c.reason), std::string::npos)
            << c.name << ": " << report.refused[0].reason;
        ASSERT_EQ(report.learners.size(), 1u) << c.name;
        EXPECT_EQ(report.learners[0].learner, "dobry");
        EXPECT_EQ(report.learners[0].right, 1);
    }
    // Saved on another system: a byte-order mark and "\r\n" line ends are still a sheet.
    std::string windows = "\xEF\xBB\xBF";
    for (const char c : good) {
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    // Checks only that nothing is refused; had the mark stayed before the header or a "\r" in the
    // last field, the sheet would not match.
    EXPECT_TRUE(classReport(catalog(), {{"windows.csv", windows}}).refused.empty());
}

} // namespace
} // namespace lumitrak::learn
