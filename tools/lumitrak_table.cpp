// Prints every state a user can reach on the signal panel, with what the signals show, or
// writes the chart of every aspect as a PDF file; or writes a paper exam and its key; or
// reads a class's exam results into a report.
#include "learn/catalog.h"
#include "learn/class_report.h"
#include "learn/class_report_text.h"
#include "learn/exam.h"
#include "learn/exam_settings.h"
#include "learn/worksheet.h"
#include "signal/line_address.h"
#include "signal/line_table.h"
#include "signal/line_view.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "tools/paper_exam_text.h"

#ifdef LUMITRAK_TABLE_PDF
#include "tools/class_report_pdf.h"
#include "tools/paper_exam_pdf.h"
#include "tools/worksheet_pdf.h"
#include "ui/aspect_chart.h"
#include "ui/fonts.h"

#include <QApplication>

#include <functional>
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Builds the help text with the limits filled in from the exam's own constants, so the help
// follows when they change.
std::string usage() {
    using namespace lumitrak::learn;
    std::string text =
        "Usage: lumitrak-table [--csv | --pdf FILE]\n"
        "       lumitrak-table --exam SEED [--questions N] [--csv | --pdf FILE]\n"
        "       lumitrak-table --report FILE... [--pdf FILE]\n"
        "       lumitrak-table --worksheet SEED [--pdf FILE]\n"
        "       lumitrak-table --trat ADDRESS [--csv]\n"
        "Prints every combination of the main-signal selectors that can be reached from the\n"
        "start state, with the lamps of the main signal, the enabled selectors, the distant\n"
        "signal, the cab repeater, the vigilance note (blue lamp dark) and the aspect's name.\n"
        "  --csv           comma-separated values instead of a Markdown table\n"
        "  --pdf FILE      write an A4 chart of every aspect to FILE instead, drawn as the\n"
        "                  windows draw the signals (needs a build with the windows)\n"
        "  --exam SEED     a paper exam instead: its questions and then its answer key, the\n"
        "                  same as the program's exam with that seed (a whole number from\n"
        "                  @SEEDS); as Markdown, as CSV with --csv\n"
        "                  (columns number,kind,lamps,prompt,options,answer), or with --pdf\n"
        "                  as an A4 PDF with the signals drawn as the chart draws them\n"
        "  --questions N   the exam's number of questions, @QUESTIONS\n"
        "  --report FILE...  a class report instead, from exam results saved as CSV by the\n"
        "                  program or the page (one file a learner, named after them): each\n"
        "                  learner's score, the share right for each kind of question and\n"
        "                  each aspect, the pairs confused most; as Markdown, or as an A4 PDF\n"
        "                  with --pdf. A file that is no such export is named and left out\n"
        "  --worksheet SEED  a worksheet instead: main signals to name and names whose signal\n"
        "                  is to be coloured in, drawn from the seed (the same seed, the same\n"
        "                  sheet), and its key; as Markdown, or with --pdf as an A4 PDF with\n"
        "                  the signals drawn as the chart draws them and the key on the last page\n"
        "  --trat ADDRESS  a line of signals instead, from its address as the page writes it\n"
        "                  (trat=Pr,L:40,S3:stuj&vlak=1, the part after trat= alone, or a\n"
        "                  scene's name such as vjezd-odbocka-40): one row per place with its\n"
        "                  aspect and its lit lamps in the paper exam's form; as Markdown, or\n"
        "                  as CSV with --csv (columns place,aspect,lamps)\n"
        "  --help          show this text\n";
    // Replaces the first occurrence of a mark. Both marks have to stay in the text above: with one
    // missing, find() gives npos and replace() throws std::out_of_range.
    const auto put = [&text](std::string_view mark, const std::string& value) {
        text.replace(text.find(mark), mark.size(), value);
    };
    put("@SEEDS", std::to_string(kSmallestSeed) + " to " + std::to_string(kLargestSeed));
    put("@QUESTIONS", std::to_string(kFewestExamQuestions) + " to " +
                          std::to_string(kMostExamQuestions) + " (default " +
                          std::to_string(kDefaultExamQuestions) + ")");
    return text;
}

