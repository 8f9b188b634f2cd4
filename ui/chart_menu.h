// The main window's context menu, which saves the chart of every aspect as a PDF file; the
// program adds the learning mode's entries after it.
#pragma once

#include "ui/fonts.h"

#include <QString>

class QAction;
class QMenu;

namespace lumitrak::ui {

class TForm1;

struct ChartMenu {
    QMenu* menu;
    QAction* chart; // the entry that saves the chart
};

// The menu's first entry.
QString chartMenuText();

// A right click on the window where no control takes it, or the keyboard's menu key, offers
// the entry; it asks for a file and writes the chart there, warning once if it cannot. None
// of it is input to the signal logic.
ChartMenu installChartMenu(TForm1& form, Fonts fonts = {});

} // namespace lumitrak::ui
