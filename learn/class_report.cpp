/*
 * Turns learners' result files into one report on the class. Each file is parsed as CSV, then
 * checked row by row against the catalog, and its first fault refuses it whole with a reason in
 * Czech. Rows of accepted files are added up per learner, kind, aspect and mistaken answer in
 * ordered maps, which are finally copied into the report's lists. Since checking ends before
 * counting starts, a refused file leaves no trace in the totals.
 */
#include "learn/class_report.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>
#include <variant>

namespace lumitrak::learn {
namespace {

constexpr std::string_view kHeader = "number,kind,prompt,given,answer,right";

using Record = std::vector<std::string>;

// The records of CSV text as resultCsv writes it: fields quoted when they hold a comma, a
// quote or a line break, a quote inside doubled. A line may end in "\r\n" as well.
std::variant<std::vector<Record>, std::string> readCsv(std::string_view text) {
    std::vector<Record> records;
    Record record;
    std::string field;
    bool quoted = false;
    // Tells a record that has begun from the end of the text, so a final line break adds no empty
    // record, while a last line ending in a comma still gets its empty last field.
    bool started = false; // something of this record read
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A doubled quote must be tested before a closing one. Inside quotes, commas and line
            // breaks are plain text, so "a ""b"", c" gives the single field a "b", c.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; later in an unquoted field it is
        // kept as an ordinary character.
        if (c == '"' && field.empty()) {
            quoted = started = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            // A moved-from string has no promised content, so it is cleared before reuse.
            field.clear();
            started = true;
        } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            // Steps onto the "\n" of a "\r\n" pair so that the pair ends one record, not two. A
            // "\r" on its own never gets here and stays in the field.
            i += c == '\r' ? 1 : 0;
            record.push_back(std::move(field));
            records.push_back(std::move(record));
            record.clear();
            field.clear();
            started = false;
        } else {
            field += c;
            started = true;
        }
    }
    if (quoted) {
        return std::string("má neuzavřené uvozovky");
    }
    // Keeps a last record that has no line break after it.
    if (started || !field.empty()) {
        record.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

struct Row {
    Kind kind;
    std::string answer;
    std::string given;
    bool right;
    std::optional<std::size_t> aspect; // when the question fits one aspect's alone
};

std::string atRow(std::size_t row, const std::string& what) {
    return "na řádku " + std::to_string(row) + " " + what;
}

// The aspect whose question this is, when all the aspects it fits share one name (the
// first of them then); none when they differ or none fits.
std::optional<std::optional<std::size_t>> traceAspect(const Catalog& catalog, Kind kind,
                                                      const std::string& prompt,
                                                      const std::string& answer) {
    // The result has three cases: an empty outer optional when no aspect fits, which makes
    // readSheet refuse the file; an empty inner one when the fits differ in name, which the report
    // counts as untraced; and otherwise an index.
    std::vector<std::size_t> fits;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        // The file does not say which way round a question was asked, so both are tried; the break
        // keeps an aspect from being listed twice.
        for (const bool reverse : {false, true}) {
            if (answerText(catalog[i], kind, reverse) == answer &&
                questionPrompt(catalog[i], kind, reverse) == prompt) {
                fits.push_back(i);
                break;
            }
        }
    }
    if (fits.empty()) {
        return std::nullopt;
    }
    const bool oneName = std::all_of(fits.begin(), fits.end(), [&](std::size_t i) {
        return catalog[i].name == catalog[fits.front()].name;
    });
    // Both branches are of the inner type, so the nullopt here becomes a filled outer optional
    // holding an empty one, unlike the return for no fits above.
    return oneName ? std::optional<std::size_t>(fits.front()) : std::nullopt;
}

std::variant<std::vector<Row>, std::string> readSheet(const Catalog& catalog,
                                                      const std::string& text) {
    // Checked before parsing, so an oversized file costs no work on its records.
    if (text.size() > kLargestResultFile) {
        return std::string("je větší než 1 MB, a tak není výsledkem zkoušky");
    }
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3); // a byte-order mark an editor may have added
    }
    if (body.empty()) {
        return std::string("je prázdný");
    }
    auto read = readCsv(body);
    if (const auto* error = std::get_if<std::string>(&read)) {
        return *error;
    }
    const std::vector<Record>& records = std::get<std::vector<Record>>(read);
    const std::string header = "nezačíná hlavičkou výsledků zkoušky (" + std::string(kHeader) + ")";
    // The field count is tested before the names are joined, since one quoted field holding the
    // whole header would join to the same text.
    if (records.empty() || records.front().size() != 6) {
        return header;
    }
    std::string first;
    for (const std::string& field : records.front()) {
        first += (first.empty() ? "" : ",") + field;
    }
    if (first != kHeader) {
        return header;
    }
    std::vector<Row> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Record& r = records[i];
        // Counts records with the header as 1, so the first answer is on row 2. A quoted line
        // break makes this differ from the line an editor shows.
        const std::size_t line = i + 1;
        if (r.size() != 6) {
            return atRow(line, "není šest polí, ale " + std::to_string(r.size()));
        }
        // Numbers must run 1, 2, 3 without gaps and are compared as text, so "01" is refused too.
        if (r[0] != std::to_string(i)) {
            return atRow(line, "je číslo otázky „" + r[0] + "“ místo " + std::to_string(i));
        }
        const std::optional<Kind> kind = parseKind(r[1]);
        if (!kind) {
            return atRow(line, "je neznámý druh otázky „" + r[1] + "“");
        }
        if (r[5] != "0" && r[5] != "1") {
            return atRow(line, "je ve sloupci right „" + r[5] + "“ místo 0 nebo 1");
        }
        const bool right = r[5] == "1";
        // The point must agree with the texts: 1 needs given and answer to be identical, 0 needs
        // them to differ.
        if (right != (r[3] == r[4])) {
            return atRow(line, "nesouhlasí bod s odpovědí");
        }
        const auto traced = traceAspect(catalog, *kind, r[2], r[4]);
        if (!traced) {
            return atRow(line, "není otázka o žádné návěsti simulátoru");
        }
        rows.push_back({*kind, r[4], r[3], right, *traced});
    }
    if (rows.empty()) {
        return std::string("neobsahuje žádnou odpověď");
    }
    return rows;
}

} // namespace

