// The learning mode as the web page uses it: a practice sitting on the deck the page keeps,
// or an exam by its seed; the open question, the verdict, the progress, the deck to keep and
// the exam's result sheet, each as JSON. Times are seconds since 1970 from the page's clock.
// It is a module of its own, apart from the simulator's session: the page gives it what the
// session's panel shows for a question answered there, and tells the session to read the main
// signal by its lamps alone while lumitrak_learn_asking says a question is open.
#include "learn/catalog.h"
#include "learn/class_report.h"
#include "learn/class_report_text.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/exam_plan.h"
#include "learn/exam_settings.h"
#include "learn/learn_view.h"
#include "learn/practice.h"
#include "learn/progress_file.h"
#include "learn/question.h"
#include "learn/scorm.h"

#include "signal/json_writer.h"
#include "signal/signal_outputs.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using ResultFileCopy = lumitrak::learn::ResultFile;

// A practice sitting or an exam, over one deck. It never moves: the practice keeps the
// catalogue and the deck by reference.
struct WebLearning {
    lumitrak::learn::Catalog catalog = lumitrak::learn::Catalog::build();
    lumitrak::learn::Deck deck{catalog};
    std::optional<lumitrak::learn::Practice> practice;
    std::optional<lumitrak::learn::Exam> exam;
    std::optional<lumitrak::learn::Verdict> verdict; // on practice's last answer
    std::string error;                               // why the last deck given was refused
    std::string text;                                // the last JSON handed to the page
    bool asking = false;                             // whether a question is open
    std::vector<ResultFileCopy> reportFiles;         // given for the next class report
    std::string learnerName;                         // the platform's, for the result sheet

    WebLearning() = default;
    WebLearning(const WebLearning&) = delete;
    WebLearning& operator=(const WebLearning&) = delete;
};

namespace {

using namespace lumitrak::learn;
using lumitrak::JsonObject;

Seconds seconds(double now) {
    return static_cast<Seconds>(std::floor(now));
}

void askAbout(WebLearning& learning, bool questionOpen) {
    learning.asking = questionOpen;
}

const char* handOver(WebLearning& learning, std::string text) {
    learning.text = std::move(text);
    return learning.text.c_str();
}

// The open question of the sitting or the exam, or none.
const Question* openQuestion(WebLearning& learning, Seconds now) {
    if (learning.exam) {
        return learning.exam->finished() ? nullptr : &learning.exam->current();
    }
    return learning.practice ? learning.practice->question(now) : nullptr;
}

// Answers the open question, which takes a response of this kind.
void answer(WebLearning& l, const Response& response, Seconds now) {
    if (l.exam) {
        l.exam->answer(response);
        askAbout(l, !l.exam->finished());
    } else {
        l.verdict = l.practice->answer(response, now);
        askAbout(l, false);
    }
}

} // namespace

extern "C" {

// The learning mode, its catalogue built from the rules (a few milliseconds).
EMSCRIPTEN_KEEPALIVE WebLearning* lumitrak_learn_new() {
    return new WebLearning;
}

EMSCRIPTEN_KEEPALIVE void lumitrak_learn_delete(WebLearning* learning) {
    delete learning;
}

// 1 while a question is open, after the last call: the simulator's session must then name
// no aspect.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_asking(WebLearning* learning) {
    return learning->asking ? 1 : 0;
}

// What the page offers before it asks: {"examQuestions":50,"fewestQuestions":1,
// "mostQuestions":500,"passPercent":80,"smallestSeed":1,"largestDrawnSeed":999999,
// "maxProgressBytes":16777216}.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_defaults(WebLearning* learning) {
    std::string out;
    {
        JsonObject view(out);
        view.member("examQuestions", kDefaultExamQuestions);
        view.member("fewestQuestions", kFewestExamQuestions);
        view.member("mostQuestions", kMostExamQuestions);
        view.member("passPercent", kDefaultPassPercent);
        view.member("smallestSeed", static_cast<int>(kSmallestSeed));
        view.member("largestDrawnSeed", static_cast<int>(kLargestDrawnSeed));
        view.member("maxProgressBytes", static_cast<int>(kMaxProgressBytes));
    }
    return handOver(*learning, std::move(out));
}

