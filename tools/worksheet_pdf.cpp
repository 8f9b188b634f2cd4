/*
 * Draws the worksheet with one painter into a PDF of four pages: three grids of main signals, then
 * a key that runs down the last page. writeWorksheet() goes through each of the sheet's three
 * lists twice, for its grid and for the key, and both count from 1, so the numbers agree. The
 * signals are painted from windows made for the purpose, in an aspect's state or with their lamps
 * dark. signalTopLeft() alone decides where a signal stands: the pages draw by it, and
 * worksheetPlace() turns the same spot into millimetres.
 */
#include "tools/worksheet_pdf.h"

#include "learn/sequence_question.h"
#include "signal/panel.h"
#include "signal/reachable.h"
#include "tools/paper_exam_pdf.h"
#include "ui/aspect_chart.h"
#include "ui/main_window.h"
#include "ui/whole_file.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace lumitrak::tools {
namespace {

// In the chart's units, pixels at 96 to the inch.
constexpr int kResolution = 96;
// Left, top, right, bottom. They leave 180 mm of A4's width, about 680 units, so a column is about
// 170 wide.
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};
constexpr int kColumns = 4;
constexpr double kGridTop = 120;     // below the page's heading
// Three rows end at 120 + 3 * 300 = 1020, within the roughly 1030 units between the top and bottom
// margins, so a page holds 12 items.
constexpr double kRowHeight = 300;   // of each item: its number or name, signal and lines
constexpr double kNameHeight = 54;   // above a signal to colour: its name, up to three lines
constexpr double kSignalScale = 1.3; // of the chart's size
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor kInk{0, 0, 0};
const QColor kMuted{0x55, 0x55, 0x55};

// Used both to set up the writer and to measure, so that the positions worked out here match the
// page drawn on.
QPageLayout pageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                       QPageLayout::Millimeter);
}

// The width between the margins. The painter's zero is the corner of that area, not of the paper.
double pageWidth() {
    return pageLayout().paintRectPixels(kResolution).width();
}

double pxToMm(double px) {
    return px * 25.4 / kResolution;
}

// The top left of an item's main signal on its page, in the painter's units.
QPointF signalTopLeft(int page, std::size_t item) {
    // Items fill the rows from left to right. With columns of 170, item 5 is in the second column
    // of the second row: x is 170 + 24 = 194, and y is 120 + 300 + 22 = 442, or 474 on page 1,
    // where the name needs more room. The 24 units on the left and the space above are where the
    // callers put the number or name.
    const double column = pageWidth() / kColumns;
    const double x = column * static_cast<double>(item % kColumns) + 24;
    const double y = kGridTop + kRowHeight * static_cast<double>(item / kColumns) +
                     (page == 1 ? kNameHeight : 22);
    return {x, y};
}

// Gives the height the text really took, which grows when it wraps; the heading and the key use it
// to place what comes next.
double drawText(QPainter& painter, const QFont& font, QColor colour, QRectF box,
                const QString& text) {
    painter.setFont(font);
    painter.setPen(colour);
    QRectF used;
    painter.drawText(box, kTextFlags, text, &used);
    return used.height();
}

// TEXT broken into lines at its spaces alone, so that "km/h" stays whole.
QString wrappedAtSpaces(const QFont& font, double width, const QString& text) {
    const QFontMetricsF metrics(font);
    QStringList lines;
    for (const QString& word : text.split(u' ')) {
        // The first word always starts a line, and so does one that no longer fits. A word wider
        // than WIDTH gets a line to itself. FONT must be the one the text is then drawn in, or the
        // measured widths don't hold.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.last() + u' ' + word) <= width) {
            lines.last() += u' ' + word;
        } else {
            lines << word;
        }
    }
    return lines.join(u'\n');
}

void drawSignal(QPainter& painter, ui::TForm1& form, QPointF at) {
    painter.save();
    // Moved before scaled, so that AT stays in the page's units; the other way round it would be
    // multiplied by the scale as well. The restore afterwards lets the next item start from the
    // page's corner again.
    painter.translate(at);
    painter.scale(kSignalScale, kSignalScale);
    ui::drawChartSignal(painter, form, SignalId::Main, {0, 0});
    painter.restore();
}

// A window in the aspect's state, flashing lamps lit; and one with its main signal dark.
std::unique_ptr<ui::TForm1> windowOf(const learn::Catalog& catalog, std::size_t aspect,
                                     const ui::Fonts& fonts) {
    ReachableState state;
    state.path = catalog[aspect].path;
    return ui::windowInState(fonts, state);
}

std::unique_ptr<ui::TForm1> darkWindow(const ui::Fonts& fonts) {
    Panel panel = startPanel();
    // Each entry names its lamp as a member of Panel, so the loop follows the signal's own list of
    // lamps. It changes this copy of the starting panel, from which the window is then made.
    for (const LampInfo& info : lampsOf(SignalId::Main)) {
        (panel.*info.lamp).visible = false;
    }
    auto form = std::make_unique<ui::TForm1>(fonts, panel);
    form->Fa.stop();
    form->Sl.stop();
    return form;
}

