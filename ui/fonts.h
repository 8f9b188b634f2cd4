// The faces the windows are drawn in. "MS Sans Serif" and "Arial Black" are not found on
// every system, so the program names substitutes that carry every Czech glyph: Liberation
// Sans (fonts-liberation2) and Lato Black (fonts-lato).
#pragma once

#include "layout/window_layout.h"

#include <QFont>

namespace lumitrak::ui {

class Fonts {
public:
    QFont sansSerif(int pixelSize, bool bold = false, bool underline = false) const;
    QFont heavy(int pixelSize) const;
    // A face of the layouts in its substitute; the heavy face is heavy of itself.
    QFont font(const layout::Font& font) const;
};

} // namespace lumitrak::ui
