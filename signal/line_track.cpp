/*
 * Derives the track plan in one pass over the main signals, carrying the track each route leads
 * onto to the next signal.
 */
#include "signal/line_track.h"

#include "signal/panel.h"

namespace lumitrak {

LineTrackPlan lineTrackPlan(const LineSetup& setup) {
    LineTrackPlan plan;
    Track on = Track::Main;
    for (const Place& place : setup.places) {
        const int speed = ownSpeed(place.setting);
        const bool turns = clearsRoute(place.setting) && speed != SpeedUnrestricted;
        // A station has one side track: its switches always lead back to the main track.
        const Track next = on == Track::Main && turns ? Track::Side : Track::Main;
        // With L at Speed40 followed by S3, the stretches run Main to Side, then Side to Main
        // whatever S3 shows.
        plan.stretches.push_back(
            {on, next,
             next != on && speed != SpeedUnrestricted ? speedItemText(speed) : std::string(),
             clearsRoute(place.setting)});
        on = next;
    }
    if (setup.train) {
        // Past the last signal there is no stretch to read, so the train takes the track left in
        // "on".
        plan.train = *setup.train < plan.stretches.size() ? plan.stretches[*setup.train].from : on;
    }
    return plan;
}

std::string_view trackWord(Track track) {
    return track == Track::Main ? "main" : "side";
}

} // namespace lumitrak
