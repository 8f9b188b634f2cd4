#include "ui/aspect_chart.h"

#include "signal/session.h"

#include "signal/aspect_names.h"
#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/shape_widget.h"
#include "ui/whole_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPicture>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace lumitrak::ui {
namespace {

// The chart is laid out in pixels of the window, 96 to the inch, so that its text sizes
// read as the window's; the signals are drawn at half their size on screen.
constexpr int kResolution = 96;
constexpr double kMmPerInch = 25.4;
constexpr double kSignalScale = 0.5;
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};

constexpr double kRowHeight = 202;
constexpr int kRowsOnFirstPage = 4;
constexpr int kRowsPerPage = 5;
constexpr double kHeaderHeight = 170; // title and legend above the first page's rows
constexpr double kNameLeft = 34;      // the row number stands left of the name
constexpr double kSignalsTop = 26;    // below the name
constexpr double kSignalGap = 10;
constexpr double kTextLeft = 236; // the meaning and the selectors, right of the signals

const QColor kMuted{0x55, 0x55, 0x55};
const QColor kRule{0xB0, 0xB0, 0xB0};

double pxToMm(double px) {
    return px * kMmPerInch / kResolution;
}

QPageLayout pageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                       QPageLayout::Millimeter);
}

// Left edges of the three drawings in a row, each signal as wide as its group box.
struct SignalColumns {
    double main;
    double distant;
    double repeater;
};

SignalColumns signalColumns(const TForm1& form) {
    const double main = kNameLeft;
    const double distant = main + form.GroupBox1->width() * kSignalScale + kSignalGap;
    const double repeater = distant + form.GroupBox2->width() * kSignalScale + kSignalGap;
    return {main, distant, repeater};
}

double rowTop(std::size_t row) {
    if (row < kRowsOnFirstPage) {
        return kHeaderHeight + static_cast<double>(row) * kRowHeight;
    }
    return static_cast<double>((row - kRowsOnFirstPage) % kRowsPerPage) * kRowHeight;
}

int rowPage(std::size_t row) {
    if (row < kRowsOnFirstPage) {
        return 0;
    }
    return 1 + static_cast<int>((row - kRowsOnFirstPage) / kRowsPerPage);
}

} // namespace

