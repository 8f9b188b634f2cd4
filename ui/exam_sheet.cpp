/*
 * Lays out an exam's result as a table on A4 pages and gives it to a PDF file or a printer through
 * the same painting routine, paintExamSheet; the answers also go out as CSV. Positions are kept in
 * pixels of 1/96 inch and scaled to the device. A running height y moves down the page: a row is
 * measured first, then either drawn or refused, and a refusal in the row loop starts a new page.
 * The savers do their writing in a callback given to saveWholeOrSay, which returns false on
 * failure.
 */
#include "ui/exam_sheet.h"

#include "ui/printing.h"
#include "ui/whole_file.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>

namespace lumitrak::ui {
namespace {

constexpr int kResolution = 96; // laid out in the window's pixels, as the chart is
// A4 less these margins leaves 180 by 273 mm, about 680 by 1031 pixels of the layout.
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};
const QColor kMuted{0x55, 0x55, 0x55};
const QColor kRule{0xB0, 0xB0, 0xB0};
const QColor kWrong{0xB0, 0x00, 0x00};

// The columns' shares of the width: number, question, given, right, point.
constexpr std::array<double, learn::kSheetColumns> kColumns = {0.05, 0.41, 0.23, 0.23, 0.08};

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

const QString kSheetWhat = QStringLiteral("Výsledek zkoušky");

// Returns the height the wrapped text needs, which may exceed the box; with draw false it only
// measures. Both uses must pass the same font and box width, or the lines would break differently.
double drawText(QPainter& painter, const QFont& font, QColor colour, QRectF box,
                const QString& text, bool draw = true) {
    painter.setFont(font);
    painter.setPen(colour);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF used = painter.boundingRect(box, flags, text);
    if (draw) {
        painter.drawText(box, flags, text);
    }
    return used.height();
}

} // namespace

bool paintExamSheet(QPagedPaintDevice& device, const learn::ExamSheet& sheet, const Fonts& fonts) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // In the window's pixels whatever the device's resolution.
    const double toPixels = device.logicalDpiX() / static_cast<double>(kResolution);
    // At 96 dpi the factor is 1, at 600 dpi it is 6.25; width and height are divided by it so that
    // they stay in layout pixels.
    painter.scale(toPixels, toPixels);
    const double width = device.width() / toPixels;
    const double height = device.height() / toPixels;

    const QFont title = fonts.sansSerif(20, true);
    const QFont body = fonts.sansSerif(11);
    const QFont bold = fonts.sansSerif(11, true);
    double y = 0;
    y += drawText(painter, title, Qt::black, QRectF(0, y, width, 40), fromUtf8(sheet.title));
    y += 4;
    y += drawText(painter, body, kMuted, QRectF(0, y, width, 40),
                  QStringLiteral("Lumitrak " LUMITRAK_VERSION));
    y += 4;
    y += drawText(painter, bold, sheet.passed ? Qt::black : kWrong, QRectF(0, y, width, 40),
                  fromUtf8(sheet.summary));
    y += 12;

    // Draws one row at y and moves y below it, or returns false with nothing drawn and y unchanged
    // when the row does not fit.
    const auto drawRow = [&](const std::array<std::string, learn::kSheetColumns>& cells,
                             const QFont& font, QColor colour) {
        double rowHeight = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const double w = kColumns[c] * width - 6;
            rowHeight = std::max(rowHeight, drawText(painter, font, colour, QRectF(0, 0, w, 1000),
                                                     fromUtf8(cells[c]), false));
        }
        // A row 26 high takes 32 down to its rule, 3 above the text and 3 below; the check asks
        // for 34, which leaves room for the line itself.
        if (y + rowHeight + 8 > height) {
            return false;
        }
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            drawText(painter, font, colour, QRectF(x, y + 3, kColumns[c] * width - 6, rowHeight),
                     fromUtf8(cells[c]));
            x += kColumns[c] * width;
        }
        y += rowHeight + 6;
        painter.setPen(QPen(kRule, 0.75));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        return true;
    };
    drawRow(sheet.headings, bold, Qt::black);
    for (const learn::ExamSheetRow& row : sheet.rows) {
        const QColor colour = row.right ? QColor(Qt::black) : kWrong;
        if (!drawRow(row.cells, body, colour)) {
            if (!device.newPage()) {
                return false;
            }
            // The new page starts at the top with the headings again, then takes the row that was
            // refused.
            y = 0;
            drawRow(sheet.headings, bold, Qt::black);
            drawRow(row.cells, body, colour);
        }
    }
    return painter.end();
}

QString saveExamSheetPdf(const QString& path, const learn::ExamSheet& sheet, const Fonts& fonts) {
    return saveWholeOrSay(kSheetWhat, path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(fromUtf8(sheet.title));
        writer.setCreator(QStringLiteral("Lumitrak " LUMITRAK_VERSION));
        writer.setResolution(kResolution);
        return paintExamSheet(writer, sheet, fonts);
    });
}

QString saveExamCsv(const QString& path, const learn::Exam& exam) {
    const std::string csv = exam.resultCsv();
    const auto size = static_cast<qint64>(csv.size());
    // A short write counts as a failure, so the byte count is compared and not just tested for an
    // error.
    return saveWholeOrSay(kSheetWhat, path,
                          [&](QIODevice& file) { return file.write(csv.data(), size) == size; });
}

bool printExamSheet(QWidget* parent, const learn::ExamSheet& sheet, const Fonts& fonts) {
    return printPages(parent, fromUtf8(sheet.title), [&](QPagedPaintDevice& printer) {
        return paintExamSheet(printer, sheet, fonts);
    });
}

} // namespace lumitrak::ui
