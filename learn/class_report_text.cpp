/*
 * Turns a finished ClassReport into words and then into two outputs. classReportText does the
 * wording: it builds the tables as plain strings, and both classReportMarkdown and classReportJson
 * call it, so the terminal and the page show the same titles, headings and cells. The JSON also
 * carries the raw numbers beside those worded tables. The functions keep no state between calls.
 * Aspect indices in the report are looked up in the catalogue passed along, so it must be the one
 * the report was computed with.
 */
#include "learn/class_report_text.h"

#include <nlohmann/json.hpp>

namespace lumitrak::learn {
namespace {

// Gives the three cells that the first three tables have headings for, so a share of 7 right out
// of 10 reads "7 z 10" and then its percentage. A table using it needs exactly three headings.
std::vector<std::string> shareCells(std::string first, const Share& share) {
    return {std::move(first), std::to_string(share.right) + " z " + std::to_string(share.asked),
            std::to_string(percent(share)) + " %"};
}

// A cell's text with the characters that would end or break it written otherwise.
std::string cell(const std::string& text) {
    // The text "a|b" comes out as "a\|b", and a line break becomes a space because a Markdown row
    // must stay on one line. Going byte by byte does not harm UTF-8, since neither character's
    // byte occurs inside a longer sequence.
    std::string out;
    for (const char c : text) {
        out += c == '|' ? std::string("\\|") : c == '\n' ? std::string(" ") : std::string(1, c);
    }
    return out;
}

// The cells "a" and "b" give "| a | b |" and a line break.
std::string markdownRow(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& text : cells) {
        row += " " + cell(text) + " |";
    }
    return row + "\n";
}

// The reference points into text.tables, and adding another table may move the vector's storage.
// Fill a table, its note included, before calling this again, as classReportText does.
ReportTable& addTable(ClassReportText& text, std::string id, std::string title,
                      std::vector<std::string> headings) {
    ReportTable& table = text.tables.emplace_back();
    table.id = std::move(id);
    table.title = std::move(title);
    table.headings = std::move(headings);
    return table;
}

} // namespace

// The reason is set in the middle of a sentence, so it has to be a clause without a full stop.
std::string refusalLine(const RefusedFile& refused) {
    return refused.name + ": " + refused.reason + ", a proto je vynechán";
}

// All four tables are added even when they have no rows, and the order of the calls here is the
// order in which they are shown.
ClassReportText classReportText(const Catalog& catalog, const ClassReport& report) {
    ClassReportText text;
    text.title = "Přehled třídy";
    ReportTable& learners = addTable(text, "learners", "Žáci", {"Žák", "Správně", "Úspěšnost"});
    for (const LearnerScore& learner : report.learners) {
        learners.rows.push_back(shareCells(learner.learner, {learner.right, learner.questions}));
    }
    ReportTable& kinds = addTable(text, "kinds", "Druhy otázek", {"Druh", "Správně", "Úspěšnost"});
    for (const KindShare& kind : report.kinds) {
        kinds.rows.push_back(shareCells(kindTitle(kind.kind), kind.share));
    }
    ReportTable& aspects = addTable(text, "aspects", "Návěsti", {"Návěst", "Správně", "Úspěšnost"});
    for (const AspectShare& aspect : report.aspects) {
        aspects.rows.push_back(shareCells(catalog[aspect.aspect].name, aspect.share));
    }
    // Without untraced answers the note stays empty, which the Markdown writer takes as no note at
    // all.
    if (report.untraced > 0) {
        aspects.note =
            "Odpovědí, jejichž otázka sedí na víc návěstí: " + std::to_string(report.untraced) +
            " (v návěstech nepočítány)";
    }
    ReportTable& confusions = addTable(text, "confusions", "Nejčastější záměny",
                                       {"Druh", "Správně je", "Zaměněno za", "Kolikrát"});
    for (const ClassConfusion& confusion : report.confusions) {
        confusions.rows.push_back({kindTitle(confusion.kind), confusion.answer, confusion.takenFor,
                                   std::to_string(confusion.times)});
    }
    text.refusedTitle = "Vynechané soubory";
    for (const RefusedFile& refused : report.refused) {
        text.refused.push_back(refusalLine(refused));
    }
    return text;
}

