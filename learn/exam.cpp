/*
 * Draws an exam from a seed, judges the answers to it and writes exams out as CSV. examQuestions
 * does the drawing for both the interactive Exam and paperExamCsv, so equal settings and catalogue
 * give the same questions on screen and on paper. Exam then adds a verdict and a response per
 * answer, and its score, pass mark check and result sheet are all worked out from the verdicts.
 */
#include "learn/exam.h"

#include "signal/csv_field.h"

#include <algorithm>
#include <utility>

namespace lumitrak::learn {
namespace {

// The comma depends on the row already having text, so the first field must not be empty; both
// callers begin with the question's number.
std::string csvRow(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        if (!row.empty()) {
            row += ',';
        }
        row += csvField(field);
    }
    return row + "\n";
}

// The aspects of one kind's cards drawn one by one, every one once before any comes again,
// each round in an order drawn from the seed.
class AspectDraw {
public:
    // Starting at the end makes the first take shuffle before it hands anything out.
    explicit AspectDraw(std::vector<std::size_t> aspects)
        : aspects_(std::move(aspects)), next_(aspects_.size()) {}
    const std::vector<std::size_t>& aspects() const { return aspects_; }
    std::size_t take(Random& random) {
        if (next_ == aspects_.size()) {
            // Shuffles from the back: with three aspects the last place is swapped with one of
            // 0..2, then the middle one with one of 0..1. The list must hold at least one aspect.
            for (std::size_t k = aspects_.size(); k > 1; --k) {
                std::swap(aspects_[k - 1], aspects_[random.below(k)]);
            }
            next_ = 0;
        }
        return aspects_[next_++];
    }

private:
    std::vector<std::size_t> aspects_;
    std::size_t next_;
};

} // namespace

std::vector<Question> examQuestions(const Catalog& catalog, const ExamSettings& settings) {
    // One generator serves every draw, so the order of the calls below decides what a seed yields;
    // an added or moved draw changes the exam for the same seed.
    Random random(settings.seed);
    // The kinds that every aspect has share one draw, so that the exam asks about every
    // aspect once before any twice; a kind of fewer aspects draws among its own.
    std::vector<AspectDraw> draws;
    std::vector<std::size_t> drawOf;
    for (Kind kind : kAllKinds) {
        std::vector<std::size_t> aspects = cardAspects(catalog, kind);
        const auto same = std::find_if(draws.begin(), draws.end(), [&](const AspectDraw& draw) {
            return std::is_permutation(draw.aspects().begin(), draw.aspects().end(),
                                       aspects.begin(), aspects.end());
        });
        // When no draw matches, this is draws.size(), the index that the new one is about to get.
        // It is taken before emplace_back, which may invalidate the iterator.
        drawOf.push_back(static_cast<std::size_t>(same - draws.begin()));
        if (same == draws.end()) {
            draws.emplace_back(std::move(aspects));
        }
    }
    std::vector<Question> questions;
    for (int i = 0; i < settings.questions; ++i) {
        // The kinds take turns, starting over after the last, so their counts differ by at most
        // one.
        const std::size_t k = static_cast<std::size_t>(i) % std::size(kAllKinds);
        const std::size_t aspect = draws[drawOf[k]].take(random);
        const bool reverse = random.below(2) == 1;
        questions.push_back(makeQuestion(catalog, aspect, kAllKinds[k], reverse, random));
    }
    return questions;
}

// Only a pointer to the catalogue is kept, so the catalogue must outlive the exam.
Exam::Exam(const Catalog& catalog, ExamSettings settings)
    : catalog_(&catalog), settings_(settings), questions_(examQuestions(catalog, settings)) {}

// Answers given after the end are dropped. Verdict and response are added together, so both lists
// match the questions by index.
void Exam::answer(const Response& response) {
    if (!finished()) {
        verdicts_.push_back(judge(*catalog_, current(), response));
        responses_.push_back(response);
    }
}

int Exam::score() const {
    int score = 0;
    for (const Verdict& verdict : verdicts_) {
        score += verdict.right ? 1 : 0;
    }
    return score;
}

// Questions not yet answered have no verdict and earn no point.
bool Exam::passed() const {
    return score() >= pointsToPass(settings_);
}

// Writes rows only for the questions answered so far; an unfinished exam gives a shorter sheet.
std::string Exam::resultCsv() const {
    std::string csv = "number,kind,prompt,given,answer,right\n";
    for (std::size_t i = 0; i < verdicts_.size(); ++i) {
        const Verdict& verdict = verdicts_[i];
        csv += csvRow({std::to_string(i + 1), kindWord(questions_[i].kind), questions_[i].prompt,
                       verdict.given, verdict.rightAnswer, verdict.right ? "1" : "0"});
    }
    return csv;
}

std::string paperExamCsv(const Catalog& catalog, const ExamSettings& settings) {
    std::string csv = "number,kind,lamps,prompt,options,answer\n";
    const std::vector<Question> questions = examQuestions(catalog, settings);
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const Question& question = questions[i];
        std::string options;
        std::string answer;
        // With options, the right one's text is the answer, and the choices are joined as "A | B |
        // C" in one field.
        if (question.hasOptions()) {
            for (const std::string& text : question.optionTexts) {
                options += (options.empty() ? "" : " | ") + text;
            }
            answer = question.optionTexts[question.answer];
        } else {
            // On paper the learner draws the lamps of the named aspect.
            answer = lampsField(catalog[question.aspect].outputs);
        }
        // The lamps field stays empty when the question shows no signal.
        csv += csvRow({std::to_string(i + 1), kindWord(question.kind),
                       question.shown ? lampsField(*question.shown) : std::string(),
                       question.prompt, options, answer});
    }
    return csv;
}

} // namespace lumitrak::learn