double heading(QPainter& painter, const ui::Fonts& fonts, const QString& title,
               const QString& task) {
    const double width = pageWidth();
    double y = drawText(painter, fonts.sansSerif(22, true), kInk, QRectF(0, 0, width, 40), title);
    // The text is set 6 below the title and y moves on by that gap and the text's height: after a
    // title 30 high, a task 20 high starts at 36 and y becomes 56. The line for name and date then
    // starts at 66. All of it has to end above kGridTop, where the first row begins whatever the
    // heading's height.
    y += 6 + drawText(painter, fonts.sansSerif(13), kInk, QRectF(0, y + 6, width, 60), task);
    drawText(painter, fonts.sansSerif(13), kInk, QRectF(0, y + 10, width, 30),
             QStringLiteral("Jméno: ______________________________    Datum: ______________"));
    return y;
}

} // namespace

WorksheetPlace worksheetPlace(const ui::TForm1& form, int page, std::size_t item) {
    // The margins' corner in units, added below because signalTopLeft() counts from there while
    // the result counts from the edge of the paper.
    const QPoint origin = pageLayout().paintRectPixels(kResolution).topLeft();
    const QPointF at = signalTopLeft(page, item);
    // Chart units per pixel of the window. If the chart draws the signal at half the window's
    // width, this is 0.5, and 0.5 * 1.3 units come to about 0.17 mm on paper. The signal's view
    // must already have its width, as it is the divisor.
    const double toChart = ui::chartSignalSize(form, SignalId::Main).width() /
                           form.signalView(SignalId::Main)->width();
    return {page, QPointF(pxToMm(origin.x() + at.x()), pxToMm(origin.y() + at.y())),
            pxToMm(toChart * kSignalScale)};
}

