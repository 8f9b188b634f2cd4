// The class report in words: its sections, each a titled table with its headings and cells,
// as every front end shows them; written out here as Markdown for the terminal and as JSON
// for the page, so that no front end words them itself.
#pragma once

#include "learn/class_report.h"

#include <string>
#include <vector>

namespace lumitrak::learn {

struct ReportTable {
    std::string id;    // "learners", "kinds", "aspects", "confusions"
    std::string title; // "Žáci"
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::string note; // a line under the table, or none
};

struct ClassReportText {
    std::string title; // "Přehled třídy"
    std::vector<ReportTable> tables;
    std::string refusedTitle;         // "Vynechané soubory"
    std::vector<std::string> refused; // one refusalLine a file left out
};

ClassReportText classReportText(const Catalog& catalog, const ClassReport& report);

// "soubor.csv: reason" for a file left out.
std::string refusalLine(const RefusedFile& refused);

std::string classReportMarkdown(const Catalog& catalog, const ClassReport& report);

// {"learners":[{"learner","right","questions","percent"}],
//  "kinds":[{"kind","title","right","asked","percent"}],
//  "aspects":[{"id","name","right","asked","percent"}], "untraced":N,
//  "confusions":[{"kind","title","answer","takenFor","times"}],
//  "refused":["soubor.csv: reason",...],
//  "title":"Přehled třídy","tables":[{"id","title","headings":[...],"rows":[[...]],"note"}],
//  "refusedTitle":"Vynechané soubory"}: the tables as classReportText words them.
std::string classReportJson(const Catalog& catalog, const ClassReport& report);

} // namespace lumitrak::learn
