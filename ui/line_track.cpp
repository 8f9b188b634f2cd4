#include "ui/line_track.h"

#include "signal/panel.h"
#include "ui/accessibility.h"

#include <QPainter>
#include <QPainterPath>

namespace lumitrak::ui {
namespace {

constexpr int kMainTrack = 16;
constexpr int kSideTrack = 44;
constexpr int kTurnout = 24; // the length of a switch's diverging leg, across
constexpr int kHeight = 64;

int levelOf(bool side) {
    return side ? kSideTrack : kMainTrack;
}

} // namespace

TrackPlan trackPlan(const Line& line, QWidget* distant, const std::vector<QWidget*>& columns) {
    TrackPlan plan;
    plan.distant = distant;
    plan.train = line.train();
    bool side = false;
    for (std::size_t i = 0; i < line.size() && i < columns.size(); ++i) {
        const Setting setting = line.place(i).setting;
        const int speed = ownSpeed(setting);
        const bool turns = clearsRoute(setting) && speed != SpeedUnrestricted;
        plan.places.push_back({columns[i], side, turns ? speed : 0});
        side = turns ? !side : side;
    }
    return plan;
}

LineTrack::LineTrack(QWidget* parent) : QWidget(parent) {
    setFixedHeight(kHeight);
    leaveOutOfAccessibility(this); // what it shows is read from the signals
}

void LineTrack::setPlan(TrackPlan plan) {
    plan_ = std::move(plan);
    update();
}

int LineTrack::centreOf(const QWidget* column) const {
    return mapFromGlobal(column->mapToGlobal(column->rect().center())).x();
}

void LineTrack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen rail(palette().color(QPalette::WindowText), 3);
    painter.setPen(rail);
    painter.drawLine(0, kMainTrack, width(), kMainTrack);

    const auto& places = plan_.places;
    // The route from each place to the next (and past the last, back to the main track).
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int from = centreOf(places[i].column);
        const int to = i + 1 < places.size() ? centreOf(places[i + 1].column) : width();
        const bool last = i + 1 == places.size();
        const bool nextSide = last ? false : places[i + 1].side;
        const bool turnsAway =
            last ? places[i].side || places[i].turnoutSpeed != 0 : places[i].side != nextSide;
        const int y = levelOf(places[i].side);
        const int yNext =
            last && places[i].turnoutSpeed != 0 ? levelOf(!places[i].side) : levelOf(nextSide);
        if (!turnsAway) {
            painter.drawLine(from, y, to, y);
            continue;
        }
        const int bend = from + (to - from) / 4;
        QPainterPath route(QPointF(from, y));
        route.lineTo(bend, y);
        route.lineTo(bend + kTurnout, yNext);
        route.lineTo(to, yNext);
        painter.drawPath(route);
        if (places[i].turnoutSpeed != 0) {
            painter.drawText(
                QRect(bend + kTurnout, std::min(y, yNext) - 2, 60, kSideTrack - kMainTrack),
                Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(speedItemText(places[i].turnoutSpeed)));
        }
    }
    // Each signal's place: a post beside the track.
    const QPen post(palette().color(QPalette::WindowText), 2);
    painter.setPen(post);
    auto mark = [&](const QWidget* column, int y) {
        const int x = centreOf(column);
        painter.drawLine(x, y - 10, x, y - 4);
        painter.drawEllipse(QPointF(x, y - 12), 3, 3);
    };
    if (plan_.distant != nullptr) {
        mark(plan_.distant, kMainTrack);
    }
    for (const TrackPlace& place : places) {
        mark(place.column, levelOf(place.side));
    }
    // The train, before the signal it runs towards.
    if (plan_.train && !places.empty()) {
        const std::size_t at = *plan_.train;
        const bool past = at >= places.size();
        const int ahead = past ? width() - 4 : centreOf(places[at].column) - 12;
        const int y = past ? levelOf(false) : levelOf(places[at].side);
        const QRect train(ahead - 56, y - 8, 56, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xC0, 0x20, 0x20));
        QPainterPath body;
        body.addRoundedRect(train, 3, 3);
        painter.drawPath(body);
    }
}

} // namespace lumitrak::ui
