// The projector view: the main signal, and the side signal shown beside it, filling the
// screen, drawn by the window's own painting code at that size, with the aspect's name and
// meaning beneath in large type. It shows the main window's panel as it is, flashing with
// it; the program decides which aspect comes next.
#pragma once

#include "ui/fonts.h"

#include <QWidget>

#include <functional>

namespace lumitrak::ui {

class TForm1;

class ProjectorWindow : public QWidget {
public:
    ProjectorWindow(const Fonts& fonts, TForm1& form);

    // → and PgDn ask for the next aspect (+1), ← and PgUp for the one before (-1).
    std::function<void(int step)> onStep;
    // Escape.
    std::function<void()> onLeave;

    // The title names the aspect shown and where it stands in the list ("3/46"), so that a
    // screen reader and the window list say it too.
    void showAspect(int position, int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Fonts fonts_;
    TForm1& form_;
};

} // namespace lumitrak::ui
