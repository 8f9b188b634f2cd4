/*
 * Draws a picture at its own size or stretched over its box, and lets mouse events through to what
 * lies beneath.
 */
#include "ui/picture_widget.h"

#include <QPainter>

namespace lumitrak::ui {

PictureWidget::PictureWidget(QWidget* parent, QPoint topLeft, const QImage& picture, QSize box)
    : QWidget(parent), picture_(picture) {
    setGeometry(QRect(topLeft, box.isValid() ? box : picture.size()));
    setAttribute(Qt::WA_OpaquePaintEvent, size() == picture.size() || box.isValid());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without smoothing, a box twice the picture's size shows each pixel as a sharp 2 x 2 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (size() == picture_.size()) {
        painter.drawImage(QPoint(0, 0), picture_);
    } else {
        painter.drawImage(rect(), picture_);
    }
}

} // namespace lumitrak::ui
