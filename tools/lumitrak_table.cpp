// Prints every state a user can reach on the signal panel, with what the signals show.
#include "signal/reachable.h"
#include "signal/state_table.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: lumitrak-table [--csv]\n"
    "Prints every combination of the main-signal selectors that can be reached from the\n"
    "start state, with the lamps of the main signal, the enabled selectors, the distant\n"
    "signal, the cab repeater and the vigilance note (blue lamp dark).\n"
    "  --csv   comma-separated values instead of a Markdown table\n"
    "  --help  show this text\n";

} // namespace

int main(int argc, char** argv) {
    bool csv = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--csv") {
            csv = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "lumitrak-table: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    const lumitrak::Exploration exploration = lumitrak::exploreReachableStates();
    const std::string table =
        csv ? lumitrak::csvTable(exploration) : lumitrak::markdownTable(exploration);
    std::fputs(table.c_str(), stdout);
    return 0;
}
