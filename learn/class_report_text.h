// The class report written out: as Markdown tables for the terminal and as JSON for the
// page, both with the Czech headings and the aspects' names, so that no front end words it.
#pragma once

#include "learn/class_report.h"

#include <string>

namespace lumitrak::learn {

// The Czech word of a question's kind: "název", "význam", "sestavení", "návěstidla vedle".
const char* kindTitle(Kind kind);

// "soubor.csv: reason" for a file left out.
std::string refusalLine(const RefusedFile& refused);

std::string classReportMarkdown(const Catalog& catalog, const ClassReport& report);

// {"learners":[{"learner","right","questions","percent"}],
//  "kinds":[{"kind","title","right","asked","percent"}],
//  "aspects":[{"id","name","right","asked","percent"}], "untraced":N,
//  "confusions":[{"kind","title","answer","takenFor","times"}],
//  "refused":["soubor.csv: reason",...]}
std::string classReportJson(const Catalog& catalog, const ClassReport& report);

} // namespace lumitrak::learn
