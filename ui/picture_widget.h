// A picture painted opaque at the top left of its box, enlarged by repeating pixels when
// the box is larger than the picture.
#pragma once

#include <QImage>
#include <QWidget>

namespace lumitrak::ui {

class PictureWidget : public QWidget {
public:
    // Without a size, the box takes the picture's own size.
    PictureWidget(QWidget* parent, QPoint topLeft, const QImage& picture, QSize box = {});

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace lumitrak::ui
