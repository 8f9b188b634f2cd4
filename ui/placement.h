// Where the program's windows appear: centred on their screen by the program itself, since
// without a window manager nothing else would place them.
#pragma once

class QWidget;

namespace lumitrak::ui {

// Left = (screen width - window width) div 2, top likewise, neither less than 0.
void centreOnScreen(QWidget& window);

} // namespace lumitrak::ui
