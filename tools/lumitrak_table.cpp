// Prints every state a user can reach on the signal panel, with what the signals show, or
// writes the chart of every aspect as a PDF file; or writes a paper exam and its key.
#include "learn/catalog.h"
#include "learn/exam.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "tools/paper_exam_text.h"

#ifdef LUMITRAK_TABLE_PDF
#include "tools/paper_exam_pdf.h"
#include "ui/aspect_chart.h"
#include "ui/fonts.h"

#include <QApplication>

#include <functional>
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// An exam longer than this is no exam a teacher prints.
constexpr int kMaxExamQuestions = 500;

constexpr const char* kUsage =
    "Usage: lumitrak-table [--csv | --pdf FILE]\n"
    "       lumitrak-table --exam SEED [--questions N] [--csv | --pdf FILE]\n"
    "Prints every combination of the main-signal selectors that can be reached from the\n"
    "start state, with the lamps of the main signal, the enabled selectors, the distant\n"
    "signal, the cab repeater, the vigilance note (blue lamp dark) and the aspect's name.\n"
    "  --csv           comma-separated values instead of a Markdown table\n"
    "  --pdf FILE      write an A4 chart of every aspect to FILE instead, drawn as the\n"
    "                  windows draw the signals (needs a build with the windows)\n"
    "  --exam SEED     a paper exam instead: its questions and then its answer key, the\n"
    "                  same as the program's exam with that seed (a whole number from 0\n"
    "                  to 18446744073709551615); as Markdown, as CSV with --csv (columns\n"
    "                  number,kind,lamps,prompt,options,answer), or with --pdf as an A4\n"
    "                  PDF with the signals drawn as the chart draws them\n"
    "  --questions N   the exam's number of questions, 1 to 500 (default 50)\n"
    "  --help          show this text\n";

#ifdef LUMITRAK_TABLE_PDF
// The windows draw the chart and the paper exam; no screen is needed for that.
int withWindows(char* program, const std::function<QString(const lumitrak::ui::Fonts&)>& draw) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's name alone: the options are the tool's, not the toolkit's.
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    const QString error = draw(lumitrak::ui::Fonts());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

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
#else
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
#endif

int usageError(const std::string& message) {
    std::fprintf(stderr, "lumitrak-table: %s (try --help)\n", message.c_str());
    return 2;
}

// A whole number written in decimal digits alone, within 0..MAX.
std::optional<std::uint64_t> parseWhole(std::string_view text, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace

int main(int argc, char** argv) {
    bool csv = false;
    const char* pdf = nullptr;
    std::optional<std::uint64_t> seed;
    std::optional<int> questions;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--pdf" && hasValue) {
            pdf = argv[++i];
        } else if (arg == "--pdf") {
            return usageError("--pdf needs a file name");
        } else if (arg == "--exam") {
            seed = hasValue ? parseWhole(argv[++i], UINT64_MAX) : std::nullopt;
            if (!seed) {
                return usageError("--exam needs a seed, a whole number from 0 to " +
                                  std::to_string(UINT64_MAX));
            }
        } else if (arg == "--questions") {
            const auto count = hasValue ? parseWhole(argv[++i], kMaxExamQuestions) : std::nullopt;
            if (!count || *count == 0) {
                return usageError("--questions needs a number of questions from 1 to " +
                                  std::to_string(kMaxExamQuestions));
            }
            questions = static_cast<int>(*count);
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return usageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (pdf != nullptr && csv) {
        return usageError("--csv and --pdf exclude each other");
    }
    if (questions && !seed) {
        return usageError("--questions is for an exam, given with --exam SEED");
    }
    if (seed) {
        lumitrak::learn::ExamSettings settings;
        settings.seed = *seed;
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
    if (pdf != nullptr) {
        return writeChart(argv[0], pdf);
    }
    const lumitrak::Exploration exploration = lumitrak::exploreReachableStates();
    const std::string table =
        csv ? lumitrak::csvTable(exploration) : lumitrak::markdownTable(exploration);
    std::fputs(table.c_str(), stdout);
    return 0;
}
