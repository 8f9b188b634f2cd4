// Where the program's windows appear: centred on their screen by the program itself, since
// without a window manager nothing else would place them.
#pragma once

#include <Qt>

class QWidget;

namespace lumitrak::ui {

// Both windows: title, system menu, minimise and close, but no maximise.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// Left = (screen width - window width) div 2, top likewise, neither less than 0.
void centreOnScreen(QWidget& window);

} // namespace lumitrak::ui
