// The learning mode as the web page uses it: a practice sitting on the deck the page keeps,
// or an exam by its seed; the open question, the verdict, the progress, the deck to keep and
// the exam's result sheet, each as JSON. Times are seconds since 1970 from the page's clock.
// While a question is open the session reads the main signal by its lamps alone.
#include "learn/learn_view.h"
#include "learn/progress_file.h"
#include "web/module/web_session.h"

#include "signal/json_writer.h"
#include "signal/signal_outputs.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace {

using namespace lumitrak::learn;
using lumitrak::JsonObject;

// Enough for any exam a teacher sets; the page offers fewer.
constexpr int kMostExamQuestions = 500;

WebLearning& learning(WebSession* web) {
    if (!web->learning) {
        web->learning = std::make_unique<WebLearning>();
    }
    return *web->learning;
}

Seconds seconds(double now) {
    return static_cast<Seconds>(std::floor(now));
}

void askAbout(WebSession* web, bool questionOpen) {
    web->session.setNaming(questionOpen ? lumitrak::Naming::LampsOnly : lumitrak::Naming::Named);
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

bool answerFits(const Question& question, int option) {
    return question.hasOptions() ? option >= 0 && option < static_cast<int>(kOptionCount)
                                 : option < 0;
}

} // namespace

extern "C" {

// What the page offers before it asks: {"examQuestions":50,"passPercent":80,
// "maxProgressBytes":16777216}.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_defaults(WebSession* web) {
    std::string out;
    {
        JsonObject view(out);
        view.member("examQuestions", kDefaultExamQuestions);
        view.member("passPercent", kDefaultPassPercent);
        view.member("maxProgressBytes", static_cast<int>(kMaxProgressBytes));
    }
    return handOver(learning(web), std::move(out));
}

// Takes the deck DECK keeps (the JSON the page saved), or a fresh deck when DECK is empty;
// any sitting or exam ends. 1 when taken; 0 when the deck was refused: the deck is then
// fresh and lumitrak_learn_error says why.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_load(WebSession* web, const char* deck) {
    WebLearning& l = learning(web);
    l.practice.reset();
    l.exam.reset();
    l.verdict.reset();
    l.error.clear();
    askAbout(web, false);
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
EMSCRIPTEN_KEEPALIVE void lumitrak_learn_practice(WebSession* web, double now) {
    WebLearning& l = learning(web);
    l.practice.reset();
    l.exam.reset();
    l.verdict.reset();
    askAbout(web, false);
    l.practice.emplace(l.catalog, l.deck, static_cast<std::uint64_t>(seconds(now)));
}

// Starts the exam of SEED (a whole number from 0 to 2^53) with QUESTIONS questions (0: as
// many as the written test has); 0 for a seed or a count that is none.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_exam(WebSession* web, double seed, int questions) {
    if (!(seed >= 0 && seed <= 9007199254740992.0 && std::floor(seed) == seed) || questions < 0 ||
        questions > kMostExamQuestions) {
        return 0;
    }
    WebLearning& l = learning(web);
    l.practice.reset();
    l.verdict.reset();
    ExamSettings settings;
    settings.seed = static_cast<std::uint64_t>(seed);
    if (questions > 0) {
        settings.questions = questions;
    }
    l.exam.emplace(l.catalog, settings);
    askAbout(web, !l.exam->finished());
    return 1;
}

// {"mode":"practice"|"exam"|"none","open":true,"number":3,"count":50,"seed":"42",
//  "question":{...}}: count and seed for an exam; no question when none is open.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_question(WebSession* web, double now) {
    WebLearning& l = learning(web);
    const Question* question = openQuestion(l, seconds(now));
    askAbout(web, question != nullptr);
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

// Answers the open question by its option (0..2), or, with OPTION -1, by what the session's
// panel shows. 1 when taken; 0 when no question is open or it asks for the other kind of
// answer.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_answer(WebSession* web, int option, double now) {
    WebLearning& l = learning(web);
    const Question* question = openQuestion(l, seconds(now));
    if (question == nullptr || !answerFits(*question, option)) {
        return 0;
    }
    Response response;
    if (option >= 0) {
        response.option = static_cast<std::size_t>(option);
    } else {
        response.formed = lumitrak::signalOutputs(web->session.panel());
    }
    if (l.exam) {
        l.exam->answer(response);
        askAbout(web, !l.exam->finished());
    } else {
        l.verdict = l.practice->answer(response, seconds(now));
        askAbout(web, false);
    }
    return 1;
}

// {"right":...,"given":...,"rightAnswer":...,"explanation":...} on practice's last answer;
// "null" before one, and throughout an exam, which tells nothing until its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_verdict(WebSession* web) {
    WebLearning& l = learning(web);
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

EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_progress(WebSession* web, double now) {
    WebLearning& l = learning(web);
    std::string out;
    {
        JsonObject view(out);
        writeProgress(view, l.catalog, l.deck, seconds(now));
    }
    return handOver(l, std::move(out));
}

// The deck as the progress file keeps it.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_deck(WebSession* web) {
    WebLearning& l = learning(web);
    return handOver(l, progressJson(l.deck));
}

// Takes the deck a progress file keeps in place of the learner's: 1 when taken; 0 when the
// file is refused, which leaves everything as it was and lumitrak_learn_error saying why.
EMSCRIPTEN_KEEPALIVE int lumitrak_learn_import(WebSession* web, const char* text) {
    WebLearning& l = learning(web);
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
        askAbout(web, false);
    }
    return 1;
}

// One sentence for the learner: why the last deck given was refused; empty when it was not.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_error(WebSession* web) {
    return learning(web).error.c_str();
}

// The finished exam's result sheet as writeExamResult writes it; "null" before its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_result(WebSession* web) {
    WebLearning& l = learning(web);
    if (!l.exam || !l.exam->finished()) {
        return "null";
    }
    std::string out;
    {
        JsonObject view(out);
        writeExamResult(view, l.catalog, *l.exam);
    }
    return handOver(l, std::move(out));
}

// The finished exam's result sheet as CSV; empty before its end.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_learn_result_csv(WebSession* web) {
    WebLearning& l = learning(web);
    return handOver(l, l.exam && l.exam->finished() ? l.exam->resultCsv() : std::string());
}

// Ends the sitting or the exam; the session names aspects again.
EMSCRIPTEN_KEEPALIVE void lumitrak_learn_leave(WebSession* web) {
    if (web->learning) {
        web->learning->practice.reset();
        web->learning->exam.reset();
        web->learning->verdict.reset();
    }
    askAbout(web, false);
}

} // extern "C"