// Takes the deck DECK keeps (the JSON the page saved), or a fresh deck when DECK is empty;
// any sitting or exam ends. 1 when taken; 0 when the deck was refused: the deck is then
// fresh and lumitrak_learn_error says why.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_load(WebLearning* learning, const char* deck) {
    WebLearning& l = *learning;
    l.practice.reset();
    l.exam.reset();
    l.verdict.reset();
    l.error.clear();
    askAbout(l, false);
    const std::string_view text(deck);
    if (text.empty()) {
        l.deck = Deck(l.catalog);
        return 1;
    }
    auto read = readProgress(text, l.catalog);
    if (Deck* kept = std::get_if<Deck>(&read)) {
        l.deck = std::move(*kept);
        return 1;
    }
    l.error = std::get<ProgressError>(read).message;
    l.deck = Deck(l.catalog);
    return 0;
}

// Starts a practice sitting on the deck; an exam ends.
EMSCRIPTEN_KEEPALIVE void lumitrak_learn_practice(WebLearning* learning, double now) {
    WebLearning& l = *learning;
    l.practice.reset();
    l.exam.reset();
    l.verdict.reset();
    askAbout(l, false);
    l.practice.emplace(l.catalog, l.deck, static_cast<std::uint64_t>(seconds(now)));
}

// The address of the exam of SEED with QUESTIONS questions, as the learner typed them, and
// the default pass mark; empty when either is none.
EMSCRIPTEN_KEEPALIVE const char*
lumitrak_learn_exam_address(WebLearning* learning, const char* seed, const char* questions) {
    const std::optional<std::uint64_t> number = parseExamSeed(seed);
    const std::optional<int> count = parseExamQuestions(questions);
    if (!number || !count) {
        return handOver(*learning, std::string());
    }
    return handOver(*learning, examAddress({.seed = *number, .questions = *count}));
}

// Starts the exam that ADDRESS (the page's, without "#") names; 0 for an address that names
// none, or a seed, a count or a pass mark beyond its limits, which starts nothing.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_exam(WebLearning* learning, const char* address) {
    const std::optional<ExamSettings> settings = parseExamAddress(address);
    if (!settings) {
        return 0;
    }
    WebLearning& l = *learning;
    l.practice.reset();
    l.verdict.reset();
    l.exam.emplace(l.catalog, *settings);
    askAbout(l, !l.exam->finished());
    return 1;
}

// {"mode":"practice"|"exam"|"none","open":true,"number":3,"count":50,"seed":"42",
//  "question":{...}}: count and seed for an exam; no question when none is open.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_question(WebLearning* learning, double now) {
    WebLearning& l = *learning;
    const Question* question = openQuestion(l, seconds(now));
    askAbout(l, question != nullptr);
    std::string out;
    {
        JsonObject view(out);
        view.member("mode", l.exam ? "exam" : l.practice ? "practice" : "none");
        view.member("open", question != nullptr);
        if (l.exam) {
            view.member("number", static_cast<int>(l.exam->position() + 1));
            view.member("count", static_cast<int>(l.exam->questions().size()));
            view.member("seed", std::to_string(l.exam->settings().seed));
        }
        if (question != nullptr) {
            JsonObject shown = view.object("question");
            writeQuestion(shown, l.catalog, *question);
        }
    }
    return handOver(l, std::move(out));
}

// Answers the open question by its option (0..2). 1 when taken; 0 when no question is open
// or it is answered on the panel.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_answer(WebLearning* learning, int option, double now) {
    WebLearning& l = *learning;
    const Question* question = openQuestion(l, seconds(now));
    if (question == nullptr || !question->hasOptions() || option < 0 ||
        option >= static_cast<int>(kOptionCount)) {
        return 0;
    }
    Response response;
    response.option = static_cast<std::size_t>(option);
    answer(l, response, seconds(now));
    return 1;
}

// Answers the open question with the main signal the simulator's panel shows, LAMPS in the
// paper form ("s1:slow s5:steady", as the session's view gives each lamp's look). 1 when
// taken; 0 when no question is open, it asks for an option, or LAMPS is no such form.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_answer_lamps(WebLearning* learning, const char* lamps,
                                                     double now) {
    WebLearning& l = *learning;
    const Question* question = openQuestion(l, seconds(now));
    const std::optional<lumitrak::SignalOutputs> formed = lumitrak::parseLampsField(lamps);
    if (question == nullptr || question->hasOptions() || !formed) {
        return 0;
    }
    Response response;
    response.formed = *formed;
    answer(l, response, seconds(now));
    return 1;
}

