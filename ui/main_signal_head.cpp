#include "ui/main_signal_head.h"

#include "ui/colors.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/pictures.h"
#include "ui/shape_widget.h"

#include <array>

namespace lumitrak::ui {
namespace {

struct ShapeRow {
    Figure figure;
    QRect box;          // in the group box's client area
    QColor fill;        // of a shape always drawn; a lamp has the colour of its lamp
    Shape Panel::*lamp; // the model lamp it shows, or null for a shape always drawn
};

QRect box(int left, int top, int width, int height) {
    return QRect(left, top, width, height);
}

} // namespace

std::vector<LampShape> buildMainSignalHead(QWidget* groupBox) {
    const std::array<ShapeRow, 16> rows = {{
        {Figure::Rectangle, box(42, 224, 13, 11), kClRed, nullptr},          // Shape4
        {Figure::RoundedRectangle, box(24, 16, 49, 209), kClBlack, nullptr}, // Shape2
        {Figure::Rectangle, box(24, 230, 49, 28), kClBlack, nullptr},        // Shape3
        {Figure::Circle, box(33, 24, 31, 33), {}, &Panel::s1},
        {Figure::Circle, box(33, 64, 31, 33), {}, &Panel::s2},
        {Figure::Circle, box(33, 104, 31, 33), {}, &Panel::s3},
        {Figure::Circle, box(33, 144, 31, 33), {}, &Panel::s4},
        {Figure::Circle, box(33, 184, 31, 33), {}, &Panel::s5},
        {Figure::Rectangle, box(28, 241, 41, 6), {}, &Panel::s6},
        {Figure::Rectangle, box(28, 236, 41, 6), {}, &Panel::s7},
        {Figure::Rectangle, box(28, 246, 41, 6), {}, &Panel::s8},
        {Figure::Rectangle, box(42, 257, 13, 11), kClWhite, nullptr}, // Shape5
        {Figure::Rectangle, box(42, 274, 13, 26), kClRed, nullptr},   // Shape6
        {Figure::Rectangle, box(42, 296, 13, 13), kClWhite, nullptr}, // Shape7
        {Figure::Rectangle, box(42, 308, 13, 26), kClRed, nullptr},   // Shape8
        {Figure::Rectangle, box(42, 333, 13, 12), kClWhite, nullptr}, // Shape9
    }};
    std::vector<LampShape> lamps;
    for (const ShapeRow& row : rows) {
        const QRect where =
            PanelGroupBox::clientBox(row.box.x(), row.box.y(), row.box.width(), row.box.height());
        const QColor fill =
            row.lamp != nullptr ? laidOutColour(lampInfo(row.lamp).colour) : row.fill;
        auto* shape = new ShapeWidget(groupBox, row.figure, where, fill);
        if (row.lamp != nullptr) {
            shape->setLit(false);
            // The round lamps sit wholly on the black head; the strips overlap each other.
            if (row.figure == Figure::Circle) {
                shape->setDarkBackdrop(kClBlack);
            }
            lamps.push_back({&lampInfo(row.lamp), shape});
        }
    }
    new PictureWidget(groupBox, PanelGroupBox::clientBox(37, 264, 0, 0).topLeft(),
                      mainPlatePicture());
    return lamps;
}

} // namespace lumitrak::ui
