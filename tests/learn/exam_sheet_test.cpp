// The exam's settings read one way for every front end, the percentage rounded one way, and
// the result sheet's words, which every front end shows as they are.
#include "learn/exam_settings.h"
#include "learn/exam_sheet.h"
#include "learn/percent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lumitrak::learn {
namespace {

// One catalog for all the tests, built at the first call; it outlives the exams made from it.
const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// An exam of SETTINGS whose first RIGHT questions are answered right, the others wrong.
Exam answered(const ExamSettings& settings, int right) {
    Exam exam(catalog(), settings);
    // Runs until the exam says it is finished, so the number of questions comes from the settings
    // alone. If right is not below that number, all the answers are right.
    for (int i = 0; !exam.finished(); ++i) {
        const Question& q = exam.current();
        const bool answerRight = i < right;
        if (q.hasOptions()) {
            // An answer fills one of two places: the option chosen, or the outputs formed for a
            // question without options. The wrong option is the next one, with the last wrapping
            // to the first.
            exam.answer({answerRight ? q.answer : (q.answer + 1) % kOptionCount, std::nullopt});
        } else {
            // Every aspect but the asked one shows other lamps, so formed it is wrong.
            const Aspect& other = catalog()[(q.aspect + 1) % catalog().size()];
            exam.answer({std::nullopt, (answerRight ? catalog()[q.aspect] : other).outputs});
        }
    }
    return exam;
}

TEST(Percent, IsRoundedDownAtEveryEdge) {
    struct Case {
        int right;
        int asked;
        int percent;
    };
    // Nothing asked gives 0 instead of a division by zero. Halves go down too: 1 of 8 is 12.5 and
    // gives 12, 159 of 200 is 79.5 and gives 79, so a mark of 80 is not reached by rounding.
    for (const Case c :
         {Case{0, 0, 0}, Case{0, 5, 0}, Case{1, 200, 0}, Case{1, 3, 33}, Case{2, 3, 66},
          Case{1, 8, 12}, Case{5, 8, 62}, Case{3, 4, 75}, Case{159, 200, 79}, Case{160, 200, 80},
          Case{199, 200, 99}, Case{200, 200, 100}}) {
        EXPECT_EQ(percent(Share{c.right, c.asked}), c.percent) << c.right << " of " << c.asked;
    }
    struct Predicted {
        double share;
        int percent;
    };
    // The same rule for a share held as a double. 0.29 times 100 comes out slightly below 29 in
    // binary, and cutting that off plainly would give 28, yet 29 is expected, while 0.999 must
    // still stay at 99. Shares outside 0 to 1 are held to 0 and 100.
    for (const Predicted c :
         {Predicted{0.29, 29}, Predicted{0.57, 57}, Predicted{0.999, 99}, Predicted{0.125, 12},
          Predicted{1.0, 100}, Predicted{-0.2, 0}, Predicted{1.5, 100}}) {
        EXPECT_EQ(percent(c.share), c.percent) << c.share;
    }
    EXPECT_EQ(settingPercent(0.88), 88);
    EXPECT_EQ(settingPercent(0.97), 97);
}

// The percentage shown reaches the pass mark exactly when the exam is passed: no sheet says
// "80 %" of an exam failed at 80 %, nor "100 %" of one with an answer wrong.
TEST(Percent, ReachesThePassMarkExactlyWhenPassed) {
    // Tries each number of right answers for each size of exam up to 200, at marks that divide
    // evenly and marks that do not.
    for (int questions = 1; questions <= 200; ++questions) {
        for (const int pass : {1, 33, 50, 63, 67, 80, 99, 100}) {
            const ExamSettings settings{1, questions, pass};
            for (int right = 0; right <= questions; ++right) {
                // Holds because the mark is a whole percent and the share is rounded down. At 63 %
                // of 8 questions 5.04 points are needed, so 6; 5 of 8 is 62.5 %, and rounding it
                // up to 63 would show the mark reached by a failed exam.
                ASSERT_EQ(percent(Share{right, questions}) >= pass, right >= pointsToPass(settings))
                    << right << " of " << questions << " at " << pass << " %";
            }
            // The closest case is 199 of 200, 99.5 %, which must show 99.
            ASSERT_LT(percent(Share{questions - 1, questions}), 100) << questions;
        }
    }
}

TEST(ExamSheet, SaysTheScoreThePassMarkAndEachAnswer) {
    struct Case {
        ExamSettings settings;
        int right;
        const char* summary;
    };
    // Settings are seed, questions and pass mark. The first four cases come in pairs on the two
    // sides of a mark: 5 of 8 shows 62 %, which fails at 63 and passes at 62, and 2 of 3 shows 66
    // %, which fails at 67 and passes at 66.
    for (const Case& c : {
             Case{{7, 8, 63}, 5, "5 z 8 bodů (62 %), ke složení je třeba 63 %: zkouška nesložena."},
             Case{{7, 8, 62}, 5, "5 z 8 bodů (62 %), ke složení je třeba 62 %: zkouška složena."},
             Case{{9, 3, 67}, 2, "2 z 3 bodů (66 %), ke složení je třeba 67 %: zkouška nesložena."},
             Case{{9, 3, 66}, 2, "2 z 3 bodů (66 %), ke složení je třeba 66 %: zkouška složena."},
             Case{{42, 4, 80}, 4, "4 z 4 bodů (100 %), ke složení je třeba 80 %: zkouška složena."},
         }) {
        const Exam exam = answered(c.settings, c.right);
        // Makes sure the helper scored what was asked of it, because the points expected in the
        // rows below are taken from c.right.
        ASSERT_EQ(exam.score(), c.right);
        const ExamSheet sheet = examSheet(catalog(), exam);
        EXPECT_EQ(sheet.summary, c.summary);
        EXPECT_EQ(sheet.passed, exam.passed());
        EXPECT_EQ(sheet.title, "Výsledek zkoušky číslo " + std::to_string(c.settings.seed));
        ASSERT_EQ(sheet.rows.size(), exam.questions().size());
        for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
            const Question& q = exam.questions()[i];
            const ExamSheetRow& row = sheet.rows[i];
            // The cells are, in order, the number from 1, the question, the answer given, the
            // right answer and the point. The texts must be those of the exam's own verdicts.
            EXPECT_EQ(row.cells[0], std::to_string(i + 1));
            EXPECT_EQ(row.cells[1], examQuestionText(catalog(), q));
            EXPECT_EQ(row.cells[2], exam.verdicts()[i].given);
            EXPECT_EQ(row.cells[3], exam.verdicts()[i].rightAnswer);
            // The first c.right questions were answered right, so the position alone tells the
            // point; the cell and the row's flag must agree on it.
            EXPECT_EQ(row.cells[4], static_cast<int>(i) < c.right ? "1" : "0");
            EXPECT_EQ(row.right, static_cast<int>(i) < c.right);
        }
    }
}