std::string learnerName(const std::string& fileName) {
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // kept. "7b/pupil.csv" becomes "pupil".
    std::string name = fileName.substr(fileName.find_last_of("/\\") + 1);
    // A file named just ".csv" keeps its name instead of ending up empty; the match is
    // case-sensitive.
    if (name.size() > 4 && name.ends_with(".csv")) {
        name.resize(name.size() - 4);
    }
    return name;
}

ClassReport classReport(const Catalog& catalog, const std::vector<ResultFile>& files) {
    ClassReport report;
    std::map<Kind, Share> kinds;
    // Keyed by catalog index, so the report lists aspects in the catalog's order.
    std::map<std::size_t, Share> aspects;
    std::map<std::tuple<Kind, std::string, std::string>, int> confused;
    for (const ResultFile& file : files) {
        auto read = readSheet(catalog, file.text);
        if (const auto* reason = std::get_if<std::string>(&read)) {
            report.refused.push_back({file.name, *reason});
            continue;
        }
        LearnerScore score{learnerName(file.name), 0, 0};
        for (const Row& row : std::get<std::vector<Row>>(read)) {
            const int point = row.right ? 1 : 0;
            score.right += point;
            ++score.questions;
            Share& kind = kinds[row.kind];
            kind.right += point;
            ++kind.asked;
            if (row.aspect) {
                Share& aspect = aspects[*row.aspect];
                aspect.right += point;
                ++aspect.asked;
            } else {
                ++report.untraced;
            }
            // An empty answer lowers the scores but is no confusion, as nothing was taken for the
            // right answer.
            if (!row.right && !row.given.empty()) {
                ++confused[{row.kind, row.answer, row.given}];
            }
        }
        report.learners.push_back(std::move(score));
    }
    // Walks kAllKinds so the report follows that list's order, and leaves out kinds no accepted
    // file asked.
    for (const Kind kind : kAllKinds) {
        if (const auto found = kinds.find(kind); found != kinds.end()) {
            report.kinds.push_back({kind, found->second});
        }
    }
    for (const auto& [aspect, share] : aspects) {
        report.aspects.push_back({aspect, share});
    }
    for (const auto& [key, times] : confused) {
        report.confusions.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), times});
    }
    // The most frequent first; among equals, in the kinds' and the texts' order.
    std::sort(report.confusions.begin(), report.confusions.end(),
              [](const ClassConfusion& a, const ClassConfusion& b) {
                  // The counts are swapped between the sides to sort downwards, the other members
                  // are not: for a with 5 and b with 3 it compares 3 < 5, so a comes first.
                  return std::tie(b.times, a.kind, a.answer, a.takenFor) <
                         std::tie(a.times, b.kind, b.answer, b.takenFor);
              });
    // Cut only after sorting, so the least frequent are the ones dropped.
    if (report.confusions.size() > kMostConfusions) {
        report.confusions.resize(kMostConfusions);
    }
    return report;
}

} // namespace lumitrak::learn
