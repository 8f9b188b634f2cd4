// Where a line's signals stand and how its track runs, as the schematic beneath the signals
// draws it: the main track, and the side track of a station. A route cleared at a speed
// through the switches after a signal on the main track turns onto the side track, where the
// next signal stands; the switches after a signal on the side track lead back onto the main
// track. Every window draws this one plan and works nothing of it out itself.
#pragma once

#include "signal/line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumitrak {

enum class Track : std::uint8_t { Main, Side };

// The track from one main signal to the next one, or past the last one to the line's end.
struct LineStretch {
    Track from = Track::Main; // the track the signal stands on
    Track to = Track::Main;   // the track the next signal stands on (past the last one, the
                              // track the route leads onto)
    std::string speed;        // the speed through the switch between them, "40 km/h"; empty
                              // without a switch or with one that restricts nothing
    bool route = false;       // the signal clears a route along it
    friend bool operator==(const LineStretch&, const LineStretch&) = default;
};

struct LineTrackPlan {
    std::vector<LineStretch> stretches; // one after each main signal, in order along the line
    std::optional<Track> train;         // the track the train stands on; none without a train
    friend bool operator==(const LineTrackPlan&, const LineTrackPlan&) = default;
};

LineTrackPlan lineTrackPlan(const LineSetup& setup);

// The word the page reads a track by: "main", "side".
std::string_view trackWord(Track track);

} // namespace lumitrak
