// A finished exam's result sheet in words, as every front end shows, prints and saves it: its
// title, the score against the pass mark, the columns' headings and a row for each question.
#pragma once

#include "learn/catalog.h"
#include "learn/exam.h"
#include "learn/question.h"

#include <array>
#include <string>
#include <vector>

namespace lumitrak::learn {

inline constexpr std::size_t kSheetColumns = 5; // number, question, given, right answer, point

struct ExamSheetRow {
    std::array<std::string, kSheetColumns> cells;
    bool right = false;
};

struct ExamSheet {
    std::string title;   // "Výsledek zkoušky číslo 42"
    std::string summary; // "41 z 50 bodů (82 %), ke složení je třeba 80 %: zkouška složena."
    bool passed = false;
    std::array<std::string, kSheetColumns> headings;
    std::vector<ExamSheetRow> rows;
};

ExamSheet examSheet(const Catalog& catalog, const Exam& exam);

// What the sheet says of a question: its prompt, with the signal it showed read by its lamps,
// as the paper exam words it: "Která návěst to je? (návěstidlo: svítí: Zelená)".
std::string examQuestionText(const Catalog& catalog, const Question& question);

} // namespace lumitrak::learn
