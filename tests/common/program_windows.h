// What the widget tests share: the program as it starts, its windows, and a stand-in for
// the desktop's link opener.
#pragma once

#include "app/program.h"
#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include "link_recorder.h"

class QWidget;

namespace lumitrak::testing {

// A left click where a selector takes it: near its left edge, half-way down, so on the box
// or the radio's circle and never past the end of a short caption.
void click(QWidget* widget);

// The program's session and both windows, wired as at start-up, with the timers stopped:
// ticks come only from the test, through the main window's way in, so that every run
// replays exactly.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();

    // Shows the main window and waits until it is on the screen; false if it never was.
    bool show();

    ui::Fonts fonts;
    app::Program program{fonts};
    ui::TForm1& form1 = program.form1;
    ui::TForm2& form2 = program.form2();
};

} // namespace lumitrak::testing
