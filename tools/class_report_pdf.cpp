/*
 * Lays the report out as a running column on A4 pages. writeClassReport takes its words, already
 * split into tables, from classReportText and hands them to Pages, which measures each block,
 * starts a page if it doesn't fit, draws it and moves y_ down by the height used. Pages shares one
 * painter and leaves its font and pen changed between calls. The writer's resolution and page
 * layout must be set before Pages is built, since its constructor reads the printable size from
 * them. saveClassReport runs the same drawing into a file.
 */
#include "tools/class_report_pdf.h"

#include "learn/class_report_text.h"
#include "ui/whole_file.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace lumitrak::tools {
namespace {

// Pixels per inch for both the writer and the layout sums; the two must agree. A4 less the margins
// is 180 by 273 mm, so about 680 by 1032 pixels.
constexpr int kResolution = 96;
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor kInk{0, 0, 0};
const QColor kRule{0xB0, 0xB0, 0xB0};

struct Column {
    QString title;
    double share; // of the page's width
};

// Writes tables down the page, starting a new page where the next row would not fit.
class Pages {
public:
    Pages(QPdfWriter& writer, QPainter& painter, const ui::Fonts& fonts)
        : writer_(writer), painter_(painter), fonts_(fonts),
          width_(writer.pageLayout().paintRectPixels(kResolution).width()),
          height_(writer.pageLayout().paintRectPixels(kResolution).height()) {}

    void heading(const QString& text, int size) {
        const QFont font = fonts_.sansSerif(size, true);
        // The 24 covers the 16 that y_ moves beyond the text, and 8 more: a heading 20 high asks
        // for 44 and uses 36.
        room(height(font, width_, text) + 24);
        y_ += 10 + draw(font, QRectF(0, y_, width_, 1e4), text) + 6;
    }

    void paragraph(const QString& text) {
        const QFont font = fonts_.sansSerif(13);
        // The gap of 4 isn't asked for, so a paragraph may end exactly at the page's foot.
        room(height(font, width_, text));
        y_ += draw(font, QRectF(0, y_, width_, 1e4), text) + 4;
    }

    void table(const std::vector<Column>& columns, const std::vector<QStringList>& rows) {
        QStringList titles;
        for (const Column& column : columns) {
            titles << column.title;
        }
        row(columns, titles, true);
        for (const QStringList& cells : rows) {
            row(columns, cells, false);
        }
        y_ += 6;
    }

private:
    void row(const std::vector<Column>& columns, const QStringList& cells, bool head) {
        const QFont font = fonts_.sansSerif(12, head);
        // The whole row is measured before anything is drawn, because the page break and the rule
        // beneath depend on its tallest cell. Each cell gives up 4 pixels a side: a share of 0.6
        // of 680 is 408, leaving 400 for text. A row shorter than the columns gets blank cells, as
        // value() returns an empty string past the end.
        double tallest = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            tallest = std::max(tallest, height(font, columns[i].share * width_ - 8,
                                               cells.value(static_cast<qsizetype>(i))));
        }
        room(tallest + 6);
        double x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const double w = columns[i].share * width_;
            draw(font, QRectF(x + 4, y_ + 3, w - 8, tallest),
                 cells.value(static_cast<qsizetype>(i)));
            x += w;
        }
        y_ += tallest + 6;
        painter_.setPen(QPen(kRule, head ? 1.5 : 0.5));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
    }

    void room(double needed) {
        // At the top of a page nothing is gained by breaking, so a block taller than the page is
        // drawn there instead of leaving a blank page first.
        if (y_ > 0 && y_ + needed > height_) {
            writer_.newPage();
            y_ = 0;
        }
    }

    double height(const QFont& font, double width, const QString& text) {
        painter_.setFont(font);
        // Must use the same flags, font and width as draw(), or the text would wrap differently
        // from what was measured.
        return painter_.boundingRect(QRectF(0, 0, width, 1e6), kTextFlags, text).height();
    }

    double draw(const QFont& font, QRectF box, const QString& text) {
        painter_.setFont(font);
        // row() leaves the grey pen of its rule on the painter, so the ink is set again for each
        // text.
        painter_.setPen(kInk);
        QRectF used;
        painter_.drawText(box, kTextFlags, text, &used);
        return used.height();
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const ui::Fonts& fonts_;
    double width_;
    double height_;
    double y_ = 0;
};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The columns' shares of the width: a name and its share, or the confusions' four.
std::vector<double> widths(std::size_t columns) {
    // Either set adds up to 1. The caller reads one share per heading unchecked, so a table with
    // more than four headings needs a case of its own here.
    return columns == 3 ? std::vector<double>{0.6, 0.2, 0.2}
                        : std::vector<double>{0.17, 0.37, 0.37, 0.09};
}

} // namespace

bool writeClassReport(QIODevice& out, const learn::Catalog& catalog,
                      const learn::ClassReport& report, const ui::Fonts& fonts) {
    const learn::ClassReportText words = learn::classReportText(catalog, report);
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                                     QPageLayout::Millimeter));
    writer.setTitle(text(words.title));
    writer.setCreator(QStringLiteral("Lumitrak"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    Pages pages(writer, painter, fonts);
    pages.heading(text(words.title), 24);
    for (const learn::ReportTable& table : words.tables) {
        pages.heading(text(table.title), 16);
        std::vector<Column> columns;
        const std::vector<double> shares = widths(table.headings.size());
        for (std::size_t i = 0; i < table.headings.size(); ++i) {
            columns.push_back({text(table.headings[i]), shares[i]});
        }
        std::vector<QStringList> rows;
        for (const std::vector<std::string>& cells : table.rows) {
            QStringList row;
            for (const std::string& cell : cells) {
                row << text(cell);
            }
            rows.push_back(row);
        }
        pages.table(columns, rows);
        if (!table.note.empty()) {
            pages.paragraph(text(table.note));
        }
    }
    if (!words.refused.empty()) {
        pages.heading(text(words.refusedTitle), 16);
        for (const std::string& line : words.refused) {
            pages.paragraph(text(line));
        }
    }
    // Ending here, not in the destructor, finishes the PDF while its success can still be
    // returned.
    return painter.end();
}

QString saveClassReport(const QString& path, const learn::Catalog& catalog,
                        const learn::ClassReport& report, const ui::Fonts& fonts) {
    return ui::saveWholeOrSay(QStringLiteral("Přehled třídy"), path, [&](QIODevice& file) {
        return writeClassReport(file, catalog, report, fonts);
    });
}

} // namespace lumitrak::tools
