// What a window of the line shows: a row of signal panels, each with its short name, its
// aspect and the link that opens the main window in its state, the stand-alone distant
// signal and the train's cab repeater, and the news of a change for a screen reader.
#pragma once

#include "signal/line.h"
#include "signal/line_track.h"
#include "signal/panel_view.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumitrak {

struct LineSignalView {
    std::string name;        // "L", "S1"; "Pr" for the distant signal
    std::string aspect;      // the aspect's name; for the distant signal and the cab
                             // repeater, their lamps as signalDescription reads them
    std::string description; // what a screen reader reads for the signal
    PanelView panel;         // the signal's panel; the side panel shown for the distant
                             // signal and the cab repeater. Only this signal's lamps: those
                             // of the others on the panel are dark, with no description
    std::string link;        // the state link of the panel: "navest=vystraha"
    friend bool operator==(const LineSignalView&, const LineSignalView&) = default;
};

struct LineView {
    std::optional<LineSignalView> distant;  // before signals[0]
    std::vector<LineSignalView> signals;    // the main signals, in the order the train meets them
    std::optional<std::size_t> train;       // before signals[*train]; signals.size(): past the last
    std::optional<LineSignalView> repeater; // in the train's cab: what the signal ahead shows
    std::string address;                    // the line's own fragment, "trat=…&vlak=1"
    LineTrackPlan track;                    // where the signals and the train stand, and the
                                            // switches between the tracks
    friend bool operator==(const LineView&, const LineView&) = default;
};

LineView lineView(const Line& line);

// Where the train stands, for a screen reader and beside the line: "Vlak před návěstidlem L",
// "Vlak za posledním návěstidlem S1"; empty without a train.
std::string trainDescription(const LineView& view);

// One signal whose aspect changed, for a screen reader to speak.
struct LineNews {
    std::string name; // the signal's short name, "Pr", or the cab repeater's signalName
    std::string text; // "L: Rychlost 40 km/h a výstraha"
    friend bool operator==(const LineNews&, const LineNews&) = default;
};

// Every signal whose lamps look different in AFTER, in order along the line (the distant
// signal first), then the cab repeater when it shows otherwise (nothing when the train has
// passed the last signal and the repeater is gone). Flashing lamps in another phase are no
// news. Signals are matched by their place along the line.
std::vector<LineNews> lineNewsBetween(const LineView& before, const LineView& after);
// The news as one text to speak: the items joined by ". ".
std::string lineNewsText(const std::vector<LineNews>& news);

} // namespace lumitrak
