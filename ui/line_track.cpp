/*
 * Paints the schematic from three pieces of state: the columns, the plan and the train's place.
 * The two setters only store what they are given and ask for a repaint, and paintEvent works out
 * every coordinate afresh. Heights come from the track a stretch or post is on, horizontal
 * positions from where the column widgets stand at that moment. Stretch i belongs to place i, so
 * the plan and the columns must be in the same order.
 */
#include "ui/line_track.h"

#include "ui/accessibility.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace lumitrak::ui {
namespace {

// Heights in pixels. A post reaches 15 above its track, so on the main track its top is at 1, and
// a train on the side track ends at 44 + 8 = 52, both within 64.
constexpr int kMainTrack = 16;
constexpr int kSideTrack = 44;
constexpr int kHeight = 64;
// Where a switch starts after a signal, and how far it runs, as parts of the stretch: the
// page's schematic draws its switches in the same proportions.
constexpr double kSwitchStart = 0.15;
constexpr double kSwitchLength = 0.25;

int levelOf(Track track) {
    return track == Track::Side ? kSideTrack : kMainTrack;
}

} // namespace

LineTrack::LineTrack(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    leaveOutOfAccessibility(this); // what it shows is read from the signals
}

// The pointers are kept and read at every paint, so the columns must live as long as this widget
// or be replaced before it paints again.
void LineTrack::setColumns(TrackColumns columns) {
    columns_ = std::move(columns);
    update();
}

void LineTrack::setPlan(const LineTrackPlan& plan, std::optional<std::size_t> train) {
    if (plan != plan_ || train != train_) {
        plan_ = plan;
        train_ = train;
        update();
    }
}

// Goes through global coordinates because a column need not be a parent or child of this widget;
// in the line window they are siblings.
int LineTrack::centreOf(const QWidget* column) const {
    return mapFromGlobal(column->mapToGlobal(column->rect().center())).x();
}

void LineTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QPen rail(palette().color(QPalette::Mid), 3);
    const QPen route(ink, 4);
    painter.setPen(rail);
    painter.drawLine(0, kMainTrack, width(), kMainTrack);

    const auto& stretches = plan_.stretches;
    // A plan and columns of different lengths are drawn only as far as both go. A new track whose
    // plan is still empty shows just the main rail and the distant signal's post.
    const std::size_t count = std::min(stretches.size(), columns_.places.size());
    auto stretchPath = [&](std::size_t i) {
        const LineStretch& stretch = stretches[i];
        const double from = centreOf(columns_.places[i]);
        // The last stretch has no next signal and runs to the right edge. With from 100 and to
        // 300, a switch starts at 130 and ends at 180.
        const double to = i + 1 < count ? centreOf(columns_.places[i + 1]) : width();
        const double start = from + (to - from) * kSwitchStart;
        const double end = start + (to - from) * kSwitchLength;
        QPainterPath path(QPointF(from, levelOf(stretch.from)));
        if (stretch.from != stretch.to) {
            path.lineTo(start, levelOf(stretch.from));
            path.lineTo(end, levelOf(stretch.to));
        }
        path.lineTo(to, levelOf(stretch.to));
        return std::pair(path, end);
    };
    for (std::size_t i = 0; i < count; ++i) {
        const auto [path, switchEnd] = stretchPath(i);
        painter.setPen(stretches[i].route ? route : rail);
        painter.drawPath(path);
        if (!stretches[i].speed.empty()) {
            painter.setPen(ink);
            // The speed stands between the two tracks, just past the place of the switch, also on
            // a stretch that has none.
            painter.drawText(QRectF(switchEnd + 4, kMainTrack, 80, kSideTrack - kMainTrack),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(stretches[i].speed));
        }
    }
    // Each signal's post, on the track it stands on.
    painter.setPen(QPen(ink, 2));
    auto post = [&](const QWidget* column, Track track) {
        const int x = centreOf(column);
        const int y = levelOf(track);
        painter.drawLine(x, y - 10, x, y - 4);
        painter.drawEllipse(QPointF(x, y - 12), 3, 3);
    };
    if (columns_.distant != nullptr) {
        post(columns_.distant, Track::Main);
    }
    for (std::size_t i = 0; i < count; ++i) {
        post(columns_.places[i], stretches[i].from);
    }
    // The train, before the signal it runs towards.
    if (train_ && plan_.train && count > 0) {
        // A train past the last signal gets count here and stands 4 short of the right edge.
        // Otherwise its front is 12 before the post: for a centre at 200 the body covers 132 to
        // 188.
        const std::size_t at = std::min(*train_, count);
        const int ahead = at < count ? centreOf(columns_.places[at]) - 12 : width() - 4;
        const int y = levelOf(*plan_.train);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC0, 0x20, 0x20));
        QPainterPath body;
        body.addRoundedRect(QRect(ahead - 56, y - 8, 56, 16), 3, 3);
        painter.drawPath(body);
    }
}

} // namespace lumitrak::ui
