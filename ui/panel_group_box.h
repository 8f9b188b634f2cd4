// A group box filled with an exact background colour under an etched frame and its caption.
// Children are placed in its client area, 2 px right of and 16 px below its top left.
#pragma once

#include <QGroupBox>

namespace lumitrak::ui {

inline constexpr QPoint kGroupBoxClientOffset{2, 16};

class PanelGroupBox : public QGroupBox {
public:
    PanelGroupBox(QWidget* parent, const QString& caption, QRect box, QColor background);

    QColor background() const { return background_; }
    // Where the etched frame begins, half the caption's line down, and the caption's box
    // over it, which the background fills and the title is written in from 1 px in.
    int frameTop() const;
    QRect captionBox() const;
    static constexpr int kCaptionTextIndent = 1;

    // A child's box given in client-area coordinates.
    static QRect clientBox(int left, int top, int width, int height) {
        return QRect(kGroupBoxClientOffset + QPoint(left, top), QSize(width, height));
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
};

} // namespace lumitrak::ui