std::string classReportMarkdown(const Catalog& catalog, const ClassReport& report) {
    const ClassReportText text = classReportText(catalog, report);
    std::string out = "# " + text.title + "\n";
    for (const ReportTable& table : text.tables) {
        // The lone "|" opens the line under the headings and the loop adds one "---|" for each, so
        // three headings give "|---|---|---|". Markdown needs as many columns here as in the
        // heading row.
        out += "\n## " + table.title + "\n\n" + markdownRow(table.headings) + "|";
        for (std::size_t i = 0; i < table.headings.size(); ++i) {
            out += "---|";
        }
        out += "\n";
        for (const std::vector<std::string>& row : table.rows) {
            out += markdownRow(row);
        }
        // The blank line ends the table; without it the note would be read as one more row.
        if (!table.note.empty()) {
            out += "\n" + table.note + "\n";
        }
    }
    if (!text.refused.empty()) {
        out += "\n## " + text.refusedTitle + "\n\n";
        for (const std::string& line : text.refused) {
            out += "- " + line + "\n";
        }
    }
    return out;
}

std::string classReportJson(const Catalog& catalog, const ClassReport& report) {
    using nlohmann::json;
    // The arrays are made first so that an empty section is written as [] and its key is still
    // there.
    json out = {{"learners", json::array()},   {"kinds", json::array()},
                {"aspects", json::array()},    {"untraced", report.untraced},
                {"confusions", json::array()}, {"refused", json::array()}};
    for (const LearnerScore& learner : report.learners) {
        // Each inner list is a pair starting with a string, which is how the JSON library knows to
        // build an object. An item of another shape would turn the whole entry into an array.
        out["learners"].push_back({{"learner", learner.learner},
                                   {"right", learner.right},
                                   {"questions", learner.questions},
                                   {"percent", percent({learner.right, learner.questions})}});
    }
    for (const KindShare& kind : report.kinds) {
        out["kinds"].push_back({{"kind", kindWord(kind.kind)},
                                {"title", kindTitle(kind.kind)},
                                {"right", kind.share.right},
                                {"asked", kind.share.asked},
                                {"percent", percent(kind.share)}});
    }
    for (const AspectShare& aspect : report.aspects) {
        out["aspects"].push_back({{"id", catalog[aspect.aspect].id},
                                  {"name", catalog[aspect.aspect].name},
                                  {"right", aspect.share.right},
                                  {"asked", aspect.share.asked},
                                  {"percent", percent(aspect.share)}});
    }
    for (const ClassConfusion& confusion : report.confusions) {
        out["confusions"].push_back({{"kind", kindWord(confusion.kind)},
                                     {"title", kindTitle(confusion.kind)},
                                     {"answer", confusion.answer},
                                     {"takenFor", confusion.takenFor},
                                     {"times", confusion.times}});
    }
    // From here on come the worded parts: the cells in "rows" are the same strings as in the
    // Markdown, before any escaping, and "refused" holds whole sentences, not name and reason
    // apart.
    const ClassReportText text = classReportText(catalog, report);
    out["refused"] = text.refused;
    out["title"] = text.title;
    out["refusedTitle"] = text.refusedTitle;
    out["tables"] = json::array();
    for (const ReportTable& table : text.tables) {
        out["tables"].push_back({{"id", table.id},
                                 {"title", table.title},
                                 {"headings", table.headings},
                                 {"rows", table.rows},
                                 {"note", table.note}});
    }
    // Texts from the files may hold any bytes: broken UTF-8 is replaced, never thrown at.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace lumitrak::learn
