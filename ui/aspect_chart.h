// A printable A4 chart of every aspect a user can form: each reachable state drawn by the
// window's own painting code, flashing lamps lit and marked with rays, with its row of the
// table of states, the aspect's name and meaning, and the selectors that form it.
#pragma once

#include "signal/lamps.h"
#include "signal/reachable.h"
#include "ui/fonts.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

class QIODevice;
class QPainter;

namespace lumitrak::ui {

class TForm1;

// A main window, never shown and with its timers stopped, in the state the path leads to,
// with every flashing lamp in its lit phase so that a drawing of it shows each lamp the
// aspect uses.
std::unique_ptr<TForm1> windowInState(const Fonts& fonts, const ReachableState& state);

// What a user sets in the window to form its state, in the captions the window shows and
// in the order they are laid out: the ticked boxes, and each list whose item is not the one
// it starts with, after the caption above it.
QStringList selectorsToSet(const TForm1& form);

// One signal of FORM as the chart draws it, its top left at TOPLEFT in the chart's units
// (pixels of the window, 96 to the inch): the window's own painting at half its size, with
// each flashing lamp drawn lit and marked by rays, and the size that takes.
void drawChartSignal(QPainter& painter, TForm1& form, SignalId signal, QPointF topLeft);
QSizeF chartSignalSize(const TForm1& form, SignalId signal);
// Marks a flashing lamp drawn lit with rays at its sides: one ring for slow, two for fast.
void drawFlashMarks(QPainter& painter, QRectF lamp, LampCode look, QColor colour);
// The legend of the rays that mark flashing lamps, in the chart's units; the height it took.
double drawFlashLegend(QPainter& painter, const Fonts& fonts, QPointF topLeft, double width);

// Where the chart puts the state of a table row (counted from 0): its page (from 0) and
// the top left of each signal's drawing, in millimetres from the page's top left. The
// places follow the sizes of the window's signals, which every window shares.
struct ChartPlace {
    int page = 0;
    QPointF main;
    QPointF distant;
    QPointF repeater;
    double mmPerPixel = 0; // millimetres on paper per pixel of the window
};
ChartPlace chartPlace(const TForm1& form, std::size_t row);
int chartPageCount(std::size_t rows);

// Writes the chart of every reachable state as an A4 PDF; false when it could not be drawn.
bool writeAspectChart(QIODevice& out, const Fonts& fonts);

// Writes the chart to a file, which is replaced whole or left as it was. Empty on success,
// otherwise one Czech sentence naming the file and the reason.
QString saveAspectChart(const QString& path, const Fonts& fonts);

} // namespace lumitrak::ui
