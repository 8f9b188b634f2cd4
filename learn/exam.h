// An exam in the written test's form: a number of questions (50 by default), three options
// each, one point for each right answer, no feedback until the end, and a pass mark. A seed
// gives the same exam everywhere: on the desktop, on the page and on paper.
#pragma once

#include "learn/catalog.h"
#include "learn/exam_settings.h"
#include "learn/percent.h"
#include "learn/question.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumitrak::learn {

// The exam's questions: every kind in turn, the aspects spread over all that have the kind's
// card, every one asked once before any again.
std::vector<Question> examQuestions(const Catalog& catalog, const ExamSettings& settings);

class Exam {
public:
    Exam(const Catalog& catalog, ExamSettings settings);

    const ExamSettings& settings() const { return settings_; }
    const std::vector<Question>& questions() const { return questions_; }
    std::size_t position() const { return verdicts_.size(); } // the open question's index
    bool finished() const { return verdicts_.size() == questions_.size(); }
    const Question& current() const { return questions_[verdicts_.size()]; }
    void answer(const Response& response);

    const std::vector<Verdict>& verdicts() const { return verdicts_; }
    // What the learner gave for each question answered, as given: kept to resume the exam.
    const std::vector<Response>& responses() const { return responses_; }
    int score() const;
    Share share() const { return {score(), static_cast<int>(questions_.size())}; }
    bool passed() const; // score at least the pass mark's share of the questions

    // The result sheet as CSV: number,kind,prompt,given,answer,right.
    std::string resultCsv() const;

private:
    const Catalog* catalog_;
    ExamSettings settings_;
    std::vector<Question> questions_;
    std::vector<Verdict> verdicts_;
    std::vector<Response> responses_;
};

// The paper test and its key as CSV: number,kind,lamps,prompt,options,answer.
std::string paperExamCsv(const Catalog& catalog, const ExamSettings& settings);

} // namespace lumitrak::learn
