// The track of a line as a schematic beneath its signals: the main track, a side track
// where a route turns off it through switches (with their speed), each signal's place, and
// the train before the signal it runs towards.
#pragma once

#include "signal/line.h"

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

namespace lumitrak::ui {

struct TrackPlace {
    QWidget* column = nullptr; // the signal's column, whose centre the place is drawn under
    bool side = false;         // on the side track
    int turnoutSpeed = 0;      // the speed through the switches after it; 0 for none
};

struct TrackPlan {
    QWidget* distant = nullptr;     // the distant signal's column, if any
    std::vector<TrackPlace> places; // the main signals along the line
    std::optional<std::size_t> train;
};

// Where the line's route lies: a signal cleared at a speed through its switches takes the
// train to the other track.
TrackPlan trackPlan(const Line& line, QWidget* distant, const std::vector<QWidget*>& columns);

class LineTrack : public QWidget {
public:
    explicit LineTrack(QWidget* parent);

    void setPlan(TrackPlan plan);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int centreOf(const QWidget* column) const;

    TrackPlan plan_;
};

} // namespace lumitrak::ui