// A question that shows a signal reads it by its lamps, as the paper exam does; the others
// are their prompt alone.
TEST(ExamSheet, ReadsTheSignalShownByItsLamps) {
    // Counts the questions with a signal, so that the test cannot pass without having met one.
    int shown = 0;
    for (const Question& q : examQuestions(catalog(), {3, 24, 80})) {
        const std::string text = examQuestionText(catalog(), q);
        if (q.shown) {
            ++shown;
            // The aspect is looked up from the signal shown and not taken from q.aspect, so the
            // lamps expected are those of the signal itself.
            const Aspect& aspect = catalog()[*catalog().showing(*q.shown)];
            EXPECT_EQ(text, q.prompt + " (návěstidlo: " + aspect.lamps + ")");
            // With empty lamps the comparison above could still hold, around a description that
            // says nothing.
            EXPECT_NE(aspect.lamps, "");
        } else {
            EXPECT_EQ(text, q.prompt);
        }
    }
    EXPECT_GT(shown, 0);
}

// Each text goes through all three readers, which differ only in their upper limit: 100 for the
// pass mark, 500 for the questions, the largest 64-bit number for the seed.
TEST(ExamSettings, AreReadWithinTheirLimits) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> seed;
        std::optional<int> questions;
        std::optional<int> pass;
    };
    const std::nullopt_t none = std::nullopt;
    // Zero is refused by all three and leading zeros are accepted. One more than the largest seed
    // gives nothing instead of wrapping round to 0. A sign, a space or any character after the
    // digits refuses the whole text, with no number read from its beginning.
    for (const Case& c : {
             Case{"0", none, none, none},
             Case{"1", 1, 1, 1},
             Case{"007", 7, 7, 7},
             Case{"100", 100, 100, 100},
             Case{"101", 101, 101, none},
             Case{"500", 500, 500, none},
             Case{"501", 501, none, none},
             Case{"999999", 999999, none, none},
             Case{"18446744073709551615", UINT64_MAX, none, none},
             Case{"18446744073709551616", none, none, none},
             Case{"", none, none, none},
             Case{"+1", none, none, none},
             Case{"-1", none, none, none},
             Case{" 1", none, none, none},
             Case{"1 ", none, none, none},
             Case{"1x", none, none, none},
             Case{"1.0", none, none, none},
         }) {
        EXPECT_EQ(parseExamSeed(c.text), c.seed) << '"' << c.text << '"';
        EXPECT_EQ(parseExamQuestions(c.text), c.questions) << '"' << c.text << '"';
        EXPECT_EQ(parsePassPercent(c.text), c.pass) << '"' << c.text << '"';
    }
}

TEST(ExamSettings, TheirAddressIsReadBackAndRefusedOutOfLimits) {
    // Written and read back, the settings must be equal, at the defaults and at the largest seed
    // and number of questions too.
    for (const ExamSettings& settings :
         {ExamSettings{42, kDefaultExamQuestions, kDefaultPassPercent}, ExamSettings{7, 4, 80},
          ExamSettings{7, 50, 50}, ExamSettings{UINT64_MAX, kMostExamQuestions, 1}}) {
        const std::string address = examAddress(settings);
        EXPECT_EQ(parseExamAddress(address), settings) << address;
    }
    // Settings at their defaults are left out of the address, and a part left out is read as its
    // default: below, an address without otazek gives 50 questions.
    EXPECT_EQ(examAddress({42, kDefaultExamQuestions, kDefaultPassPercent}), "zkouska=42");
    EXPECT_EQ(examAddress({2718, 4, 50}), "zkouska=2718&otazek=4&prah=50");
    EXPECT_EQ(parseExamAddress("zkouska=5&prah=50"), (ExamSettings{5, 50, 50}));
    // One bad part refuses the whole address; no default steps in for it. That covers empty
    // values, values out of limits, an unknown key, a trailing "&", a missing seed, and prah
    // before otazek, since the order is fixed.
    for (const char* refused :
         {"zkouska=", "zkouska=0", "zkouska=x", "zkouska=5&otazek=0", "zkouska=5&otazek=501",
          "zkouska=5&otazek=", "zkouska=5&prah=0", "zkouska=5&prah=101",
          "zkouska=5&prah=", "zkouska=5&prah=5x", "zkouska=5&prah=50&otazek=4",
          "zkouska=5&navest=volno", "zkouska=5&", "procvicovani", ""}) {
        EXPECT_EQ(parseExamAddress(refused), std::nullopt) << refused;
    }
}

} // namespace
} // namespace lumitrak::learn
