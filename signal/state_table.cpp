/*
 * Renders an exploration as a Markdown or a CSV table, one row per state in the exploration's
 * order. The list cells collect the names that apply and pass them to join, which takes the
 * separator from the style and puts in a word for an empty list. The two table functions differ in
 * their frame but share the cell functions, so a change to a cell shows in both. Row numbers start
 * at 1, one above the state's index.
 */
#include "signal/state_table.h"

#include "signal/aspect_names.h"

#include <span>

namespace lumitrak {
namespace {

std::string name(const char* text, TableStyle style) {
    return style == TableStyle::Markdown ? std::string("`") + text + "`" : std::string(text);
}

const char* separator(TableStyle style) {
    return style == TableStyle::Markdown ? ", " : " ";
}

// EMPTY stands in for a list without items, so that a cell is not left blank: "dark" for lamps,
// "none" for selectors.
std::string join(const std::vector<std::string>& items, TableStyle style, const char* empty) {
    if (items.empty()) {
        return empty;
    }
    std::string result = items.front();
    for (std::size_t i = 1; i < items.size(); ++i) {
        result += separator(style);
        result += items[i];
    }
    return result;
}

// The looks of a signal's first lamps, in the order of the lamp table.
std::string lampsCell(std::span<const LampCode> looks, SignalId signal, TableStyle style) {
    const auto lamps = lampsOf(signal);
    std::vector<std::string> items;
    // LOOKS may be shorter than the lamp table, as for the repeater, but not longer, since one
    // index serves both.
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const bool markdown = style == TableStyle::Markdown;
        const std::string lamp = name(lamps[i].id, style);
        switch (looks[i]) {
        case LampDark:
            break;
        // A steady lamp is written by its name alone, and a flashing one adds its look, so a bare
        // "s5" means steady.
        case LampSteady:
            items.push_back(lamp);
            break;
        case LampFast:
        case LampSlow:
            items.push_back(lamp + (markdown ? " " : ":") + lookName(looks[i]));
            break;
        }
    }
    return join(items, style, "dark");
}

// NAMES must have at least N entries, in the order of FLAGS.
template <std::size_t N>
std::string flagsCell(const std::array<bool, N>& flags, std::span<const char* const> names,
                      TableStyle style, const char* empty) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < N; ++i) {
        if (flags[i]) {
            items.push_back(name(names[i], style));
        }
    }
    return join(items, style, empty);
}

} // namespace

std::string tickedCell(const SelectorKey& key, TableStyle style) {
    // The names follow kMainCheckBoxes, the order in which selectorKey fills ticked, so each flag
    // meets its own box.
    std::array<const char*, kMainCheckBoxes.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = controlName(kMainCheckBoxes[i]);
    }
    return flagsCell(key.ticked, names, style, "none");
}

std::string mainLampsCell(const SignalOutputs& outputs, TableStyle style) {
    return lampsCell(outputs.main, SignalId::Main, style);
}

std::string enabledCell(const SignalOutputs& outputs, TableStyle style) {
    return flagsCell(outputs.enabled, kMainSelectorNames, style, "none");
}

std::string distantCell(const SignalOutputs& outputs, TableStyle style) {
    return lampsCell(outputs.distant, SignalId::Distant, style);
}

std::string repeaterCell(const SignalOutputs& outputs, TableStyle style) {
    return lampsCell(outputs.repeater, SignalId::Repeater, style);
}

std::string label6Cell(bool shown) {
    return shown ? "shown" : "hidden";
}

std::string markdownTable(const Exploration& exploration) {
    std::string text = "| Row | Ticked | `c3` | `c6` | Main signal lit | Enabled selectors | "
                       "Distant signal lit | Repeater lit | `Label6` | Aspect |\n"
                       "|---|---|---|---|---|---|---|---|---|---|\n";
    // A default key has nothing ticked and both indexes 0, which picks out the row with the start
    // state's selectors.
    const SelectorKey startKey{};
    constexpr TableStyle md = TableStyle::Markdown;
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        const ReachableState& state = exploration.states[i];
        std::string note = label6Cell(state.outputs.label6);
        // A row has one Label6 reading, but the start state can have the same selectors and
        // another reading; then the row gives both, as in "shown (hidden in the start state)".
        if (state.key == startKey && exploration.start.label6 != state.outputs.label6) {
            note += " (" + label6Cell(exploration.start.label6) + " in the start state)";
        }
        text += "| " + std::to_string(i + 1) + " | " + tickedCell(state.key, md) + " | " +
                std::to_string(state.key.c3) + " | " + std::to_string(state.key.c6) + " | " +
                mainLampsCell(state.outputs, md) + " | " + enabledCell(state.outputs, md) + " | " +
                distantCell(state.outputs, md) + " | " + repeaterCell(state.outputs, md) + " | " +
                note + " | " + aspectName(state.outputs) + " |\n";
    }
    return text;
}

std::string csvTable(const Exploration& exploration) {
    std::string text = "row,ticked,c3,c6,main,enabled,distant,repeater,label6,aspect\n";
    constexpr TableStyle csv = TableStyle::Csv;
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        const ReachableState& state = exploration.states[i];
        // Fields are not quoted, so no cell may hold a comma; lists are separated by spaces here.
        text += std::to_string(i + 1) + "," + tickedCell(state.key, csv) + "," +
                std::to_string(state.key.c3) + "," + std::to_string(state.key.c6) + "," +
                mainLampsCell(state.outputs, csv) + "," + enabledCell(state.outputs, csv) + "," +
                distantCell(state.outputs, csv) + "," + repeaterCell(state.outputs, csv) + "," +
                label6Cell(state.outputs.label6) + "," + aspectName(state.outputs) + "\n";
    }
    return text;
}

} // namespace lumitrak
