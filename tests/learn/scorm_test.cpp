/*
 * Checks what an exam exchanges with a SCORM learning platform. Answers are written to a short
 * text and later replayed into an exam built from the same settings, which brings back position,
 * score and verdicts. The same exam also yields the interactions, score and status for the
 * platform's report. The remaining tests cover time formats, the seed drawn for a learner, and the
 * package settings on their way from the form to JSON and back.
 */
#include "learn/scorm.h"

#include "signal/signal_outputs.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace lumitrak::learn {
namespace {

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// An exam answered through QUESTIONS: options by turns right and wrong, panels formed with
// lamps that differ from question to question (and every look among them).
void answerSome(Exam& exam, std::size_t questions) {
    // The count starts at 0 in each call, not at the exam's position, so a second call on the same
    // exam begins the right and wrong turns afresh. The loop also ends when the exam does,
    // whatever number was asked for.
    for (std::size_t i = 0; i < questions && !exam.finished(); ++i) {
        const Question& question = exam.current();
        Response response;
        if (question.hasOptions()) {
            response.option = i % 2 == 0 ? question.answer : (question.answer + 1) % kOptionCount;
        } else if (i % 8 == 2) {
            // The main signal alone, as the page hands over what the panel shows.
            response.formed = parseLampsField(lampsField(catalog()[question.aspect].outputs));
        } else {
            SignalOutputs formed;
            constexpr LampCode looks[] = {LampDark, LampSteady, LampFast, LampSlow};
            for (std::size_t lamp = 0; lamp < formed.main.size(); ++lamp) {
                // A step of 3 through four looks meets all of them within four lamps. For i = 0
                // the first four lamps get indexes 0, 3, 2, 1: dark, slow, fast, steady.
                formed.main[lamp] = looks[(i + lamp * 3) % 4];
            }
            response.formed = formed;
        }
        exam.answer(response);
    }
}

TEST(ScormSuspendData, TheLongestExamFitsAndResumesWithEveryAnswerAsGiven) {
    // The header of the record carries the seed and the number of questions, so the largest 64-bit
    // seed, 20 digits long, and the longest exam make the text as long as it can get.
    const ExamSettings settings{.seed = 18446744073709551615ULL, .questions = kMostExamQuestions};
    for (std::size_t answered : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{250},
                                 static_cast<std::size_t>(kMostExamQuestions)}) {
        Exam exam(catalog(), settings);
        answerSome(exam, answered);
        const std::string data = suspendData(exam);
        EXPECT_LE(data.size(), kScormSuspendDataMax) << answered;

        // The text holds the answers alone, so they are read against a new exam of the same
        // settings and then given to it again; score and verdicts are worked out anew, not
        // restored.
        Exam resumed(catalog(), settings);
        const auto responses = readSuspendData(data, resumed);
        ASSERT_TRUE(responses) << data;
        ASSERT_EQ(responses->size(), answered);
        for (const Response& response : *responses) {
            resumed.answer(response);
        }
        EXPECT_EQ(resumed.position(), exam.position());
        EXPECT_EQ(resumed.score(), exam.score());
        for (std::size_t i = 0; i < answered; ++i) {
            EXPECT_EQ(resumed.responses()[i].option, exam.responses()[i].option) << i;
            EXPECT_EQ(resumed.responses()[i].formed, exam.responses()[i].formed) << i;
            EXPECT_EQ(resumed.verdicts()[i].given, exam.verdicts()[i].given) << i;
        }
        // The location counts from 1 and names the question to come: 1 before any answer, and one
        // more than the number of questions once all are answered.
        EXPECT_EQ(lessonLocation(resumed), std::to_string(answered + 1));
    }
}

TEST(ScormSuspendData, RefusesWhatIsNotThisExamsRecord) {
    const ExamSettings settings{.seed = 42, .questions = 8};
    Exam exam(catalog(), settings);
    answerSome(exam, 4);
    const std::string data = suspendData(exam);
    Exam finished(catalog(), settings);
    answerSome(finished, 8);
    const std::string whole = suspendData(finished);
    const Exam fresh(catalog(), settings);
    // The record must be readable by its own exam first; otherwise the refusals below would prove
    // nothing about the changed seed or length.
    ASSERT_TRUE(readSuspendData(data, fresh));
    const Exam otherSeed(catalog(), {.seed = 43, .questions = 8});
    const Exam otherLength(catalog(), {.seed = 42, .questions = 9});
    EXPECT_FALSE(readSuspendData(data, otherSeed));
    EXPECT_FALSE(readSuspendData(data, otherLength));
    const std::string header = "1:42:8:";
    // The third question is answered on the panel: three characters of lamps.
    ASSERT_FALSE(fresh.questions()[2].hasOptions());
    // Refused in turn: no header, another leading number, a letter beyond the three options, a
    // panel cut short after one character, three characters that form no panel, a stray sign after
    // good answers, a ninth answer to eight questions, and a seed written with a leading zero.
    for (const std::string& refused :
         {std::string(), std::string("2:42:8:"), header + "d", header + "abA", header + "ab___",
          header + "abAAAab?", whole + "a", std::string("1:042:8:")}) {
        EXPECT_FALSE(readSuspendData(refused, fresh)) << refused;
    }
    // A header alone is a valid record of an exam with no answers yet, unlike the empty text
    // refused above.
    EXPECT_EQ(readSuspendData(header, fresh)->size(), 0u);
    EXPECT_EQ(readSuspendData(header + "ab", fresh)->size(), 2u);
    EXPECT_EQ(readSuspendData(whole, fresh)->size(), 8u);
}

