#include "learn/exam.h"

#include "signal/csv_field.h"

#include <numeric>

namespace lumitrak::learn {
namespace {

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

} // namespace

std::vector<Question> examQuestions(const Catalog& catalog, const ExamSettings& settings) {
    Random random(settings.seed);
    std::vector<std::size_t> order(catalog.size());
    std::vector<Question> questions;
    std::size_t next = order.size();
    for (int i = 0; i < settings.questions; ++i) {
        // Every aspect once before any comes again, in an order drawn from the seed.
        if (next == order.size()) {
            std::iota(order.begin(), order.end(), std::size_t{0});
            for (std::size_t k = order.size(); k > 1; --k) {
                std::swap(order[k - 1], order[random.below(k)]);
            }
            next = 0;
        }
        const Kind kind = kAllKinds[static_cast<std::size_t>(i) % std::size(kAllKinds)];
        const bool reverse = random.below(2) == 1;
        questions.push_back(makeQuestion(catalog, order[next++], kind, reverse, random));
    }
    return questions;
}

Exam::Exam(const Catalog& catalog, ExamSettings settings)
    : catalog_(&catalog), settings_(settings), questions_(examQuestions(catalog, settings)) {}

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

bool Exam::passed() const {
    return score() >= pointsToPass(settings_);
}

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
        if (question.hasOptions()) {
            for (const std::string& text : question.optionTexts) {
                options += (options.empty() ? "" : " | ") + text;
            }
            answer = question.optionTexts[question.answer];
        } else {
            // On paper the learner draws the lamps of the named aspect.
            answer = lampsField(catalog[question.aspect].outputs);
        }
        csv += csvRow({std::to_string(i + 1), kindWord(question.kind),
                       question.shown ? lampsField(*question.shown) : std::string(),
                       question.prompt, options, answer});
    }
    return csv;
}

} // namespace lumitrak::learn
