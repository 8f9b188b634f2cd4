#include "ui/shape_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace lumitrak::ui {
// Drawn without antialiasing, so that each figure covers exactly the pixels of its box:
// a rectangle its whole box, a rounded rectangle and a circle one pixel less to the right
// and at the bottom. A hatched figure shows black forward-diagonal lines, leaving the
// white figure drawn beneath it to show between them.
void paintFigure(QPainter& painter, Figure figure, QSize box, QColor fill, Fill style) {
    const int w = box.width();
    const int h = box.height();
    const int m = std::min(w - 1, h - 1);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(style == Fill::Hatched ? QBrush(Qt::black, Qt::FDiagPattern) : QBrush(fill));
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
