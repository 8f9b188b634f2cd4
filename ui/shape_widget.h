// A shape drawn with a 1 px black outline: rectangle, rounded rectangle or circle,
// filled solid or with a forward-diagonal hatch. A lamp is a shape that can be dark.
#pragma once

#include "layout/window_layout.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace lumitrak::ui {

using Figure = layout::Figure;
using Fill = layout::Fill;

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, Figure figure, QRect box, QColor fill, Fill style = Fill::Solid);

    void setFillColor(QColor color);
    QColor fillColor() const { return fill_; }

    // Dark lamps are not drawn. With a backdrop colour the dark lamp paints that colour
    // over its whole box instead, so that switching it repaints nothing beneath it.
    void setLit(bool lit);
    bool isLit() const { return lit_; }
    void setDarkBackdrop(QColor backdrop);

    Figure figure() const { return figure_; }
    Fill fillStyle() const { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figure figure_;
    QColor fill_;
    Fill style_;
    bool lit_ = true;
    std::optional<QColor> backdrop_;
};

// Paints one figure into the box at the origin, by the same rules a ShapeWidget uses.
void paintFigure(class QPainter& painter, Figure figure, QSize box, QColor fill, Fill style);

} // namespace lumitrak::ui
