// The table of reachable states as text, for printing and for comparing with the rules.
#pragma once

#include "signal/reachable.h"

#include <string>

namespace lumitrak {

enum class TableStyle {
    Markdown, // names in backticks, lists separated by ", ", "s1 slow"
    Csv,      // lists separated by spaces, "s1:slow"
};

std::string tickedCell(const SelectorKey& key, TableStyle style);
std::string mainLampsCell(const SignalOutputs& outputs, TableStyle style);
std::string enabledCell(const SignalOutputs& outputs, TableStyle style);
std::string distantCell(const SignalOutputs& outputs, TableStyle style);
std::string repeaterCell(const SignalOutputs& outputs, TableStyle style);
std::string label6Cell(bool shown);

std::string markdownTable(const Exploration& exploration);
std::string csvTable(const Exploration& exploration);

} // namespace lumitrak
