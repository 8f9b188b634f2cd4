// A line as a table, one row per place along it: its short name, its aspect and its lit
// lamps in the paper exam's form ("s1:slow s5:steady"; "p1:slow" for the distant signal).
#pragma once

#include "signal/line_view.h"
#include "signal/panel_view.h"
#include "signal/state_table.h"

#include <string>

namespace lumitrak {

// The lit lamps of SIGNAL in VIEW in the paper form; empty when dark.
std::string lampsFieldOf(const PanelView& view, SignalId signal);

// Markdown: "| Place | Aspect | Lamps |", "dark" for a signal that does not light;
// CSV: "place,aspect,lamps", an empty field for it.
std::string lineTable(const LineView& view, TableStyle style);

} // namespace lumitrak
