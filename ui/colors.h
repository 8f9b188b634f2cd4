// The layouts' colours as the windows draw them. Every number comes from the layouts; only
// the platform's own colours are Qt's here.
#pragma once

#include "layout/window_layout.h"

#include <QColor>
#include <QPalette>

namespace lumitrak::ui {

// A colour number of the layouts, red in the low byte.
inline QColor fromBgr(layout::Colour value) {
    return QColor(layout::red(value), layout::green(value), layout::blue(value));
}

// A colour of the layouts as painted in a widget of PALETTE: the 3D light is Qt's light grey,
// the other system colours are the palette's own.
inline QColor drawnColour(layout::Colour value, const QPalette& palette) {
    switch (value) {
    case layout::kCl3DLight:
        return QColor(0xE3, 0xE3, 0xE3);
    case layout::kClBtnFace:
        return palette.color(QPalette::Window);
    case layout::kClWindowText:
        return palette.color(QPalette::WindowText);
    default:
        return fromBgr(value);
    }
}

// A lamp's colour once the window has been made ready to show, given its laid-out one.
inline QColor shownLampColour(layout::Colour laidOut) {
    return fromBgr(layout::shownLampColour(laidOut));
}

// The colours the learning mode's pictures share with the windows.
inline const QColor kPanelBlue = fromBgr(layout::kPanelBlue);
inline const QColor kClBlack = fromBgr(layout::kClBlack);
inline const QColor kLampYellow = shownLampColour(layout::kClYellow);

} // namespace lumitrak::ui
