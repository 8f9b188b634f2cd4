// The projector view: the main signal, and the side signal shown beside it, filling the
// screen, drawn by the window's own painting code at that size, with the aspect's name and
// meaning beneath in large type. It shows the main window's panel as it is, flashing with
// it; the program decides which aspect comes next. Or a line's step: the line's signals and
// track as wide as the screen, where the train is and what changed beneath.
#pragma once

#include "signal/line.h"
#include "signal/line_steps.h"
#include "ui/fonts.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace lumitrak::ui {

class TForm1;
class ProjectorLine;

class ProjectorWindow : public QWidget {
public:
    ProjectorWindow(const Fonts& fonts, TForm1& form);
    ~ProjectorWindow() override;

    // → and PgDn ask for the next aspect (+1), ← and PgUp for the one before (-1).
    std::function<void(int step)> onStep;
    // Escape.
    std::function<void()> onLeave;

    // The title names the aspect shown and where it stands in the list ("3/46"), so that a
    // screen reader and the window list say it too.
    void showAspect(int position, int count);
    // The line's STEP, LINE formed for it; again after a tick, to flash. The title is the
    // step's.
    void showLineStep(const Line& line, const LineStep& step);
    // Whether a line's step is shown, not an aspect.
    bool showsLine() const { return step_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintSignals(QPainter& painter, const QRectF& area);
    void paintLine(QPainter& painter, const QRectF& area);
    // The headline on one line, as large as the screen's width allows; the text beneath.
    void paintTexts(QPainter& painter, const QRectF& area, const QString& headline,
                    const QString& text);

    Fonts fonts_;
    TForm1& form_;
    std::unique_ptr<ProjectorLine> line_; // made when a line is first shown
    std::optional<LineStep> step_;        // the line's step shown; none for an aspect
};

} // namespace lumitrak::ui