bool writeWorksheet(QIODevice& out, const learn::Catalog& catalog, const learn::Worksheet& sheet,
                    const ui::Fonts& fonts) {
    if (!out.isWritable()) {
        return false;
    }
    // Declared before the painter so that it outlives it: the painter is destroyed first.
    QPdfWriter writer(&out);
    // Makes one painter unit 1/96 inch, the unit in which the positions above are worked out.
    writer.setResolution(kResolution);
    writer.setPageLayout(pageLayout());
    writer.setTitle(QStringLiteral("Pracovní list č. %1").arg(sheet.seed));
    writer.setCreator(QStringLiteral("Lumitrak " LUMITRAK_VERSION));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const double column = pageWidth() / kColumns;
    const QFont number = fonts.sansSerif(14, true);
    const QFont body = fonts.sansSerif(12);

    heading(painter, fonts,
            QStringLiteral("Pracovní list č. %1: pojmenujte návěsti").arg(sheet.seed),
            QStringLiteral("Ke každému hlavnímu návěstidlu napište název návěsti, kterou ukazuje. "
                           "Světlo s paprsky bliká: jeden kroužek pomalu, dva rychle."));
    for (std::size_t i = 0; i < sheet.toName.size(); ++i) {
        const QPointF at = signalTopLeft(0, i);
        // Back by the 24 and 22 that signalTopLeft() added, so the number stands in the corner of
        // the item's cell.
        drawText(painter, number, kInk, QRectF(at.x() - 24, at.y() - 22, 40, 20),
                 QStringLiteral("%1.").arg(i + 1));
        // The window is a temporary that lives until drawSignal() returns, so only one is held at
        // a time.
        drawSignal(painter, *windowOf(catalog, sheet.toName[i], fonts), at);
        // Counted back from the end of the row. For the first item the signal starts at 142, the
        // lines lie at 384 and 402, and the next row begins at 420.
        const double lines = at.y() + kRowHeight - 22 - 36;
        painter.setPen(QPen(kMuted, 0.8));
        for (int line = 0; line < 2; ++line) {
            const double y = lines + 18.0 * line;
            painter.drawLine(QPointF(at.x() - 20, y), QPointF(at.x() - 24 + column - 12, y));
        }
    }

    writer.newPage();
    heading(painter, fonts,
            QStringLiteral("Pracovní list č. %1: vybarvěte návěsti").arg(sheet.seed),
            QStringLiteral("U každého názvu vybarvěte na návěstidle světla, která návěst ukazuje; "
                           "blikající světlo označte paprsky: jedním kroužkem pomalu, dvěma "
                           "rychle."));
    // One window serves the whole page, since each item shows the same unlit signal.
    const auto dark = darkWindow(fonts);
    for (std::size_t i = 0; i < sheet.toColour.size(); ++i) {
        const QPointF at = signalTopLeft(1, i);
        // Fills the room kNameHeight keeps above the signal, less 4 units so that the name doesn't
        // touch it.
        const QRectF name(at.x() - 24, at.y() - kNameHeight, column - 8, kNameHeight - 4);
        drawText(painter, body, kInk, name,
                 wrappedAtSpaces(body, name.width(),
                                 QStringLiteral("%1. %2").arg(i + 1).arg(
                                     QString::fromStdString(catalog[sheet.toColour[i]].name))));
        drawSignal(painter, *dark, at);
        // Drawn after the signal so that the outlines lie on top. It needs the place and the scale
        // itself, because drawSignal() has already put the painter's transform back.
        drawLampOutlines(painter, *dark, at, kSignalScale);
    }

    writer.newPage();
    heading(painter, fonts, QStringLiteral("Pracovní list č. %1: návěsti za sebou").arg(sheet.seed),
            QString::fromUtf8(learn::kSequenceSheetTask));
    for (std::size_t i = 0; i < sheet.inSequence.size(); ++i) {
        const learn::SequenceItem& item = sheet.inSequence[i];
        const QPointF at = signalTopLeft(2, i);
        // The speed beside the number, on one line: the task says what it is.
        drawText(painter, body, kInk, QRectF(at.x() - 24, at.y() - 22, column - 8, 20),
                 QStringLiteral("%1. %2").arg(i + 1).arg(
                     QString::fromStdString(learn::ownSpeedText(item.ownSpeed))));
        // Only the next signal is drawn; the aspect asked for, item.answer, appears in the key
        // alone.
        drawSignal(painter, *windowOf(catalog, item.next, fonts), at);
        const double lines = at.y() + kRowHeight - 22 - 36;
        painter.setPen(QPen(kMuted, 0.8));
        for (int line = 0; line < 2; ++line) {
            const double y = lines + 18.0 * line;
            painter.drawLine(QPointF(at.x() - 20, y), QPointF(at.x() - 24 + column - 12, y));
        }
    }

    writer.newPage();
    const double width = pageWidth();
    // From here y is a running position: each text adds the height it took, so an entry that wraps
    // pushes down those after it.
    double y = drawText(painter, fonts.sansSerif(22, true), kInk, QRectF(0, 0, width, 40),
                        QStringLiteral("Klíč k pracovnímu listu č. %1").arg(sheet.seed));
    y += 12;
    y += drawText(painter, fonts.sansSerif(15, true), kInk, QRectF(0, y, width, 30),
                  QStringLiteral("Pojmenujte návěsti"));
    for (std::size_t i = 0; i < sheet.toName.size(); ++i) {
        // The old y places the text, 2 below the entry before, and only then does y grow by the
        // text's height and that gap.
        y += drawText(painter, body, kInk, QRectF(0, y + 2, width, 40),
                      QStringLiteral("%1. %2").arg(i + 1).arg(
                          QString::fromStdString(catalog[sheet.toName[i]].name))) +
             2;
    }
    y += 14;
    y += drawText(painter, fonts.sansSerif(15, true), kInk, QRectF(0, y, width, 30),
                  QStringLiteral("Vybarvěte návěsti"));
    for (std::size_t i = 0; i < sheet.toColour.size(); ++i) {
        const learn::Aspect& aspect = catalog[sheet.toColour[i]];
        // Name and lamps go in by one arg() call, so a percent sign followed by a digit in the
        // name would not be taken for a place to fill.
        y += drawText(painter, body, kInk, QRectF(0, y + 2, width, 60),
                      QStringLiteral("%1. %2 – %3")
                          .arg(i + 1)
                          .arg(QString::fromStdString(aspect.name),
                               QString::fromStdString(aspect.lamps))) +
             2;
    }
    y += 14;
    y += drawText(painter, fonts.sansSerif(15, true), kInk, QRectF(0, y, width, 30),
                  QStringLiteral("Návěsti za sebou"));
    for (std::size_t i = 0; i < sheet.inSequence.size(); ++i) {
        y += drawText(painter, body, kInk, QRectF(0, y + 2, width, 40),
                      QStringLiteral("%1. %2").arg(i + 1).arg(
                          QString::fromStdString(catalog[sheet.inSequence[i].answer].name))) +
             2;
    }
    // Ends the painting, and with it the document, while the writer and OUT still exist; its
    // result becomes the function's.
    return painter.end();
}

QString saveWorksheet(const QString& path, const learn::Catalog& catalog,
                      const learn::Worksheet& sheet, const ui::Fonts& fonts) {
    // writeWorksheet() draws into whatever device it is handed here, and its true or false goes
    // back to the caller that opened it.
    return ui::saveWholeOrSay(QStringLiteral("Pracovní list"), path, [&](QIODevice& file) {
        return writeWorksheet(file, catalog, sheet, fonts);
    });
}

} // namespace lumitrak::tools
