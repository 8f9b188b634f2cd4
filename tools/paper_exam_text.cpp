/*
 * Builds the exam as one Markdown string in two passes over the same questions: first the test,
 * then the key. Both passes number by position, so an entry in the key matches its question.
 * Signals appear as the catalog's words for their lamps, and nothing is drawn.
 */
#include "tools/paper_exam_text.h"

#include "learn/question.h"

#include <array>
#include <string_view>

namespace lumitrak::tools {
namespace {

constexpr std::array<std::string_view, learn::kOptionCount> kLetters = {"a)", "b)", "c)"};

// Turns a position counted from 0 into a printed number: index 0 gives "1. ".
std::string number(std::size_t index) {
    return std::to_string(index + 1) + ". ";
}

} // namespace

std::string paperExamMarkdown(const learn::Catalog& catalog, const learn::ExamSettings& settings) {
    const std::vector<learn::Question> questions = learn::examQuestions(catalog, settings);
    const std::string seed = std::to_string(settings.seed);
    const int toPass = learn::pointsToPass(settings);
    std::string out = "# Zkouška z rychlostní návěstní soustavy, test č. " + seed + "\n\n";
    out += std::to_string(questions.size()) +
           " otázek, u každé jedna správná ze tří možností "
           "za jeden bod; k úspěchu nejméně " +
           std::to_string(toPass) + " bodů (" + std::to_string(settings.passPercent) + " %).\n\n";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const learn::Question& question = questions[i];
        out += number(i);
        if (question.kind == learn::Kind::Build) {
            out += "Zakreslete do návěstidla: " + catalog[question.aspect].name + "\n";
            // A question answered by drawing has no options to list, so it ends with its prompt.
            continue;
        }
        out += question.prompt;
        if (question.shown) {
            // If the catalog finds no aspect for the shown state, the question's own lamps are
            // printed.
            const std::optional<std::size_t> shown = catalog.showing(*question.shown);
            out += " (návěstidlo: " + catalog[shown.value_or(question.aspect)].lamps + ")";
        }
        out += "\n";
        for (std::size_t option = 0; option < kLetters.size(); ++option) {
            out += "   - ";
            out += kLetters[option];
            out += " " + question.optionTexts[option] + "\n";
        }
    }
    out += "\n## Klíč správných odpovědí\n\n";
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const learn::Question& question = questions[i];
        out += number(i);
        // The answer is an index into the options, so without them the lamps are the key.
        if (question.hasOptions()) {
            out += kLetters[question.answer];
            out += " " + question.optionTexts[question.answer] + "\n";
        } else {
            out += catalog[question.aspect].lamps + "\n";
        }
    }
    return out;
}

} // namespace lumitrak::tools
