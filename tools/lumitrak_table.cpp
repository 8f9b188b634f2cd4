// Prints every state a user can reach on the signal panel, with what the signals show, or
// writes the chart of every aspect as a PDF file.
#include "signal/reachable.h"
#include "signal/state_table.h"

#ifdef LUMITRAK_TABLE_PDF
#include "ui/aspect_chart.h"
#include "ui/fonts.h"

#include <QApplication>
#endif

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: lumitrak-table [--csv | --pdf FILE]\n"
    "Prints every combination of the main-signal selectors that can be reached from the\n"
    "start state, with the lamps of the main signal, the enabled selectors, the distant\n"
    "signal, the cab repeater, the vigilance note (blue lamp dark) and the aspect's name.\n"
    "  --csv       comma-separated values instead of a Markdown table\n"
    "  --pdf FILE  write an A4 chart of every aspect to FILE instead, drawn as the\n"
    "              windows draw the signals (needs a build with the windows)\n"
    "  --help      show this text\n";

int writeChart(char* program, const char* file) {
#ifdef LUMITRAK_TABLE_PDF
    // The windows draw the chart; no screen is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's name alone: the options are the tool's, not the toolkit's.
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication app(argc, argv);
    const QString error =
        lumitrak::ui::saveAspectChart(QString::fromLocal8Bit(file), lumitrak::ui::Fonts());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
#else
    (void)program;
    (void)file;
    std::fputs("lumitrak-table: --pdf needs the windows, which this build leaves out "
               "(LUMITRAK_GUI=OFF)\n",
               stderr);
    return 2;
#endif
}

} // namespace

int main(int argc, char** argv) {
    bool csv = false;
    const char* pdf = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--pdf" && i + 1 < argc) {
            pdf = argv[++i];
        } else if (arg == "--pdf") {
            std::fputs("lumitrak-table: --pdf needs a file name (try --help)\n", stderr);
            return 2;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "lumitrak-table: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (pdf != nullptr && csv) {
        std::fputs("lumitrak-table: --csv and --pdf exclude each other (try --help)\n", stderr);
        return 2;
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
