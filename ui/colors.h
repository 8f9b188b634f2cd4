// Colours of the windows, stored as in the window layouts: red in the low byte.
#pragma once

#include "signal/lamps.h"

#include <QColor>

namespace lumitrak::ui {

inline QColor fromBgr(unsigned value) {
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

inline const QColor kPanelBlue = fromBgr(15255714); // #A2C8E8
inline const QColor kClBlack{0x00, 0x00, 0x00};
inline const QColor kClWhite{0xFF, 0xFF, 0xFF};
inline const QColor kClRed{0xFF, 0x00, 0x00};
inline const QColor kClLime{0x00, 0xFF, 0x00};
inline const QColor kClYellow{0xFF, 0xFF, 0x00};
inline const QColor kClBlue{0x00, 0x00, 0xFF};
inline const QColor kClGray{0x80, 0x80, 0x80};
inline const QColor kCl3DLight{0xE3, 0xE3, 0xE3};

// The lamp colours that replace the laid-out ones before the window is first shown.
inline const QColor kLampYellow = fromBgr(3141615); // #EFEF2F
inline const QColor kLampGreen = fromBgr(44800);    // #00AF00
inline const QColor kLampRed = fromBgr(223);        // #DF0000

// A lamp's colour as laid out.
inline QColor laidOutColour(LampColour colour) {
    switch (colour) {
    case LampColour::Yellow:
        return kClYellow;
    case LampColour::Green:
        return kClLime;
    case LampColour::Red:
        return kClRed;
    case LampColour::White:
        return kClWhite;
    case LampColour::Blue:
        return kClBlue;
    }
    return kClBlack;
}

// A lamp's colour once the window has been made ready to show.
inline QColor shownColour(LampColour colour) {
    switch (colour) {
    case LampColour::Yellow:
        return kLampYellow;
    case LampColour::Green:
        return kLampGreen;
    case LampColour::Red:
        return kLampRed;
    case LampColour::White:
    case LampColour::Blue:
        break;
    }
    return laidOutColour(colour);
}

} // namespace lumitrak::ui