TEST(ScormInteraction, EachAnswerAsThePlatformsReportShowsIt) {
    Exam exam(catalog(), {.seed = 7, .questions = 8});
    answerSome(exam, 8);
    const std::regex identifier("^[0-9A-Za-z_-]{1,255}$");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < 8; ++i) {
        const Question& question = exam.questions()[i];
        const ScormInteraction interaction = scormInteraction(catalog(), exam, i);
        EXPECT_TRUE(std::regex_match(interaction.id, identifier)) << interaction.id;
        ids.insert(interaction.id);
        EXPECT_EQ(interaction.result, exam.verdicts()[i].right ? "correct" : "wrong");
        if (question.hasOptions()) {
            EXPECT_EQ(interaction.type, "choice");
            // Options are reported as letters: index 0 is a, index 2 is c.
            EXPECT_EQ(interaction.studentResponse,
                      std::string(1, static_cast<char>('a' + *exam.responses()[i].option)));
            EXPECT_EQ(interaction.pattern,
                      std::string(1, static_cast<char>('a' + question.answer)));
            EXPECT_EQ(interaction.studentResponse == interaction.pattern,
                      interaction.result == "correct");
        } else {
            EXPECT_EQ(interaction.type, "fill-in");
            // Panels are compared by their main lamps after parsing, not as texts.
            EXPECT_EQ(parseLampsField(interaction.pattern)->main,
                      catalog()[question.aspect].outputs.main);
            EXPECT_EQ(parseLampsField(interaction.studentResponse)->main,
                      exam.responses()[i].formed->main);
        }
    }
    EXPECT_EQ(ids.size(), 8u);
    // The id starts with the question's number, counted from 1 and padded to three digits, then
    // the word of its kind.
    EXPECT_EQ(scormInteraction(catalog(), exam, 0).id.substr(0, 9), "q001-name");
}

TEST(ScormStatus, IncompleteUntilTheEndThenByThePassMark) {
    // The two marks lie at and just above the score reached, so they show that a score equal to
    // the mark passes.
    for (int pass : {75, 76}) {
        Exam exam(catalog(), {.seed = 3, .questions = 4, .passPercent = pass});
        answerSome(exam, 3);
        EXPECT_STREQ(scormLessonStatus(exam), "incomplete");
        answerSome(exam, 1);
        // Right, wrong, right, wrong: half of the points.
        // Right, wrong, right on the panel, then right again: three of four.
        EXPECT_EQ(scormScore(exam), 75);
        EXPECT_STREQ(scormLessonStatus(exam), pass == 75 ? "passed" : "failed");
    }
}

TEST(ScormTimes, WrittenInTheFormsThePlatformTakes) {
    EXPECT_EQ(scormTimespan(0), "0000:00:00.00");
    EXPECT_EQ(scormTimespan(65.204), "0000:01:05.20");
    // 59.999 seconds round up to 60.00, which must carry into the minutes and not be written as 60
    // seconds.
    EXPECT_EQ(scormTimespan(3 * 3600 + 59.999), "0003:01:00.00");
    // A negative span, as from a clock set back, is written as zero.
    EXPECT_EQ(scormTimespan(-4), "0000:00:00.00");
    EXPECT_EQ(scormTime(0), "00:00:00");
    EXPECT_EQ(scormTime(13 * 3600 + 5 * 60 + 9), "13:05:09");
    // A time of day starts again after 86400 seconds, so a day and 61 seconds reads as one minute
    // and one second past midnight.
    EXPECT_EQ(scormTime(86400 + 61), "00:01:01");
}

TEST(ScormLearnerSeed, OneLearnerAlwaysTheSameExamOthersOthers) {
    const ScormPackage package{.exam = {.seed = 5, .questions = 10}, .seedPerLearner = true};
    std::set<std::uint64_t> seeds;
    for (int learner = 0; learner < 200; ++learner) {
        const std::string id = "zak" + std::to_string(learner);
        const ExamSettings settings = learnerExam(package, id);
        EXPECT_EQ(settings, learnerExam(package, id));
        EXPECT_GE(settings.seed, kSmallestSeed);
        EXPECT_LE(settings.seed, kLargestDrawnSeed);
        EXPECT_EQ(settings.questions, 10);
        seeds.insert(settings.seed);
    }
    // The seeds are computed from the ids, so two learners may meet in one; a single such pair
    // among the 200 is tolerated.
    EXPECT_GE(seeds.size(), 199u);
    // The package's own seed goes into the learner's, so the same learner gets another seed from
    // another package.
    EXPECT_NE(learnerSeed(5, "zak1"), learnerSeed(6, "zak1"));
    ScormPackage forAll = package;
    forAll.seedPerLearner = false;
    EXPECT_EQ(learnerExam(forAll, "zak1").seed, 5u);
    EXPECT_EQ(learnerExam(forAll, "zak2").seed, 5u);
}

