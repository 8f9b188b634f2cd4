// The main window's context menu, which saves the chart of every aspect as a PDF file.
#pragma once

#include "ui/fonts.h"

#include <QString>

namespace lumitrak::ui {

class TForm1;

// The menu's only entry.
QString chartMenuText();

// A right click on the window where no control takes it, or the keyboard's menu key, offers
// the entry; it asks for a file and writes the chart there, warning once if it cannot. None
// of it is input to the signal logic.
void installChartMenu(TForm1& form, Fonts fonts = {});

} // namespace lumitrak::ui
