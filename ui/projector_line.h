// A line as the projector draws it: its signals in a row, each drawn as the line window draws
// it (the main window's own group boxes), its short name and aspect beneath, the track under
// them and the cab repeater beside them. It is never on the screen itself: the projector
// records it as drawing commands and draws it again at the screen's size.
#pragma once

#include "signal/line.h"
#include "signal/line_view.h"
#include "ui/fonts.h"

#include <QPicture>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;

namespace lumitrak::ui {

class LineSignalBox;
class LineTrack;

class ProjectorLine : public QWidget {
public:
    explicit ProjectorLine(const Fonts& fonts);

    // Shows LINE: its row built again when its signals are others, else only what differs.
    void showLine(const Line& line);
    // What it shows, as drawing commands at its own size.
    QPicture picture();

private:
    struct Column {
        QWidget* widget = nullptr;
        LineSignalBox* box = nullptr;
        QLabel* name = nullptr;
        QLabel* aspect = nullptr;
    };
    Column makeColumn(SignalId signal);
    void build(const Line& line);
    static void fill(Column& column, const LineSignalView& view);

    Fonts fonts_;
    std::vector<std::string> shape_; // the names along the line the row was built for
    Column distant_;
    std::vector<Column> columns_;
    Column repeater_;
    LineTrack* track_ = nullptr;
};

} // namespace lumitrak::ui