TEST(ScormPackage, TheFormsValuesWithinTheirLimitsAndBackFromThePage) {
    std::string why;
    const auto made =
        scormPackageFromForm("Zkouška <3. ročník> & \"B\"", "42", "20", "75", true, &why);
    ASSERT_TRUE(made) << why;
    EXPECT_EQ(made->exam, (ExamSettings{.seed = 42, .questions = 20, .passPercent = 75}));
    const std::string carried = scormPackageJson(*made);
    // The JSON is carried in a page, where a bare < could be read as the start of a tag, so the
    // one in the title has to be written some other way and still come back unchanged.
    EXPECT_EQ(carried.find('<'), std::string::npos);
    EXPECT_EQ(parseScormPackage(carried), made);

    struct Refused {
        const char* title;
        const char* seed;
        const char* questions;
        const char* pass;
        const char* sentence;
    };
    // One character over the limit. The cases below keep a bare pointer to this text, so it has to
    // outlive them.
    const std::string longTitle(kScormTitleMax + 1, 'x');
    for (const Refused& form :
         {Refused{"", "1", "10", "80", "Název"}, Refused{" ", "1", "10", "80", "Název"},
          Refused{longTitle.c_str(), "1", "10", "80", "Název"},
          Refused{"a\nb", "1", "10", "80", "Název"}, Refused{"T", "0", "10", "80", "Číslo"},
          Refused{"T", "x", "10", "80", "Číslo"}, Refused{"T", "1", "0", "80", "Počet"},
          Refused{"T", "1", "501", "80", "Počet"}, Refused{"T", "1", "10", "0", "Práh"},
          Refused{"T", "1", "10", "101", "Práh"}}) {
        // Emptied before each form, so that a message left by the previous one cannot satisfy the
        // check on its first word.
        why.clear();
        EXPECT_FALSE(
            scormPackageFromForm(form.title, form.seed, form.questions, form.pass, false, &why));
        EXPECT_EQ(why.rfind(form.sentence, 0), 0u) << why;
    }
    const std::string good = carried;
    // Besides broken JSON, this refuses values outside the form's limits and values of the wrong
    // type: the page's fields are strings, so a seed as a bare number or a flag as true is not
    // taken.
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string("{}"), good.substr(0, good.size() - 1),
          std::string("{\"title\":\"T\",\"seed\":\"1\",\"questions\":\"0\","
                      "\"passPercent\":\"80\",\"seedPerLearner\":\"0\"}"),
          std::string("{\"title\":\"T\",\"seed\":1,\"questions\":\"10\","
                      "\"passPercent\":\"80\",\"seedPerLearner\":\"0\"}"),
          std::string("{\"title\":\"T\",\"seed\":\"1\",\"questions\":\"10\","
                      "\"passPercent\":\"800\",\"seedPerLearner\":\"0\"}"),
          std::string("{\"title\":\"T\",\"seed\":\"1\",\"questions\":\"10\","
                      "\"passPercent\":\"80\",\"seedPerLearner\":true}")}) {
        EXPECT_FALSE(parseScormPackage(text)) << text;
    }
}

TEST(ScormPackage, NamedByItsSettings) {
    // The flag for a seed per learner is left at its default here, and the names expected below
    // show that it is on.
    ScormPackage package{.title = "T", .exam = {.seed = 9, .questions = 5, .passPercent = 60}};
    EXPECT_EQ(scormPackageIdentifier(package), "lumitrak-zkouska-zaci-9-5-60");
    // The file name carries the seed but neither length nor pass mark, so packages differing in
    // those alone share a file name while their identifiers differ.
    EXPECT_EQ(scormPackageFileName(package), "zkouska-scorm-zaci-9.zip");
    package.seedPerLearner = false;
    EXPECT_EQ(scormPackageIdentifier(package), "lumitrak-zkouska-9-5-60");
    EXPECT_EQ(scormPackageFileName(package), "zkouska-scorm-9.zip");
}

TEST(ScormLearnerLine, NamesTheLearnerOnlyWhenThereIsOne) {
    EXPECT_EQ(learnerLine("Novák, Jan"), "Žák: Novák, Jan");
    // Without a name the whole line is empty, so no label is left standing alone.
    EXPECT_EQ(learnerLine(""), "");
}

} // namespace
} // namespace lumitrak::learn
