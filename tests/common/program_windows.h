// What the widget tests share: both windows as the program makes and connects them, and a
// stand-in for the desktop's link opener.
#pragma once

#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QObject>
#include <QUrl>

#include <vector>

class QWidget;

namespace lumitrak::testing {

// A left click where a selector takes it: near its left edge, half-way down, so on the box
// or the radio's circle and never past the end of a short caption.
void click(QWidget* widget);

// Both windows, connected as at start-up, with the timers stopped: ticks come only from the
// test, through the main window's way in, so that every run replays exactly.
class ProgramWindows {
public:
    ProgramWindows();
    ~ProgramWindows();

    // Shows the main window and waits until it is on the screen; false if it never was.
    bool show();

    ui::Fonts fonts;
    ui::TForm1 form1{fonts};
    ui::TForm2 form2{fonts, form1};
};

// Takes the desktop's place for web and e-mail addresses while it lives: remembers what it
// was asked to open, and starts nothing.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    LinkRecorder();
    ~LinkRecorder() override;

    std::vector<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace lumitrak::testing
