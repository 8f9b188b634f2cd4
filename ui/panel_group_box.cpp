/*
 * Paints the group box by hand: the background over the whole widget, then the etched frame, then
 * the caption on a patch that interrupts the frame's top line. Frame and caption are both placed
 * from the current font metrics, so they stay aligned when the font changes.
 */
#include "ui/panel_group_box.h"

#include <QPainter>

namespace lumitrak::ui {

PanelGroupBox::PanelGroupBox(QWidget* parent, const QString& caption, QRect box, QColor background)
    : QGroupBox(caption, parent), background_(background) {
    setGeometry(box);
    setFocusPolicy(Qt::NoFocus);
}

int PanelGroupBox::frameTop() const {
    return fontMetrics().height() / 2;
}

QRect PanelGroupBox::captionBox() const {
    const QFontMetrics metrics = fontMetrics();
    return QRect(8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
}

void PanelGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);

    // drawRect() with a 1 px pen covers one pixel more than the rectangle's size. In a widget 100
    // px wide the grey outline spans x 0 to 98 and the white one 1 to 99.
    const QRect frame(0, frameTop(), width() - 1, height() - frameTop() - 1);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    const QRect caption = captionBox();
    painter.fillRect(caption, background_);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption.adjusted(kCaptionTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     title());
}

} // namespace lumitrak::ui
