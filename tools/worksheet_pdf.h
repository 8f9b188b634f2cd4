// The worksheet as an A4 PDF: a page of main signals to name, drawn by the chart's own code,
// each with lines for the name; a page of names, each with an empty signal to colour in; a
// page of next signals, each with the speed after the signal before and lines for its
// aspect's name; and the key on the last page.
#pragma once

#include "learn/worksheet.h"
#include "ui/fonts.h"

#include <QPointF>
#include <QString>

#include <cstddef>

class QIODevice;

namespace lumitrak::ui {
class TForm1;
}

namespace lumitrak::tools {

bool writeWorksheet(QIODevice& out, const learn::Catalog& catalog, const learn::Worksheet& sheet,
                    const ui::Fonts& fonts);

// Replaced whole or left as it was; empty on success, otherwise one Czech sentence.
QString saveWorksheet(const QString& path, const learn::Catalog& catalog,
                      const learn::Worksheet& sheet, const ui::Fonts& fonts);

// Where an item's main signal is drawn: its page (from 0; the signals to name on the first,
// the ones to colour on the second, the signals in sequence on the third), the top left of the
// signal in millimetres from the page's top left, and millimetres on paper per pixel of the window.
struct WorksheetPlace {
    int page = 0;
    QPointF topLeft;
    double mmPerPixel = 0;
};
WorksheetPlace worksheetPlace(const ui::TForm1& form, int page, std::size_t item);

} // namespace lumitrak::tools