#ifdef LUMITRAK_TABLE_PDF
// The windows draw the chart and the paper exam; no screen is needed for that.
int withWindows(char* program, const std::function<QString(const lumitrak::ui::Fonts&)>& draw) {
    // Has to come before QApplication, which picks its platform plugin as it is built. A platform
    // the user has already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's name alone: the options are the tool's, not the toolkit's.
    int argc = 1;
    // QApplication keeps referring to argc and argv, so both are locals declared before it and
    // outlive it. The array ends with a null pointer as main's does.
    char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    // The fonts are made only once the application exists, and the temporary lasts until draw
    // returns. An empty string means success; other text is printed as it is and turns into exit
    // code 1.
    const QString error = draw(lumitrak::ui::Fonts());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// The writers below differ only in what they draw; withWindows sets up the toolkit and makes the
// exit code. It calls the lambda before it returns, so capturing by reference is enough. File
// names arrive as bytes in the system's encoding, hence fromLocal8Bit.
int writeChart(char* program, const char* file) {
    return withWindows(program, [file](const lumitrak::ui::Fonts& fonts) {
        return lumitrak::ui::saveAspectChart(QString::fromLocal8Bit(file), fonts);
    });
}

int writeExamPdf(char* program, const char* file, const lumitrak::learn::Catalog& catalog,
                 const lumitrak::learn::ExamSettings& settings) {
    return withWindows(program, [&](const lumitrak::ui::Fonts& fonts) {
        return lumitrak::tools::savePaperExam(QString::fromLocal8Bit(file), catalog, settings,
                                              fonts);
    });
}

int writeWorksheetPdf(char* program, const char* file, const lumitrak::learn::Catalog& catalog,
                      const lumitrak::learn::Worksheet& sheet) {
    return withWindows(program, [&](const lumitrak::ui::Fonts& fonts) {
        return lumitrak::tools::saveWorksheet(QString::fromLocal8Bit(file), catalog, sheet, fonts);
    });
}

int writeReportPdf(char* program, const char* file, const lumitrak::learn::Catalog& catalog,
                   const lumitrak::learn::ClassReport& report) {
    return withWindows(program, [&](const lumitrak::ui::Fonts& fonts) {
        return lumitrak::tools::saveClassReport(QString::fromLocal8Bit(file), catalog, report,
                                                fonts);
    });
}
#else
// Stands in for the PDF writers in a build without the windows. The functions below keep the
// signatures of the other branch, so main calls them without an #ifdef and passes on this 2, the
// same code as for a usage error.
int noWindows() {
    std::fputs("lumitrak-table: --pdf needs the windows, which this build leaves out "
               "(LUMITRAK_GUI=OFF)\n",
               stderr);
    return 2;
}

int writeChart(char*, const char*) {
    return noWindows();
}

int writeExamPdf(char*, const char*, const lumitrak::learn::Catalog&,
                 const lumitrak::learn::ExamSettings&) {
    return noWindows();
}

int writeReportPdf(char*, const char*, const lumitrak::learn::Catalog&,
                   const lumitrak::learn::ClassReport&) {
    return noWindows();
}

int writeWorksheetPdf(char*, const char*, const lumitrak::learn::Catalog&,
                      const lumitrak::learn::Worksheet&) {
    return noWindows();
}
#endif

// The files as given, read up to a little past the largest sheet; one that cannot be read
// is left empty with the reason.
struct ReadFile {
    lumitrak::learn::ResultFile file;
    // True also for an empty file, which reaches its end with nothing read. False when the file
    // can't be opened, or when reading fails before the first byte.
    bool readable;
};

ReadFile readResultFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit: a file that is too large comes back longer than
    // kLargestResultFile and can be told from one exactly at the limit, without reading the rest
    // of it.
    std::string text(lumitrak::learn::kLargestResultFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts off the zero bytes that the read didn't fill.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return {{path, std::move(text)}, in.gcount() > 0 || in.eof()};
}

// Prints the report, each file left out also on stderr; 1 when no file could be reported.
int writeReport(char* program, const std::vector<const char*>& paths, const char* pdf) {
    const lumitrak::learn::Catalog catalog = lumitrak::learn::Catalog::build();
    // Files that can't be read are kept apart, as classReport is given only texts that were read.
    // They join its own refusals afterwards, so the report and stderr name both kinds. With three
    // paths and one missing, two go to classReport and the third is added at the end of the
    // refused list.
    std::vector<lumitrak::learn::ResultFile> files;
    std::vector<lumitrak::learn::RefusedFile> unreadable;
    for (const char* path : paths) {
        ReadFile read = readResultFile(path);
        if (read.readable) {
            files.push_back(std::move(read.file));
        } else {
            unreadable.push_back({path, "nelze přečíst"});
        }
    }
    lumitrak::learn::ClassReport report = lumitrak::learn::classReport(catalog, files);
    report.refused.insert(report.refused.end(), unreadable.begin(), unreadable.end());
    // Printed before the check for learners, so the reasons are seen even when there is no report
    // to print.
    for (const lumitrak::learn::RefusedFile& refused : report.refused) {
        std::fprintf(stderr, "lumitrak-table: %s\n", lumitrak::learn::refusalLine(refused).c_str());
    }
    if (report.learners.empty()) {
        std::fputs("lumitrak-table: no file is an exam's results, so there is no report\n", stderr);
        return 1;
    }
    if (pdf != nullptr) {
        return writeReportPdf(program, pdf, catalog, report);
    }
    std::fputs(lumitrak::learn::classReportMarkdown(catalog, report).c_str(), stdout);
    // Still 0 when some files were left out, as long as one learner could be reported; stderr
    // alone names the others.
    return 0;
}

// Returns the exit code 2, so that a caller can print the message and leave in one return
// statement. Code 1 is kept for work that failed after the arguments were accepted.
int usageError(const std::string& message) {
    std::fprintf(stderr, "lumitrak-table: %s (try --help)\n", message.c_str());
    return 2;
}

// The line of ADDRESS as a table; an address that names no line is a usage error.
int writeLine(const char* address, bool csv) {
    const std::variant<lumitrak::LineSetup, std::string> parsed =
        lumitrak::parseLineArgument(address);
    // The variant holds either the line or the reason it was refused. Past this check it holds the
    // line, so the std::get below can't throw.
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return usageError("--trat: " + *reason);
    }
    const lumitrak::LineRules rules = lumitrak::LineRules::build();
    const lumitrak::Line line(rules, std::get<lumitrak::LineSetup>(parsed));
    const std::string table = lumitrak::lineTable(
        lumitrak::lineView(line), csv ? lumitrak::TableStyle::Csv : lumitrak::TableStyle::Markdown);
    std::fputs(table.c_str(), stdout);
    return 0;
}

