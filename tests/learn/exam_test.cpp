/*
 * Checks how an exam is drawn from its settings, answered, scored and written out. The settings, a
 * seed, a number of questions and a pass mark, go to examQuestions, whose list the tests inspect
 * directly or hold against the rows of paperExamCsv. An Exam hands out its questions one at a
 * time: current gives the question, answer moves to the next, and once it is finished the score,
 * the pass and the result sheet are read. The last tests take the lamps field by itself, written
 * from a signal's outputs and parsed back.
 */
#include "learn/exam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>

namespace lumitrak::learn {
namespace {

// Built once, so the aspect index kept in a question means the same aspect in each test.
const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// The line end that closes a text adds no empty line, so a header and 50 rows count as 51. Quotes
// are not heeded: a line break inside a field would split its row in two.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

TEST(Exam, ASeedGivesTheSameQuestionsAndAnotherSeedOthers) {
    const auto a = examQuestions(catalog(), {42, 50, 80});
    const auto b = examQuestions(catalog(), {42, 50, 80});
    const auto c = examQuestions(catalog(), {43, 50, 80});
    ASSERT_EQ(a.size(), 50u);
    std::map<Kind, int> kinds;
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].prompt, b[i].prompt);
        EXPECT_EQ(a[i].optionTexts, b[i].optionTexts);
        EXPECT_EQ(a[i].answer, b[i].answer);
        // One question with another aspect or other options is enough; two seeds may well agree on
        // some of the fifty.
        differs = differs || a[i].aspect != c[i].aspect || a[i].optionTexts != c[i].optionTexts;
        ++kinds[a[i].kind];
    }
    EXPECT_TRUE(differs);
    // Every kind in turn: ten questions each of fifty.
    for (Kind kind : kAllKinds) {
        // A kind that was not drawn at all reads as 0 here and fails.
        EXPECT_EQ(kinds[kind], 10) << kindWord(kind);
    }
}

// Each kind asks about every aspect that has its card once before any again; the kinds that
// every aspect has share their aspects, so that 46 of their questions ask about 46 aspects.
TEST(Exam, EachKindSpreadsOverTheAspectsOfItsCards) {
    const auto questions = examQuestions(catalog(), {7, 500, 80});
    const std::vector<std::size_t> sequence = cardAspects(catalog(), Kind::Sequence);
    // If every aspect had a sequence card, the two pools would be the same and the test could not
    // tell them apart.
    ASSERT_LT(sequence.size(), catalog().size());
    std::vector<std::size_t> shared;
    std::vector<std::size_t> sequenceAsked;
    for (const Question& q : questions) {
        (q.kind == Kind::Sequence ? sequenceAsked : shared).push_back(q.aspect);
        ASSERT_TRUE(q.hasOptions() || q.kind == Kind::Build);
        if (q.kind == Kind::Sequence) {
            // Every sequence question asks something: a signal shown, options of names.
            EXPECT_TRUE(q.shown.has_value());
            EXPECT_FALSE(q.optionTexts[q.answer].empty());
        }
    }
    // Cuts the aspects asked into blocks of one round, sorts a copy of each and compares it with
    // the pool: equal means each aspect came exactly once. The pool must therefore be in ascending
    // order. A last, incomplete round is not compared: 400 shared questions over 46 aspects make 8
    // rounds, with 32 questions left over.
    const auto rounds = [](const std::vector<std::size_t>& asked, std::size_t roundSize,
                           const std::vector<std::size_t>& pool) {
        for (std::size_t start = 0; start + roundSize <= asked.size(); start += roundSize) {
            std::vector<std::size_t> round(asked.begin() + static_cast<std::ptrdiff_t>(start),
                                           asked.begin() +
                                               static_cast<std::ptrdiff_t>(start + roundSize));
            std::sort(round.begin(), round.end());
            EXPECT_EQ(round, pool) << "round from " << start;
        }
    };
    std::vector<std::size_t> every(catalog().size());
    std::iota(every.begin(), every.end(), std::size_t{0});
    // At least two full rounds of each, or a repeat after the first round would go untested.
    ASSERT_GE(shared.size(), 2 * every.size());
    ASSERT_GE(sequenceAsked.size(), 2 * sequence.size());
    rounds(shared, every.size(), every);
    rounds(sequenceAsked, sequence.size(), sequence);
}

