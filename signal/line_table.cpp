/*
 * Writes a line view as text: a heading, the distant signal's row if there is one, then a row per
 * main signal, with the lit lamps gathered by lampsFieldOf. The train and its cab repeater get no
 * row.
 */
#include "signal/line_table.h"

#include "signal/csv_field.h"

namespace lumitrak {
namespace {

std::string row(const LineSignalView& signal, SignalId lamps, TableStyle style) {
    const std::string field = lampsFieldOf(signal.panel, lamps);
    if (style == TableStyle::Csv) {
        return csvField(signal.name) + "," + csvField(signal.aspect) + "," + csvField(field) + "\n";
    }
    return "| " + signal.name + " | " + signal.aspect + " | " + (field.empty() ? "dark" : field) +
           " |\n";
}

} // namespace

std::string lampsFieldOf(const PanelView& view, SignalId signal) {
    std::string field;
    for (const LampState& lamp : view.lamps) {
        // A panel can carry lamps of several signals, hence the test on the lamp's own signal as
        // well as on its look.
        if (lamp.lamp->signal == signal && lamp.look != LampDark) {
            field += field.empty() ? "" : " ";
            field += std::string(lamp.lamp->id) + ":" + lookName(lamp.look);
        }
    }
    return field;
}

std::string lineTable(const LineView& view, TableStyle style) {
    std::string text = style == TableStyle::Csv ? "place,aspect,lamps\n"
                                                : "| Place | Aspect | Lamps |\n|---|---|---|\n";
    if (view.distant) {
        // The row cannot tell from the view whose lamps to read, so the caller names the signal:
        // Distant here, Main below.
        text += row(*view.distant, SignalId::Distant, style);
    }
    for (const LineSignalView& signal : view.signals) {
        text += row(signal, SignalId::Main, style);
    }
    return text;
}

} // namespace lumitrak
