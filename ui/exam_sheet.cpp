#include "ui/exam_sheet.h"

#include "signal/lamp_descriptions.h"
#include "ui/printing.h"
#include "ui/signal_picture.h"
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
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};
const QColor kMuted{0x55, 0x55, 0x55};
const QColor kRule{0xB0, 0xB0, 0xB0};
const QColor kWrong{0xB0, 0x00, 0x00};

// The columns' shares of the width: number, question, given, right, point.
constexpr std::array<double, 5> kColumns = {0.05, 0.41, 0.23, 0.23, 0.08};

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

const QString kSheetWhat = QStringLiteral("Výsledek zkoušky");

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

QString examQuestionText(const learn::Question& question) {
    QString text = fromUtf8(question.prompt);
    if (question.shown) {
        text += QStringLiteral(" (") +
                fromUtf8(signalDescription(panelShowing(question.shown->main), SignalId::Main)) +
                QLatin1Char(')');
    }
    return text;
}

QString examScoreText(const learn::Exam& exam) {
    const int count = static_cast<int>(exam.questions().size());
    const int percent = count == 0 ? 0 : exam.score() * 100 / count;
    return QStringLiteral("%1 z %2 bodů (%3 %), potřeba %4 %: zkouška %5.")
        .arg(exam.score())
        .arg(count)
        .arg(percent)
        .arg(exam.settings().passPercent)
        .arg(exam.passed() ? QStringLiteral("složena") : QStringLiteral("nesložena"));
}

bool paintExamSheet(QPagedPaintDevice& device, const learn::Exam& exam, const Fonts& fonts) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    // In the window's pixels whatever the device's resolution.
    const double toPixels = device.logicalDpiX() / static_cast<double>(kResolution);
    painter.scale(toPixels, toPixels);
    const double width = device.width() / toPixels;
    const double height = device.height() / toPixels;

    const QFont title = fonts.sansSerif(20, true);
    const QFont body = fonts.sansSerif(11);
    const QFont bold = fonts.sansSerif(11, true);
    double y = 0;
    y += drawText(painter, title, Qt::black, QRectF(0, y, width, 40),
                  QStringLiteral("Zkouška z návěstí: výsledek"));
    y += 4;
    y += drawText(painter, body, kMuted, QRectF(0, y, width, 40),
                  QStringLiteral("Zkouška číslo %1, %2 otázek, Lumitrak " LUMITRAK_VERSION)
                      .arg(exam.settings().seed)
                      .arg(exam.questions().size()));
    y += 4;
    y += drawText(painter, bold, exam.passed() ? Qt::black : kWrong, QRectF(0, y, width, 40),
                  examScoreText(exam));
    y += 12;

    const std::array<QString, 5> headings = {
        QStringLiteral("č."), QStringLiteral("Otázka"), QStringLiteral("Vaše odpověď"),
        QStringLiteral("Správná odpověď"), QStringLiteral("Bod")};
    const auto drawRow = [&](const std::array<QString, 5>& cells, const QFont& font,
                             QColor colour) {
        double rowHeight = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const double w = kColumns[c] * width - 6;
            rowHeight = std::max(
                rowHeight, drawText(painter, font, colour, QRectF(0, 0, w, 1000), cells[c], false));
        }
        if (y + rowHeight + 8 > height) {
            return false;
        }
        double x = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            drawText(painter, font, colour, QRectF(x, y + 3, kColumns[c] * width - 6, rowHeight),
                     cells[c]);
            x += kColumns[c] * width;
        }
        y += rowHeight + 6;
        painter.setPen(QPen(kRule, 0.75));
        painter.drawLine(QPointF(0, y), QPointF(width, y));
        return true;
    };
    drawRow(headings, bold, Qt::black);
    for (std::size_t i = 0; i < exam.verdicts().size(); ++i) {
        const learn::Verdict& verdict = exam.verdicts()[i];
        const std::array<QString, 5> cells = {
            QString::number(i + 1), examQuestionText(exam.questions()[i]), fromUtf8(verdict.given),
            fromUtf8(verdict.rightAnswer),
            verdict.right ? QStringLiteral("1") : QStringLiteral("0")};
        const QColor colour = verdict.right ? QColor(Qt::black) : kWrong;
        if (!drawRow(cells, body, colour)) {
            if (!device.newPage()) {
                return false;
            }
            y = 0;
            drawRow(headings, bold, Qt::black);
            drawRow(cells, body, colour);
        }
    }
    return painter.end();
}

QString saveExamSheetPdf(const QString& path, const learn::Exam& exam, const Fonts& fonts) {
    return saveWholeOrSay(kSheetWhat, path, [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Zkouška z návěstí: výsledek"));
        writer.setCreator(QStringLiteral("Lumitrak " LUMITRAK_VERSION));
        writer.setResolution(kResolution);
        return paintExamSheet(writer, exam, fonts);
    });
}

QString saveExamCsv(const QString& path, const learn::Exam& exam) {
    const std::string csv = exam.resultCsv();
    const auto size = static_cast<qint64>(csv.size());
    return saveWholeOrSay(kSheetWhat, path,
                          [&](QIODevice& file) { return file.write(csv.data(), size) == size; });
}

bool printExamSheet(QWidget* parent, const learn::Exam& exam, const Fonts& fonts) {
    return printPages(
        parent, QStringLiteral("Zkouška z návěstí: výsledek"),
        [&](QPagedPaintDevice& printer) { return paintExamSheet(printer, exam, fonts); });
}

} // namespace lumitrak::ui