// The pass mark is a share of the points: 40 of 50 pass at 80 %, 39 do not.
TEST(Exam, ScoresOnePointAQuestionAndPassesAtTheMark) {
    // One point on each side of the mark: 80 % of 50 is 40.
    for (int right : {39, 40}) {
        Exam exam(catalog(), {5, 50, 80});
        for (int i = 0; i < 50; ++i) {
            const Question& q = exam.current();
            const bool answerRight = i < right;
            if (q.kind == Kind::Build) {
                // The wrong build shows the next aspect's outputs, the last one wrapping to the
                // first.
                const std::size_t aspect =
                    answerRight ? q.aspect : (q.aspect + 1) % catalog().size();
                exam.answer({std::nullopt, catalog()[aspect].outputs});
            } else {
                exam.answer({answerRight ? q.answer : (q.answer + 1) % kOptionCount, std::nullopt});
            }
        }
        ASSERT_TRUE(exam.finished());
        EXPECT_EQ(exam.score(), right);
        EXPECT_EQ(exam.passed(), right == 40);
        const auto rows = lines(exam.resultCsv());
        ASSERT_EQ(rows.size(), 51u);
        EXPECT_EQ(rows[0], "number,kind,prompt,given,answer,right");
        // The last field is the point. The first question is right in both exams and the fiftieth
        // wrong in both, as at most 40 are answered right.
        EXPECT_EQ(rows[1].substr(rows[1].size() - 2), ",1");
        EXPECT_EQ(rows[50].substr(rows[50].size() - 2), ",0");
    }
}

TEST(PaperExam, WritesTheOnScreenQuestionsWithTheirKey) {
    const ExamSettings settings{11, 8, 80};
    const auto rows = lines(paperExamCsv(catalog(), settings));
    const auto questions = examQuestions(catalog(), settings);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "number,kind,lamps,prompt,options,answer");
    int sequences = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& q = questions[i];
        const std::string& row = rows[i + 1];
        SCOPED_TRACE(row);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the row begins with its number and kind.
        EXPECT_EQ(row.rfind(std::to_string(i + 1) + "," + kindWord(q.kind) + ",", 0), 0u);
        if (q.kind == Kind::Build) {
            // No options: the key gives the lamps to draw.
            const std::string lamps = lampsField(catalog()[q.aspect].outputs);
            // The row must end with an empty options field, hence the two commas, and then the
            // lamps as the answer. Lamps are parted by spaces, so the field needs no quotes.
            EXPECT_EQ(row.substr(row.size() - lamps.size() - 2), ",," + lamps);
        } else {
            // Questions with options list all three in the order of the screen.
            EXPECT_NE(
                row.find(q.optionTexts[0] + " | " + q.optionTexts[1] + " | " + q.optionTexts[2]),
                std::string::npos);
        }
        if (q.shown) {
            EXPECT_NE(row.find("," + lampsField(*q.shown) + ","), std::string::npos);
        }
        if (q.kind == Kind::Sequence) {
            // The signal shown's lamps, and the options are aspects by their names.
            sequences += 1;
            ASSERT_TRUE(q.shown.has_value());
            EXPECT_EQ(
                row.rfind(std::to_string(i + 1) + ",sequence," + lampsField(*q.shown) + ",", 0),
                0u);
            for (std::size_t o = 0; o < kOptionCount; ++o) {
                EXPECT_EQ(q.optionTexts[o], catalog()[q.options[o]].name);
            }
        }
    }
    // Eight questions over five kinds in turn give three kinds twice and two kinds once; sequence
    // is one of those that come once.
    EXPECT_EQ(sequences, 1);
}

TEST(PaperExam, LampsFieldNamesEachLitLampAndItsLook) {
    const auto clear =
        std::find_if(catalog().aspects().begin(), catalog().aspects().end(),
                     [](const Aspect& a) { return a.name == "Očekávejte rychlost 40 km/h"; });
    // Stops the test before the iterator is used if no aspect has that name.
    ASSERT_NE(clear, catalog().aspects().end());
    // Each lit lamp is written as lamp, colon and look. Outputs with nothing lit give an empty
    // field.
    EXPECT_EQ(lampsField(clear->outputs), "s1:slow");
    EXPECT_EQ(lampsField(SignalOutputs{}), "");
}

TEST(PaperExam, LampsFieldReadsBackEveryAspectsMainSignal) {
    for (const Aspect& aspect : catalog().aspects()) {
        SCOPED_TRACE(aspect.id);
        const std::optional<SignalOutputs> read = parseLampsField(lampsField(aspect.outputs));
        ASSERT_TRUE(read.has_value());
        // Only the main signal is compared, so outputs an aspect has besides it need not come back
        // from the field.
        EXPECT_EQ(read->main, aspect.outputs.main);
    }
    ASSERT_TRUE(parseLampsField("s5:steady s1:fast").has_value()); // in any order
    EXPECT_EQ(parseLampsField("s5:steady s1:fast")->main,
              parseLampsField("s1:fast s5:steady")->main);
}

TEST(PaperExam, LampsFieldRefusesWhatItWouldNotWrite) {
    // Refused are unknown lamps and looks, also "dark", as an unlit lamp is left out instead; an
    // entry without its lamp, colon or look; a lamp named twice; any separator but one single
    // space, also at the ends; and a capital letter. A field is read whole or not at all.
    for (const char* field : {"s9:steady", "p1:steady", "s1:dark", "s1:blink", "s1",
                              "s1:", ":steady", "s1:slow s1:fast", "s1:slow  s5:steady", " s1:slow",
                              "s1:slow ", "s1:slow,s5:steady", "S1:slow"}) {
        EXPECT_FALSE(parseLampsField(field).has_value()) << field;
    }
}

} // namespace
} // namespace lumitrak::learn