// {"right":...,"given":...,"rightAnswer":...,"explanation":...} on practice's last answer;
// "null" before one, and throughout an exam, which tells nothing until its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_verdict(WebLearning* learning) {
    WebLearning& l = *learning;
    if (!l.verdict || l.exam) {
        return "null";
    }
    std::string out;
    {
        JsonObject view(out);
        writeVerdict(view, *l.verdict);
    }
    return handOver(l, std::move(out));
}

// The progress as writeProgress writes it.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_progress(WebLearning* learning, double now) {
    WebLearning& l = *learning;
    std::string out;
    {
        JsonObject view(out);
        writeProgress(view, l.catalog, l.deck, seconds(now));
    }
    return handOver(l, std::move(out));
}

// Sets the deck's desired retention (a share, kept within 0.80..0.97); 0 when RETENTION is
// no number, which leaves it as it was.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_set_retention(WebLearning* learning, double retention) {
    if (!std::isfinite(retention)) {
        return 0;
    }
    learning->deck.setRetention(retention);
    return 1;
}

// Sets the deck's new cards a day (kept within 0..100); 0 when COUNT is no number.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_set_new_per_day(WebLearning* learning, double count) {
    if (!std::isfinite(count)) {
        return 0;
    }
    learning->deck.setNewPerDay(static_cast<int>(std::clamp(count, -1.0, 1000.0)));
    return 1;
}

// Sets the deck's exam date from "2026-01-20", or none from ""; 0 when DATE is no date,
// which leaves it as it was.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_set_exam_date(WebLearning* learning, const char* date) {
    const std::string_view text(date);
    if (text.empty()) {
        learning->deck.setExamDay(std::nullopt);
        return 1;
    }
    const std::optional<int> day = parseExamDate(text);
    if (!day) {
        return 0;
    }
    learning->deck.setExamDay(*day);
    return 1;
}

// The deck as the progress file keeps it.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_deck(WebLearning* learning) {
    WebLearning& l = *learning;
    return handOver(l, progressJson(l.deck));
}

// Takes the deck a progress file keeps in place of the learner's: 1 when taken; 0 when the
// file is refused, which leaves everything as it was and lumitrak_learn_error saying why.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_import(WebLearning* learning, const char* text) {
    WebLearning& l = *learning;
    auto read = readProgress(text, l.catalog);
    if (const ProgressError* refused = std::get_if<ProgressError>(&read)) {
        l.error = refused->message;
        return 0;
    }
    l.error.clear();
    const bool practising = l.practice.has_value();
    l.practice.reset();
    l.verdict.reset();
    l.deck = std::move(std::get<Deck>(read));
    if (practising) {
        l.practice.emplace(l.catalog, l.deck, static_cast<std::uint64_t>(l.deck.log().size()));
        askAbout(l, false);
    }
    return 1;
}

// One sentence for the learner: why the last deck given was refused; empty when it was not.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_error(WebLearning* learning) {
    return learning->error.c_str();
}

// The finished exam's result sheet as writeExamResult writes it; "null" before its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_result(WebLearning* learning) {
    WebLearning& l = *learning;
    if (!l.exam || !l.exam->finished()) {
        return "null";
    }
    std::string out;
    {
        JsonObject view(out);
        writeExamResult(view, l.catalog, *l.exam);
        if (!l.learnerName.empty()) {
            view.member("learner", learnerLine(l.learnerName));
        }
    }
    return handOver(l, std::move(out));
}

// The finished exam's result sheet as CSV; empty before its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_result_csv(WebLearning* learning) {
    WebLearning& l = *learning;
    return handOver(l, l.exam && l.exam->finished() ? l.exam->resultCsv() : std::string());
}

// The exam as a SCORM 1.2 package, as the teacher typed its TITLE, SEED, QUESTIONS and PASS
// mark, each learner with an exam of his own when PERLEARNER is 1: what makes its zip, as
// writeScormPackage writes it; or {"error":"..."}, one sentence, for a value out of its limits.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_scorm_package(WebLearning* learning,
                                                              const char* title, const char* seed,
                                                              const char* questions,
                                                              const char* pass, int perLearner) {
    std::string why;
    const auto package = scormPackageFromForm(title, seed, questions, pass, perLearner == 1, &why);
    std::string out;
    {
        JsonObject view(out);
        if (package) {
            writeScormPackage(view, *package);
        } else {
            view.member("error", why);
        }
    }
    return handOver(*learning, std::move(out));
}

