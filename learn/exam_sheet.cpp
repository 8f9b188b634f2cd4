/*
 * Words an exam's outcome as a table of strings, taking the score and verdicts from Exam and the
 * reading of lamps from Catalog.
 */
#include "learn/exam_sheet.h"

#include "learn/percent.h"

namespace lumitrak::learn {

std::string examQuestionText(const Catalog& catalog, const Question& question) {
    if (!question.shown) {
        return question.prompt;
    }
    return question.prompt + " (návěstidlo: " + catalog.lampsRead(*question.shown) + ")";
}

ExamSheet examSheet(const Catalog& catalog, const Exam& exam) {
    ExamSheet sheet;
    const std::string seed = std::to_string(exam.settings().seed);
    const Share share = exam.share();
    sheet.title = "Výsledek zkoušky číslo " + seed;
    // The percentage is rounded down, so 2 of 3 shows as 66 %; passing is decided by the exam, not
    // by this figure.
    sheet.summary = std::to_string(share.right) + " z " + std::to_string(share.asked) + " bodů (" +
                    std::to_string(percent(share)) + " %), ke složení je třeba " +
                    std::to_string(exam.settings().passPercent) + " %: zkouška " +
                    (exam.passed() ? "složena." : "nesložena.");
    sheet.passed = exam.passed();
    sheet.headings = {"Č.", "Otázka", "Vaše odpověď", "Správná odpověď", "Bod"};
    // Verdict i belongs to question i. The rows cover only the questions answered, while the share
    // above counts all of them, so the sheet suits a finished exam.
    for (std::size_t i = 0; i < exam.verdicts().size(); ++i) {
        const Verdict& verdict = exam.verdicts()[i];
        sheet.rows.push_back(
            {{std::to_string(i + 1), examQuestionText(catalog, exam.questions()[i]), verdict.given,
              verdict.rightAnswer, verdict.right ? "1" : "0"},
             verdict.right});
    }
    return sheet;
}

} // namespace lumitrak::learn