// Rays at both sides of a lamp, where no other lamp of the head lies: one ring of longer
// rays for a slow flash, two rings of short ones for a fast flash. Outlined in black and
// filled with the lamp's colour, so that they read on the black head and on the panel.
void drawFlashMarks(QPainter& painter, QRectF lamp, LampCode look, QColor colour) {
    const QPointF centre = lamp.center();
    const double radius = std::min(lamp.width(), lamp.height()) / 2;
    std::vector<std::pair<double, double>> rings;
    if (look == LampSlow) {
        rings = {{radius + 4, radius + 13}};
    } else if (look == LampFast) {
        rings = {{radius + 3, radius + 7}, {radius + 10, radius + 14}};
    }
    QPainterPath rays;
    for (const double side : {-1.0, 1.0}) {
        for (const double degrees : {-30.0, 0.0, 30.0}) {
            const double angle = degrees * std::numbers::pi / 180;
            const QPointF direction(side * std::cos(angle), std::sin(angle));
            for (const auto& [from, to] : rings) {
                rays.moveTo(centre + direction * from);
                rays.lineTo(centre + direction * to);
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(rays, QPen(kClBlack, 3.4, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(rays, QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.restore();
}

namespace {

// Draws text into a column from the top down; returns the height it took.
double drawParagraph(QPainter& painter, const QFont& font, QColor colour, QRectF box,
                     const QString& text) {
    painter.setFont(font);
    painter.setPen(colour);
    QRectF used;
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    return used.height();
}

void drawRow(QPainter& painter, const Fonts& fonts, TForm1& form, std::size_t row, double width) {
    const double top = rowTop(row);
    painter.setPen(QPen(kRule, 0.75));
    painter.drawLine(QPointF(0, top), QPointF(width, top));

    const QFont heading = fonts.sansSerif(13, true);
    drawParagraph(painter, heading, kClBlack, QRectF(0, top + 4, kNameLeft, 18),
                  QString::number(row + 1));
    drawParagraph(painter, heading, kClBlack, QRectF(kNameLeft, top + 4, width - kNameLeft, 18),
                  QString::fromStdString(aspectName(form.panel())));

    const SignalColumns columns = signalColumns(form);
    const double signalsTop = top + kSignalsTop;
    drawChartSignal(painter, form, SignalId::Main, {columns.main, signalsTop});
    drawChartSignal(painter, form, SignalId::Distant, {columns.distant, signalsTop});
    drawChartSignal(painter, form, SignalId::Repeater, {columns.repeater, signalsTop});

    const QFont label = fonts.sansSerif(10, true);
    const QFont body = fonts.sansSerif(12);
    const double textWidth = width - kTextLeft;
    double y = signalsTop + 4;
    y += drawParagraph(painter, label, kMuted, QRectF(kTextLeft, y, textWidth, 40),
                       QStringLiteral("Význam"));
    y += drawParagraph(painter, body, kClBlack, QRectF(kTextLeft, y, textWidth, 80),
                       QString::fromStdString(aspectMeaning(form.panel())));
    y += 10;
    y += drawParagraph(painter, label, kMuted, QRectF(kTextLeft, y, textWidth, 40),
                       QStringLiteral("Nastavení v okně"));
    QStringList selectors = selectorsToSet(form);
    for (QString& selector : selectors) {
        selector.prepend(QStringLiteral("• "));
    }
    drawParagraph(painter, body, kClBlack, QRectF(kTextLeft, y, textWidth, 100),
                  selectors.isEmpty() ? QStringLiteral("nic nenastavujte")
                                      : selectors.join(QLatin1Char('\n')));
}

// A lamp on a piece of the black head, as the chart draws it, for the legend.
void drawSample(QPainter& painter, QPointF topLeft, LampCode look) {
    constexpr QSize kPiece{73, 53};
    constexpr QRect kHead{12, 2, 49, 49};
    constexpr QRect kLamp{21, 10, 31, 33};
    painter.save();
    painter.translate(topLeft);
    painter.scale(kSignalScale, kSignalScale);
    painter.fillRect(QRect(QPoint(0, 0), kPiece), kPanelBlue);
    painter.translate(kHead.topLeft());
    paintFigure(painter, Figure::RoundedRectangle, kHead.size(), kClBlack, Fill::Solid);
    painter.translate(kLamp.topLeft() - kHead.topLeft());
    paintFigure(painter, Figure::Circle, kLamp.size(), kLampYellow, Fill::Solid);
    drawFlashMarks(painter, QRectF(QPointF(0, 0), kLamp.size()), look, kLampYellow);
    painter.restore();
}

void drawHeader(QPainter& painter, const Fonts& fonts, std::size_t rows, double width) {
    double y = 0;
    y += drawParagraph(painter, fonts.sansSerif(22, true), kClBlack, QRectF(0, y, width, 40),
                       QStringLiteral("Přehled návěstí rychlostní návěstní soustavy"));
    y += 6;
    const QFont body = fonts.sansSerif(12);
    y += drawParagraph(
        painter, body, kClBlack, QRectF(0, y, width, 60),
        QStringLiteral("Všech %1 stavů hlavního návěstidla, které lze v simulátoru Lumitrak "
                       "v" LUMITRAK_VERSION " nastavit, v pořadí tabulky stavů. U každého "
                       "je číslo jeho řádku, název návěsti, hlavní návěstidlo, samostatná "
                       "předvěst a návěstní opakovač, jak je kreslí okno, význam návěsti a "
                       "volby, které se pro ni v okně nastaví.")
            .arg(rows));
    y += 12;
    drawFlashLegend(painter, fonts, QPointF(0, y), width);
}

void drawFooter(QPainter& painter, const Fonts& fonts, int page, int pages, QSizeF area) {
    painter.setFont(fonts.sansSerif(10));
    painter.setPen(kMuted);
    painter.drawText(QRectF(0, area.height() - 14, area.width(), 14),
                     Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Přehled návěstí · strana %1 z %2").arg(page + 1).arg(pages));
}

} // namespace

void drawChartSignal(QPainter& painter, TForm1& form, SignalId signal, QPointF topLeft) {
    QWidget& box = *form.signalView(signal);
    painter.save();
    painter.translate(topLeft);
    painter.scale(kSignalScale, kSignalScale);
    // Rendered even while hidden: the model keeps every signal's lamps whichever is shown.
    // Children reaching past the box (the distant signal's board) are cut to it as on
    // screen. A clip holds for the children only when rendering unscaled, so the box is
    // recorded unscaled and then drawn at the chart's scale.
    QPicture picture;
    {
        QPainter recorder(&picture);
        recorder.setClipRect(box.rect());
        box.render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    painter.drawPicture(0, 0, picture);
    for (const LampInfo& info : lampsOf(signal)) {
        const LampCode look = lampLook(form.panel(), info);
        if (look == LampFast || look == LampSlow) {
            const ShapeWidget* lamp = form.lampWidget(info.lamp);
            drawFlashMarks(painter, QRectF(lamp->geometry()), look, lamp->fillColor());
        }
    }
    painter.restore();
}

QSizeF chartSignalSize(const TForm1& form, SignalId signal) {
    return QSizeF(form.signalView(signal)->size()) * kSignalScale;
}

double drawFlashLegend(QPainter& painter, const Fonts& fonts, QPointF topLeft, double width) {
    const QFont body = fonts.sansSerif(12);
    double y = topLeft.y();
    y += drawParagraph(painter, fonts.sansSerif(12, true), kClBlack,
                       QRectF(topLeft.x(), y, width, 30), QStringLiteral("Značky u světel"));
    y += 4;
    const std::array<std::pair<LampCode, QString>, 3> samples = {{
        {LampSteady, QString::fromUtf8(lookWord(LampSteady)) + QStringLiteral(" stále")},
        {LampSlow, QStringLiteral("%1 (%2 ms)")
                       .arg(QString::fromUtf8(lookWord(LampSlow)))
                       .arg(static_cast<int>(LampSlow))},
        {LampFast, QStringLiteral("%1 (%2 ms)")
                       .arg(QString::fromUtf8(lookWord(LampFast)))
                       .arg(static_cast<int>(LampFast))},
    }};
    double x = topLeft.x();
    for (const auto& [look, caption] : samples) {
        drawSample(painter, {x, y}, look);
        drawParagraph(painter, body, kClBlack, QRectF(x + 44, y + 6, 170, 30), caption);
        x += 210;
    }
    y += 34;
    y +=
        drawParagraph(painter, body, kClBlack, QRectF(topLeft.x(), y, width, 40),
                      QStringLiteral("Blikající světlo je nakresleno v rozsvícené fázi; paprsky po "
                                     "jeho stranách ukazují, jak rychle bliká."));
    return y - topLeft.y();
}

std::unique_ptr<TForm1> windowInState(const Fonts& fonts, const ReachableState& state) {
    Session session;
    for (const UserEvent& event : state.path) {
        session.handle(event);
    }
    // The path leaves every flashing lamp in its dark phase; one tick of each timer lights
    // the lamps flashing at its rate.
    session.handle(TimerTick{TimerId::Fa});
    session.handle(TimerTick{TimerId::Sl});
    auto form = std::make_unique<TForm1>(fonts, session.panel());
    form->Fa.stop();
    form->Sl.stop();
    return form;
}

QStringList selectorsToSet(const TForm1& form) {
    std::vector<std::pair<int, QString>> set; // by the top edge in the window
    for (const CheckBoxView& view : form.checkBoxViews()) {
        const bool mainSelector = std::find(kMainCheckBoxes.begin(), kMainCheckBoxes.end(),
                                            view.id) != kMainCheckBoxes.end();
        if (mainSelector && view.widget->isChecked()) {
            set.emplace_back(view.widget->y(), view.widget->text());
        }
    }
    const Panel start = startPanel();
    const auto labels = form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (auto [widget, id] : form.listViews()) {
        if (widget->currentIndex() == list(start, id).itemIndex) {
            continue;
        }
        // A list's caption is the label laid out right above it, at the same left edge.
        const QLabel* caption = nullptr;
        for (const QLabel* label : labels) {
            if (label->x() == widget->x() && label->geometry().bottom() < widget->y() &&
                (caption == nullptr || label->y() > caption->y())) {
                caption = label;
            }
        }
        const QString item = widget->currentText();
        set.emplace_back(widget->y(),
                         caption != nullptr ? caption->text() + QLatin1Char(' ') + item : item);
    }
    std::stable_sort(set.begin(), set.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& [top, text] : set) {
        texts.append(text);
    }
    return texts;
}

ChartPlace chartPlace(const TForm1& form, std::size_t row) {
    const SignalColumns columns = signalColumns(form);
    const double top = rowTop(row) + kSignalsTop;
    // The painter starts at the paint area's top left, in whole pixels.
    const QPoint origin = pageLayout().paintRectPixels(kResolution).topLeft();
    const auto onPage = [origin](double x, double y) {
        return QPointF(pxToMm(origin.x() + x), pxToMm(origin.y() + y));
    };
    return {rowPage(row), onPage(columns.main, top), onPage(columns.distant, top),
            onPage(columns.repeater, top), pxToMm(kSignalScale)};
}

int chartPageCount(std::size_t rows) {
    return rows == 0 ? 1 : rowPage(rows - 1) + 1;
}

bool writeAspectChart(QIODevice& out, const Fonts& fonts) {
    if (!out.isWritable()) {
        return false;
    }
    const std::vector<ReachableState> states = exploreReachableStates().states;
    QPdfWriter writer(&out);
    writer.setTitle(QStringLiteral("Přehled návěstí rychlostní návěstní soustavy"));
    writer.setCreator(QStringLiteral("Lumitrak " LUMITRAK_VERSION));
    writer.setResolution(kResolution);
    writer.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    const QSizeF area(writer.width(), writer.height());
    const int pages = chartPageCount(states.size());
    drawHeader(painter, fonts, states.size(), area.width());
    int page = 0;
    for (std::size_t row = 0; row < states.size(); ++row) {
        if (rowPage(row) != page) {
            drawFooter(painter, fonts, page, pages, area);
            writer.newPage();
            page = rowPage(row);
        }
        const std::unique_ptr<TForm1> form = windowInState(fonts, states[row]);
        drawRow(painter, fonts, *form, row, area.width());
    }
    drawFooter(painter, fonts, page, pages, area);
    return painter.end();
}

QString saveAspectChart(const QString& path, const Fonts& fonts) {
    return saveWholeOrSay(QStringLiteral("Přehled návěstí"), path,
                          [&](QIODevice& file) { return writeAspectChart(file, fonts); });
}

} // namespace lumitrak::ui
