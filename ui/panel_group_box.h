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
