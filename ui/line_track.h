// The track of a line as a schematic beneath its signals, drawn from the line's track plan:
// the main track, each stretch from one signal to the next with the switch between the
// tracks and its speed, the route a signal clears drawn bold, each signal's post on the track
// it stands on, and the train before the signal it runs towards.
#pragma once

#include "signal/line_track.h"

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace lumitrak::ui {

struct TrackColumns {
    QWidget* distant = nullptr;   // the distant signal's column, if any
    std::vector<QWidget*> places; // the main signals' columns, whose centres the posts are under
};

class LineTrack : public QWidget {
public:
    explicit LineTrack(QWidget* parent);

    void setColumns(TrackColumns columns);
    // Draws PLAN with the train before the main signal TRAIN (their number: past the last),
    // and nothing anew when that is what it shows.
    void setPlan(const LineTrackPlan& plan, std::optional<std::size_t> train);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int centreOf(const QWidget* column) const;

    TrackColumns columns_;
    LineTrackPlan plan_;
    std::optional<std::size_t> train_;
};

} // namespace lumitrak::ui