// What the teacher's form starts with: {"title":"...","seedPerLearner":true,"titleMax":200}.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_scorm_defaults(WebLearning* learning) {
    const ScormPackage package;
    std::string out;
    {
        JsonObject view(out);
        view.member("title", package.title);
        view.member("seedPerLearner", package.seedPerLearner);
        view.member("titleMax", static_cast<int>(kScormTitleMax));
    }
    return handOver(*learning, std::move(out));
}

// Starts the exam of the package whose page carries SETTINGS, for the platform's learner
// LEARNERID named LEARNERNAME, resumed from SUSPEND (the platform's cmi.suspend_data) where that
// records this exam: {"started":true,"answered":3,"finished":false,"noPlatform":"...",
// "platformFault":"..."}; "started":false for settings that are no package's.
EMSCRIPTEN_KEEPALIVE const char*
lumitrak_learn_scorm_start(WebLearning* learning, const char* settings, const char* learnerId,
                           const char* learnerName, const char* suspend) {
    WebLearning& l = *learning;
    const auto package = parseScormPackage(settings);
    if (package) {
        l.practice.reset();
        l.verdict.reset();
        l.learnerName = learnerName;
        l.exam.emplace(l.catalog, learnerExam(*package, learnerId));
        if (const auto responses = readSuspendData(suspend, *l.exam)) {
            for (const Response& response : *responses) {
                l.exam->answer(response);
            }
        }
        askAbout(l, !l.exam->finished());
    }
    std::string out;
    {
        JsonObject view(out);
        view.member("started", package.has_value());
        view.member("noPlatform", kScormNoPlatform);
        view.member("platformFault", kScormPlatformFault);
        if (package) {
            view.member("answered", static_cast<int>(l.exam->position()));
            view.member("finished", l.exam->finished());
        }
    }
    return handOver(l, std::move(out));
}

// What the platform is to keep once question INDEX (from 0) has been answered, LATENCY seconds
// after it was shown, at SECONDSOFDAY of the learner's clock: {"interaction":{"id","type",
// "studentResponse","pattern","result","latency","time"},"suspend":"...","location":"4",
// "status":"incomplete"|"passed"|"failed","score":80,"finished":false}; "null" when no exam
// has answered that question.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_scorm_record(WebLearning* learning, int index,
                                                             double latency, int secondsOfDay) {
    WebLearning& l = *learning;
    if (!l.exam || index < 0 || static_cast<std::size_t>(index) >= l.exam->position()) {
        return "null";
    }
    const ScormInteraction interaction =
        scormInteraction(l.catalog, *l.exam, static_cast<std::size_t>(index));
    std::string out;
    {
        JsonObject view(out);
        {
            JsonObject item = view.object("interaction");
            item.member("id", interaction.id);
            item.member("type", interaction.type);
            item.member("studentResponse", interaction.studentResponse);
            item.member("pattern", interaction.pattern);
            item.member("result", interaction.result);
            item.member("latency", scormTimespan(latency));
            item.member("time", scormTime(secondsOfDay));
        }
        view.member("suspend", suspendData(*l.exam));
        view.member("location", lessonLocation(*l.exam));
        view.member("status", scormLessonStatus(*l.exam));
        view.member("score", scormScore(*l.exam));
        view.member("finished", l.exam->finished());
    }
    return handOver(l, std::move(out));
}

// SECONDS as cmi.core.session_time takes them.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_scorm_timespan(WebLearning* learning,
                                                               double seconds) {
    return handOver(*learning, scormTimespan(seconds));
}

// One file for the class report: its NAME as the learner's file was called and its TEXT.
EMSCRIPTEN_KEEPALIVE void lumitrak_learn_report_add(WebLearning* learning, const char* name,
                                                    const char* text) {
    learning->reportFiles.push_back({name, text});
}

// The class report of the files given since the last one, as classReportJson writes it.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_report(WebLearning* learning) {
    WebLearning& l = *learning;
    const ClassReport report = classReport(l.catalog, l.reportFiles);
    l.reportFiles.clear();
    return handOver(l, classReportJson(l.catalog, report));
}

// Ends the sitting or the exam: no question is open.
EMSCRIPTEN_KEEPALIVE void lumitrak_learn_leave(WebLearning* learning) {
    learning->practice.reset();
    learning->exam.reset();
    learning->verdict.reset();
    askAbout(*learning, false);
}

} // extern "C"