// A worksheet's seed: a whole number written in decimal digits alone, within 0..MAX.
std::optional<std::uint64_t> parseWhole(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars takes no sign, space or prefix, so "-1" and " 7" fail at
    // once, while "12x" stops early and is caught by stop != end. "007" is accepted as 7. A number
    // beyond 64 bits, such as 18446744073709551616, comes back as an error and doesn't wrap round.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Works in two steps: the loop only collects the options, then the checks run and the first mode
// found does its work and returns. Options may therefore come in any order. The modes are tried as
// line, worksheet, report and exam, then the chart if only --pdf was given, and last the table of
// states. Each check relies on the modes above it having returned.
int main(int argc, char** argv) {
    bool csv = false;
    const char* pdf = nullptr;
    // Optional, so that "not given" differs from every number. The tests further down ask whether
    // a value is present, so --worksheet 0 is a worksheet with seed 0.
    std::optional<std::uint64_t> seed;
    std::optional<int> questions;
    std::optional<std::vector<const char*>> report;
    std::optional<std::uint64_t> worksheet;
    const char* line = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Says only that another argument follows, not that it looks like a value: in "--pdf
        // --csv" the file is named "--csv". An option that takes a value moves i past it with ++i.
        // When a single-valued option is repeated, the last one counts.
        const bool hasValue = i + 1 < argc;
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--pdf" && hasValue) {
            pdf = argv[++i];
        } else if (arg == "--pdf") {
            return usageError("--pdf needs a file name");
        } else if (arg == "--exam") {
            // A missing seed and a malformed one both end as an empty optional, so one message
            // serves for the two.
            seed = hasValue ? lumitrak::learn::parseExamSeed(argv[++i]) : std::nullopt;
            if (!seed) {
                return usageError("--exam needs a seed, a whole number from " +
                                  std::to_string(lumitrak::learn::kSmallestSeed) + " to " +
                                  std::to_string(lumitrak::learn::kLargestSeed));
            }
        } else if (arg == "--questions") {
            questions = hasValue ? lumitrak::learn::parseExamQuestions(argv[++i]) : std::nullopt;
            if (!questions) {
                return usageError("--questions needs a number of questions from " +
                                  std::to_string(lumitrak::learn::kFewestExamQuestions) + " to " +
                                  std::to_string(lumitrak::learn::kMostExamQuestions));
            }
        } else if (arg == "--worksheet") {
            // With UINT64_MAX as the limit the whole 64-bit range is allowed, and only
            // parseWhole's overflow check turns larger numbers away.
            worksheet = hasValue ? parseWhole(argv[++i], UINT64_MAX) : std::nullopt;
            if (!worksheet) {
                return usageError("--worksheet needs a seed, a whole number from 0 to " +
                                  std::to_string(UINT64_MAX));
            }
        } else if (arg == "--trat" && hasValue) {
            line = argv[++i];
        } else if (arg == "--trat") {
            return usageError("--trat needs the line's address");
        } else if (arg == "--report") {
            // Starts an empty list, so a second --report replaces the files of the first.
            report.emplace();
            // Takes file names up to the next argument that begins with two dashes. "--report
            // a.csv b.csv --pdf out.pdf" gives two files and leaves --pdf for the outer loop. The
            // pointers lead into argv, which lasts as long as the program.
            while (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                report->push_back(argv[++i]);
            }
            if (report->empty()) {
                return usageError("--report needs the exam results' files");
            }
        } else if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is reached, before the combinations are checked: "--csv --pdf x
            // --help" shows the help, but an error earlier on the command line comes first.
            std::fputs(usage().c_str(), stdout);
            return 0;
        } else {
            return usageError("unknown option '" + std::string(arg) + "'");
        }
    }
    // Comes before the modes because it holds for each of them; below, at most one of the two is
    // set.
    if (pdf != nullptr && csv) {
        return usageError("--csv and --pdf exclude each other");
    }
    if (line != nullptr && (pdf != nullptr || seed || questions || report || worksheet)) {
        return usageError("--trat goes with --csv alone");
    }
    if (line != nullptr) {
        return writeLine(line, csv);
    }
    // The options that a worksheet can't use; --pdf isn't among them, as it chooses the form of
    // the output. A line address needs no test, since that mode has returned by now.
    if (worksheet && (seed || csv || report || questions)) {
        return usageError("--worksheet goes with --pdf alone");
    }
    if (worksheet) {
        const lumitrak::learn::Catalog catalog = lumitrak::learn::Catalog::build();
        const lumitrak::learn::Worksheet sheet =
            lumitrak::learn::makeWorksheet(catalog, *worksheet);
        if (pdf != nullptr) {
            return writeWorksheetPdf(argv[0], pdf, catalog, sheet);
        }
        std::fputs(lumitrak::learn::worksheetMarkdown(catalog, sheet).c_str(), stdout);
        return 0;
    }
    if (report && (seed || csv)) {
        return usageError("--report goes with --pdf alone");
    }
    if (report) {
        return writeReport(argv[0], *report, pdf);
    }
    // Can only be judged after the loop, as --questions may stand before its --exam: "--questions
    // 20 --exam 7" is valid.
    if (questions && !seed) {
        return usageError("--questions is for an exam, given with --exam SEED");
    }
    if (seed) {
        lumitrak::learn::ExamSettings settings;
        settings.seed = *seed;
        // The default is filled in here and not in the loop, so that the check above can tell
        // whether --questions was given.
        settings.questions = questions.value_or(lumitrak::learn::kDefaultExamQuestions);
        const lumitrak::learn::Catalog catalog = lumitrak::learn::Catalog::build();
        if (pdf != nullptr) {
            return writeExamPdf(argv[0], pdf, catalog, settings);
        }
        const std::string text = csv ? lumitrak::learn::paperExamCsv(catalog, settings)
                                     : lumitrak::tools::paperExamMarkdown(catalog, settings);
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    // No mode was named, so --pdf alone means the chart of aspects.
    if (pdf != nullptr) {
        return writeChart(argv[0], pdf);
    }
    // The states are explored only on this last path; the modes above return without that work.
    const lumitrak::Exploration exploration = lumitrak::exploreReachableStates();
    const std::string table =
        csv ? lumitrak::csvTable(exploration) : lumitrak::markdownTable(exploration);
    std::fputs(table.c_str(), stdout);
    return 0;
}
