/*
 * Writes the learning mode's state into JSON objects that the caller owns. Wording comes ready
 * from progressText and examSheet, and lamps come from a signal's outputs, so these functions
 * mostly fix the keys and the nesting. Nested arrays and objects are scoped variables, and their
 * lifetimes follow the nesting of the JSON.
 */
#include "learn/learn_view.h"

#include "learn/exam_sheet.h"
#include "learn/progress_text.h"
#include "signal/lamps.h"

#include <cstddef>
#include <string>

namespace lumitrak::learn {

namespace {

// Taken by rvalue reference so that callers can pass the object just opened, as a temporary that
// ends with the call.
void writeLamps(JsonObject&& lamps, const SignalOutputs& outputs) {
    const auto main = lampsOf(SignalId::Main);
    // Position i must mean the same lamp in lampsOf and in outputs.main; the look is written as
    // its number.
    for (std::size_t i = 0; i < main.size(); ++i) {
        lamps.member(main[i].id, static_cast<int>(outputs.main[i]));
    }
}

} // namespace

void writeQuestion(JsonObject& view, const Catalog& catalog, const Question& question) {
    view.member("kind", kindWord(question.kind));
    view.member("reverse", question.reverse);
    view.member("prompt", question.prompt);
    // Both members appear together or not at all, so a reader can test for either.
    if (question.shown) {
        writeLamps(view.object("lamps"), *question.shown);
        view.member("lampsRead", catalog.lampsRead(*question.shown));
    }
    {
        // The array is opened even without options, giving an empty list instead of a missing key.
        // The block ends its lifetime before anything else is written to the view.
        JsonArray options = view.array("options");
        if (question.hasOptions()) {
            for (const std::string& text : question.optionTexts) {
                options.value(text);
            }
        }
    }
    if (question.optionsAreSignals()) {
        JsonArray lamps = view.array("optionLamps");
        // The options are indices into the catalog, so the question must have been made from this
        // same catalog.
        for (const std::size_t aspect : question.options) {
            writeLamps(lamps.object(), catalog[aspect].outputs);
        }
    }
}

void writeVerdict(JsonObject& view, const Verdict& verdict) {
    view.member("right", verdict.right);
    view.member("given", verdict.given);
    view.member("rightAnswer", verdict.rightAnswer);
    view.member("explanation", verdict.explanation);
}

void writeProgress(JsonObject& view, const Catalog& catalog, const Deck& deck, Seconds now) {
    // Worded with the same NOW as the due count and the known shares below, so that text and
    // numbers describe one moment.
    const ProgressText text = progressText(catalog, deck, now);
    view.member("due", deck.dueCount(now));
    view.member("title", text.title);
    view.member("dueText", text.due);
    view.member("retention", text.retention);
    view.member("retentionHelp", text.retentionHelp);
    view.member("retentionPercent", text.retentionPercent);
    view.member("fewestRetentionPercent", text.fewestRetentionPercent);
    view.member("mostRetentionPercent", text.mostRetentionPercent);
    view.member("newPerDay", text.newPerDay);
    view.member("newPerDayHelp", text.newPerDayHelp);
    view.member("newPerDayValue", text.newPerDayValue);
    view.member("mostNewPerDay", text.mostNewPerDay);
    view.member("examDate", text.examDate);
    view.member("examDateHelp", text.examDateHelp);
    view.member("examDateValue", text.examDateValue);
    view.member("examPlan", text.examPlan);
    view.member("tilesLabel", text.tilesLabel);
    {
        JsonArray aspects = view.array("aspects");
        // Tiles are matched to aspects by index: text.tiles needs an entry for every aspect, in
        // catalog order.
        for (std::size_t i = 0; i < catalog.size(); ++i) {
            const Aspect& aspect = catalog[i];
            JsonObject item = aspects.object();
            item.member("id", aspect.id);
            writeLamps(item.object("lamps"), aspect.outputs);
            // Adding 0.5 before the cast rounds to the nearest thousandth: 0.7346 becomes 735.
            item.member("known", static_cast<int>(deck.knownShare(aspect.id, now) * 1000 + 0.5));
            item.member("label", text.tiles[i].label);
            item.member("percent", text.tiles[i].percent);
        }
    }
    // The list's lifetime ends when the lambda returns, before the next heading is written.
    const auto lines = [&view](std::string_view key, const std::vector<std::string>& texts) {
        JsonArray list = view.array(key);
        for (const std::string& line : texts) {
            list.value(line);
        }
    };
    view.member("confusionsHeading", text.confusionsHeading);
    lines("confusions", text.confusions);
    view.member("leechesHeading", text.leechesHeading);
    lines("leeches", text.leeches);
    view.member("none", text.none);
}

void writeExamResult(JsonObject& view, const Catalog& catalog, const Exam& exam) {
    const ExamSheet sheet = examSheet(catalog, exam);
    // Written as text because a seed may use all 64 bits, more than a JavaScript number holds
    // exactly.
    view.member("seed", std::to_string(exam.settings().seed));
    view.member("passed", sheet.passed);
    view.member("title", sheet.title);
    view.member("summary", sheet.summary);
    {
        JsonArray headings = view.array("headings");
        for (const std::string& heading : sheet.headings) {
            headings.value(heading);
        }
    }
    // Stays open until the function returns, so a further member of the view belongs above it or
    // needs a block around the rows.
    JsonArray rows = view.array("rows");
    for (const ExamSheetRow& row : sheet.rows) {
        JsonObject item = rows.object();
        item.member("right", row.right);
        // Declared after item, so it is destroyed first: the inner array ends before the row that
        // holds it.
        JsonArray cells = item.array("cells");
        for (const std::string& cell : row.cells) {
            cells.value(cell);
        }
    }
}

} // namespace lumitrak::learn
