/*
 * Paints a one-pixel frame on the widget's outermost pixels and lets mouse events through to what
 * lies beneath.
 */
#include "ui/bevel_widget.h"

#include <QPainter>

namespace lumitrak::ui {

BevelWidget::BevelWidget(QWidget* parent, QRect box) : QWidget(parent) {
    setGeometry(box);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // The top right corner is left to the white edge, while the bottom left stays grey.
    painter.drawLine(0, 0, right - 1, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(Qt::white);
    painter.drawLine(1, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

} // namespace lumitrak::ui
