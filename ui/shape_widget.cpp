#include "ui/shape_widget.h"

#include <QImage>
#include <QLineF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lumitrak::ui {
namespace {

constexpr int kHatchSpacing = 8; // logical pixels between two hatch lines

// One tile of the hatch at the device's resolution: a black line 1 logical px wide, falling
// from the upper left to the lower right, through the tile's top-left pixel. Qt's own
// hatch patterns keep their device-pixel size on a scaled screen, so the lines would
// crowd together there; a texture with a pixel ratio keeps them 8 logical px apart.
QImage hatchTile(qreal devicePixelRatio) {
    const int side =
        std::max(kHatchSpacing, static_cast<int>(std::lround(kHatchSpacing * devicePixelRatio)));
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Device pixels whose centres lie within one logical pixel right of the line.
            const int across = ((x - y) % side + side) % side;
            if (across * kHatchSpacing < side) {
                tile.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
    }
    tile.setDevicePixelRatio(static_cast<qreal>(side) / kHatchSpacing);
    return tile;
}

} // namespace

// Drawn without antialiasing, so that each figure covers exactly the pixels of its box:
// a rectangle its whole box, a rounded rectangle and a circle one pixel less to the right
// and at the bottom. A hatched figure shows black forward-diagonal lines, leaving the
// white figure drawn beneath it to show between them.
void paintFigure(QPainter& painter, Figure figure, QSize box, QColor fill, Fill style) {
    const int w = box.width();
    const int h = box.height();
    const int m = std::min(w - 1, h - 1);
    // Device pixels per logical pixel, from the screen's scale and any scaling of the painter.
    const QTransform& toDevice = painter.deviceTransform();
    const qreal ratio = QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(1, 0))).length();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A 1 px pen on an unscaled device is drawn to the right of and below the outline, but
    // a scaled pen is centred on it. Half a pixel in puts the scaled outline on the same
    // logical pixels, so that it is as many device pixels wide as the ratio.
    if (ratio > 1.0) {
        painter.translate(0.5, 0.5);
    }
    // Square corners: a scaled pen's default bevel would cut the outer corner pixel off.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(style == Fill::Hatched ? QBrush(hatchTile(ratio)) : QBrush(fill));
    switch (figure) {
    case Figure::Rectangle:
        painter.drawRect(0, 0, w - 1, h - 1);
        break;
    case Figure::RoundedRectangle: {
        const qreal radius = (m / 4) / 2.0;
        painter.drawRoundedRect(QRect(0, 0, w - 2, h - 2), radius, radius);
        break;
    }
    case Figure::Circle:
        painter.drawEllipse(QRect((w - 1 - m) / 2, (h - 1 - m) / 2, m - 1, m - 1));
        break;
    }
    painter.restore();
}

ShapeWidget::ShapeWidget(QWidget* parent, Figure figure, QRect box, QColor fill, Fill style)
    : QWidget(parent), figure_(figure), fill_(fill), style_(style) {
    setGeometry(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setFillColor(QColor color) {
    if (fill_ != color) {
        fill_ = color;
        update();
    }
}

void ShapeWidget::setLit(bool lit) {
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

void ShapeWidget::setDarkBackdrop(QColor backdrop) {
    backdrop_ = backdrop;
    setAttribute(Qt::WA_OpaquePaintEvent);
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (backdrop_) {
        painter.fillRect(rect(), *backdrop_);
    }
    if (lit_) {
        paintFigure(painter, figure_, size(), fill_, style_);
    }
}

} // namespace lumitrak::ui
