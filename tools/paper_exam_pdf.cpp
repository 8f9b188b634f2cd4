/*
 * Draws an exam as a PDF in two sections, the test and then its answer key. writePaperExam has
 * ExamLayout measure each question into Blocks, a height with a closure that draws it later;
 * Document then flows the Blocks into two columns a page and runs the closures. Measuring and
 * drawing share one painter, which must be active on the configured writer before any layout
 * begins. Windows lends out the windows that the signals are drawn from, and the closures keep
 * plain pointers to them, so Windows and ExamLayout must outlive the drawing.
 */
#include "tools/paper_exam_pdf.h"

#include "signal/panel.h"
#include "signal/reachable.h"
#include "ui/aspect_chart.h"
#include "ui/main_window.h"
#include "ui/shape_widget.h"
#include "ui/whole_file.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumitrak::tools {
namespace {

using learn::Kind;
using learn::Question;

// Laid out in the chart's units, pixels of the window at 96 to the inch, so that the
// signals are the chart's size and the text sizes read as the window's.
constexpr int kResolution = 96;
constexpr QMarginsF kMarginsMm{15, 12, 15, 12};
constexpr double kColumnGap = 28;
// The gutter left of the text: the question's number stands in it, and in a list of text options a
// second one of the same width holds the letters.
constexpr double kNumberWidth = 28;
constexpr double kBlockGap = 16;
// Kept free under both columns: the rule runs 4 below the columns' bottom, and the footer's text
// has the last 14.
constexpr double kFooterHeight = 22;
constexpr double kSignalGap = 14;
constexpr double kLetterHeight = 18;
// The signals at a share of the chart's size: the test's, and the key's smaller still.
constexpr double kTestScale = 0.8;
constexpr double kKeyScale = 0.5;

const QColor kInk{0, 0, 0};
const QColor kMuted{0x55, 0x55, 0x55};
const QColor kRule{0xB0, 0xB0, 0xB0};
// Indexed by an option's position, like the question's options and optionTexts, so index 2 is
// "c)". With fewer strings than kOptionCount the rest would be null pointers.
constexpr std::array<const char*, learn::kOptionCount> kLetters = {"a)", "b)", "c)"};
// Measuring and drawing must use the same flags; otherwise text could wrap differently from what
// its Block's height allowed for.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The 1e6 is just a box too tall to matter, so the width alone decides the wrapping. The painter
// keeps FONT afterwards; drawText and drawFooter set their own.
double textHeight(QPainter& painter, const QFont& font, double width, const QString& text) {
    painter.setFont(font);
    return painter.boundingRect(QRectF(0, 0, width, 1e6), kTextFlags, text).height();
}

// Returns the height that the wrapped text took, not the box's, so a caller can stack the next
// text under it. The flags have no TextDontClip, so the box must be tall enough for the text.
double drawText(QPainter& painter, const QFont& font, QColor colour, QRectF box,
                const QString& text) {
    painter.setFont(font);
    painter.setPen(colour);
    QRectF used;
    painter.drawText(box, kTextFlags, text, &used);
    return used.height();
}

QSizeF signalSize(const ui::TForm1& form, SignalId signal, double scale) {
    return ui::chartSignalSize(form, signal) * scale;
}

// Translating before scaling keeps AT in page units: with AT (100, 50) and a scale of 0.5, the
// signal's point (20, 10) lands on (110, 55). Scaling first would halve AT as well.
void drawSignal(QPainter& painter, ui::TForm1& form, SignalId signal, QPointF at, double scale) {
    painter.save();
    painter.translate(at);
    painter.scale(scale, scale);
    ui::drawChartSignal(painter, form, signal, {0, 0});
    painter.restore();
}

// One window per aspect, made when it is first drawn, with its flashing lamps lit; and one
// whose main signal is dark, for the learner to draw in.
class Windows {
public:
    Windows(const learn::Catalog& catalog, const ui::Fonts& fonts)
        : catalog_(catalog), fonts_(fonts) {}

    ui::TForm1& of(std::size_t aspect) {
        // operator[] adds an empty entry for a new aspect and FORM refers to it, so the assignment
        // below fills the map itself and later calls reuse the window.
        std::unique_ptr<ui::TForm1>& form = forms_[aspect];
        if (!form) {
            ReachableState state;
            state.path = catalog_[aspect].path;
            form = ui::windowInState(fonts_, state);
        }
        return *form;
    }

    ui::TForm1& dark() {
        if (!dark_) {
            Panel panel = startPanel();
            // The panel is changed before the window is made from it. info.lamp is a pointer to a
            // member of Panel; the lamps not listed for the main signal stay as startPanel set
            // them.
            for (const LampInfo& info : lampsOf(SignalId::Main)) {
                (panel.*info.lamp).visible = false;
            }
            dark_ = std::make_unique<ui::TForm1>(fonts_, panel);
            dark_->Fa.stop();
            dark_->Sl.stop();
        }
        return *dark_;
    }

private:
    // Only references are kept, so the catalog and the fonts must outlive this object.
    const learn::Catalog& catalog_;
    const ui::Fonts& fonts_;
    // Held through unique_ptr, so a window's address stays the same while more aspects are added;
    // Blocks keep such addresses until they are drawn.
    std::map<std::size_t, std::unique_ptr<ui::TForm1>> forms_;
    std::unique_ptr<ui::TForm1> dark_;
};

// Something laid out in a column: how tall it is, and how it is drawn at a top left.
struct Block {
    // Must cover everything that draw puts below its top left, because flow places the next Block
    // by this number alone.
    double height = 0;
    std::function<void(QPainter&, QPointF)> draw;
};

// The signal each option is drawn as, where the options are signals rather than texts.
std::optional<SignalId> optionSignal(const Question& question) {
    // An empty result sends the question to the layout for texts. With no default here, a compiler
    // that checks enum switches can point out a Kind added later; the return after the switch
    // serves values outside the enum.
    switch (question.kind) {
    case Kind::Name:
    case Kind::Meaning:
        return question.optionsAreSignals() ? std::optional(SignalId::Main) : std::nullopt;
    case Kind::Side:
        return question.reverse ? SignalId::Repeater : SignalId::Distant;
    case Kind::Build:
    case Kind::Sequence:
        return std::nullopt;
    }
    return std::nullopt;
}

// Text is measured and windows are picked when a Block is made, while the drawing happens later
// through closures that hold a pointer to this object. It must stay in place until its Blocks have
// been drawn.
class ExamLayout {
public:
    ExamLayout(QPainter& painter, const learn::Catalog& catalog, const ui::Fonts& fonts,
               Windows& windows, double columnWidth)
        : painter_(painter), catalog_(catalog), fonts_(fonts), windows_(windows),
          width_(columnWidth) {}

    // Puts the prompt over a body, 8 apart, both to the right of the number's gutter. The body has
    // the shown signal, if there is one, and to its right the options or the note on drawing. A
    // prompt 32 high and a body 118 high make a Block of 158, with the body starting at 40.
    Block question(const Question& question, int number) {
        const QString prompt =
            question.kind == Kind::Build
                ? QStringLiteral("Zakreslete do návěstidla: %1")
                      .arg(QString::fromStdString(catalog_[question.aspect].name))
                : QString::fromStdString(question.prompt);
        const double promptHeight = textHeight(painter_, bold(), textWidth(), prompt);
        const double bodyTop = promptHeight + 8;
        std::function<void(QPainter&, QPointF)> body;
        double bodyHeight = 0;

        // Stays null when the question has no signal to show; the sizes below are then 0 and the
        // options start at the left.
        ui::TForm1* shown = nullptr;
        if (question.kind == Kind::Build) {
            shown = &windows_.dark();
        } else if (question.shown) {
            // Where the catalog finds no aspect for the shown state, the question's own aspect is
            // drawn instead.
            const std::optional<std::size_t> aspect = catalog_.showing(*question.shown);
            shown = &windows_.of(aspect.value_or(question.aspect));
        }
        const bool dark = question.kind == Kind::Build;
        // The gap is folded in, so this is also the offset of the options: a signal 60 wide moves
        // them 74 to the right.
        const double shownWidth =
            shown != nullptr ? signalSize(*shown, SignalId::Main, kTestScale).width() + kSignalGap
                             : 0;
        const double shownHeight =
            shown != nullptr ? signalSize(*shown, SignalId::Main, kTestScale).height() : 0;
        // Captured by value, since these locals are gone when the Block is drawn. DARK goes with a
        // window set above, so the outlines can dereference SHOWN without a check.
        const auto drawShown = [shown, dark](QPainter& painter, QPointF at) {
            if (shown != nullptr) {
                drawSignal(painter, *shown, SignalId::Main, at, kTestScale);
            }
            if (dark) {
                drawLampOutlines(painter, *shown, at, kTestScale);
            }
        };

        if (const std::optional<SignalId> signal = optionSignal(question)) {
            // Three signals side by side, each under its letter.
            std::array<ui::TForm1*, learn::kOptionCount> options{};
            // The largest signal sets the cell for all three. Widths of 40, 50 and 45 give a step
            // of 50 + 14 = 64, and a tallest signal of 100 needs 18 + 100 = 118 with its letter.
            double optionHeight = 0;
            double optionWidth = 0;
            for (std::size_t i = 0; i < options.size(); ++i) {
                options[i] = &windows_.of(question.options[i]);
                const QSizeF size = signalSize(*options[i], *signal, kTestScale);
                optionHeight = std::max(optionHeight, size.height());
                optionWidth = std::max(optionWidth, size.width());
            }
            bodyHeight = std::max(shownHeight, kLetterHeight + optionHeight);
            body = [this, drawShown, shownWidth, options, optionWidth, signal](QPainter& painter,
                                                                               QPointF at) {
                drawShown(painter, at);
                double x = at.x() + shownWidth;
                for (std::size_t i = 0; i < options.size(); ++i) {
                    drawText(painter, bold(), kInk, QRectF(x, at.y(), optionWidth, kLetterHeight),
                             QString::fromLatin1(kLetters[i]));
                    drawSignal(painter, *options[i], *signal, {x, at.y() + kLetterHeight},
                               kTestScale);
                    x += optionWidth + kSignalGap;
                }
            };
        } else {
            const double left = shownWidth;
            const double width = textWidth() - left;
            QString note;
            std::array<double, learn::kOptionCount> heights{};
            double textsHeight = 0;
            // The texts are measured at the very width that the closure below draws them in; the
            // two have to change together. The 8 follows the last option too, so three options of
            // 16 take 72.
            if (question.hasOptions()) {
                for (std::size_t i = 0; i < heights.size(); ++i) {
                    heights[i] = textHeight(painter_, regular(), width - kNumberWidth,
                                            QString::fromStdString(question.optionTexts[i]));
                    textsHeight += heights[i] + 8;
                }
            } else {
                note = QStringLiteral("Vybarvěte světla, která svítí; u blikajícího připište, "
                                      "zda bliká pomalu, nebo rychle.");
                textsHeight = textHeight(painter_, small(), width, note);
            }
            bodyHeight = std::max(shownHeight, textsHeight);
            // The question is copied in, so the Block does not depend on the caller's object.
            // HEIGHTS comes along so that drawing steps down by exactly what was measured.
            body = [this, drawShown, left, width, note, heights, question](QPainter& painter,
                                                                           QPointF at) {
                drawShown(painter, at);
                double y = at.y();
                if (!question.hasOptions()) {
                    drawText(painter, small(), kMuted, QRectF(at.x() + left, y, width, 1e4), note);
                    return;
                }
                for (std::size_t i = 0; i < heights.size(); ++i) {
                    drawText(painter, bold(), kInk, QRectF(at.x() + left, y, kNumberWidth, 20),
                             QString::fromLatin1(kLetters[i]));
                    drawText(painter, regular(), kInk,
                             QRectF(at.x() + left + kNumberWidth, y, width - kNumberWidth, 1e4),
                             QString::fromStdString(question.optionTexts[i]));
                    y += heights[i] + 8;
                }
            };
        }

        return {bodyTop + bodyHeight,
                [this, number, prompt, bodyTop, body](QPainter& painter, QPointF at) {
                    drawText(painter, bold(), kInk, QRectF(at, QSizeF(kNumberWidth, 20)),
                             QStringLiteral("%1.").arg(number));
                    drawText(painter, bold(), kInk,
                             QRectF(at.x() + kNumberWidth, at.y(), textWidth(), 1e4), prompt);
                    // Moved past the gutter and under the prompt, which is why the body reckons
                    // its width from textWidth() and not from the whole column.
                    body(painter, {at.x() + kNumberWidth, at.y() + bodyTop});
                }};
    }

    // With options, the entry is the right one's letter and text; without them, the aspect's lamps
    // in words beside its signal at the key's scale. question.answer is an index into the options,
    // so it is read only when there are some.
    Block answer(const Question& question, int number) {
        const learn::Aspect& right = catalog_[question.aspect];
        QString text;
        ui::TForm1* drawn = nullptr;
        if (question.hasOptions()) {
            // The two-argument arg fills both markers in one pass, so a percent sign with a digit
            // in an option's text is left alone.
            text = QStringLiteral("%1 %2").arg(
                QString::fromLatin1(kLetters[question.answer]),
                QString::fromStdString(question.optionTexts[question.answer]));
        } else {
            text = QString::fromStdString(right.lamps);
            drawn = &windows_.of(question.aspect);
        }
        const double drawnWidth =
            drawn != nullptr ? signalSize(*drawn, SignalId::Main, kKeyScale).width() + kSignalGap
                             : 0;
        const double drawnHeight =
            drawn != nullptr ? signalSize(*drawn, SignalId::Main, kKeyScale).height() : 0;
        // The text wraps in what the signal leaves free, and the taller of the two sets the
        // height. With no signal its sizes are 0 and the text has the full width.
        const double height =
            std::max(drawnHeight, textHeight(painter_, regular(), textWidth() - drawnWidth, text));
        return {height, [this, number, text, drawn, drawnWidth](QPainter& painter, QPointF at) {
                    drawText(painter, bold(), kInk, QRectF(at, QSizeF(kNumberWidth, 20)),
                             QStringLiteral("%1.").arg(number));
                    const double left = at.x() + kNumberWidth;
                    if (drawn != nullptr) {
                        drawSignal(painter, *drawn, SignalId::Main, {left, at.y()}, kKeyScale);
                    }
                    drawText(painter, regular(), kInk,
                             QRectF(left + drawnWidth, at.y(), textWidth() - drawnWidth, 1e4),
                             text);
                }};
    }

private:
    // A column 326 wide leaves 298 for the text.
    double textWidth() const { return width_ - kNumberWidth; }
    QFont bold() const { return fonts_.sansSerif(13, true); }
    QFont regular() const { return fonts_.sansSerif(13); }
    QFont small() const { return fonts_.sansSerif(11); }

    QPainter& painter_;
    const learn::Catalog& catalog_;
    const ui::Fonts& fonts_;
    Windows& windows_;
    double width_;
};

// Where a block goes: its page within its section, its column and its top.
struct Place {
    int page = 0;
    int column = 0;
    double top = 0;
};

// Fills the left column of a page, then the right one, then the next page, which starts at
// the top; the first starts at FIRSTTOP.
std::vector<Place> flow(const std::vector<Block>& blocks, double firstTop, double bottom) {
    std::vector<Place> places;
    Place at{0, 0, firstTop};
    // Both columns of the first page start under the heading; this drops to 0 only when the page
    // turns.
    double columnTop = firstTop;
    for (const Block& block : blocks) {
        // A block at the top of a column is placed whatever its height, so one that is too tall
        // never leaves an empty column behind. With a first top of 100, a bottom of 500 and three
        // blocks of 200, the first goes to 100; the second would end at 516, so it opens the right
        // column at 100; the third opens the next page at 0.
        if (at.top > columnTop && at.top + block.height > bottom) {
            if (at.column == 0) {
                at.column = 1;
            } else {
                at.column = 0;
                ++at.page;
                columnTop = 0;
            }
            at.top = columnTop;
        }
        places.push_back(at);
        // The gap comes after the placing and is not part of the test above, so a block may end
        // exactly on BOTTOM.
        at.top += block.height + kBlockGap;
    }
    return places;
}

int pageCount(const std::vector<Place>& places) {
    // Places run in page order, so the last one has the highest page. Without blocks there is
    // still the page that carries the heading.
    return places.empty() ? 1 : places.back().page + 1;
}

class Document {
public:
    Document(QPdfWriter& writer, QPainter& painter, const ui::Fonts& fonts)
        : writer_(writer), painter_(painter), fonts_(fonts),
          area_(writer.width(), writer.height()) {}

    // A printable width of 680 gives (680 - 28) / 2 = 326.
    double columnWidth() const { return (area_.width() - kColumnGap) / 2; }
    double width() const { return area_.width(); }
    double bottom() const { return area_.height() - kFooterHeight; }

    // A section of pages: what its first page carries above the columns (drawn now, so its
    // height is known), then the blocks; FOOTER names the section on every page.
    void section(const std::function<double()>& heading, const std::vector<Block>& blocks,
                 const QString& footer) {
        // The writer already stands on its first page when painting begins, so only later sections
        // ask for a new one.
        if (started_) {
            writer_.newPage();
        }
        started_ = true;
        // The heading has to run before flow, which needs its returned height as the top of the
        // first page's columns.
        const double top = heading();
        const std::vector<Place> places = flow(blocks, top, bottom());
        const int pages = pageCount(places);
        int page = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // The footer goes first, because after newPage the painter draws on the new page. flow
            // raises the page by one at a time, so a single newPage is enough.
            if (places[i].page != page) {
                drawFooter(footer, page, pages);
                writer_.newPage();
                page = places[i].page;
            }
            const double x = places[i].column * (columnWidth() + kColumnGap);
            blocks[i].draw(painter_, {x, places[i].top});
        }
        // The loop draws a footer only on leaving a page, so the section's last page gets its own
        // here, also when there are no blocks.
        drawFooter(footer, page, pages);
    }

private:
    void drawFooter(const QString& footer, int page, int pages) {
        painter_.setPen(QPen(kRule, 0.75));
        painter_.drawLine(QPointF(0, bottom() + 4), QPointF(width(), bottom() + 4));
        painter_.setFont(fonts_.sansSerif(10));
        painter_.setPen(kMuted);
        // The later arg calls would also fill a marker inside FOOTER, so it must hold no percent
        // sign followed by a digit. PAGE counts from 0 within the section and is printed from 1.
        painter_.drawText(
            QRectF(0, area_.height() - 14, area_.width(), 14), Qt::AlignRight | Qt::AlignBottom,
            QStringLiteral("%1 · strana %2 z %3").arg(footer).arg(page + 1).arg(pages));
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    const ui::Fonts& fonts_;
    // Read from the writer once, in the constructor, so resolution and page layout must be set
    // before a Document is made.
    QSizeF area_;
    bool started_ = false;
};

} // namespace

void drawLampOutlines(QPainter& painter, ui::TForm1& form, QPointF at, double scale) {
    const QWidget& box = *form.signalView(SignalId::Main);
    // Turns the widget's pixels into the chart's units, with one factor for both axes. A box 200
    // wide that the chart draws 100 wide gives 0.5; at a scale of 0.8, a lamp 50 from the box's
    // left edge then lands 20 from AT.
    const double toChart = ui::chartSignalSize(form, SignalId::Main).width() / box.width();
    painter.save();
    painter.translate(at);
    painter.scale(scale * toChart, scale * toChart);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 2));
    painter.setBrush(Qt::NoBrush);
    for (const LampInfo& info : lampsOf(SignalId::Main)) {
        const ui::ShapeWidget& lamp = *form.lampWidget(info.lamp);
        // Drawn in by half the pen's width of 2, so the stroke stays within the lamp: one spanning
        // 10 to 30 is outlined from 11 to 29, and the pen reaches back to 10 and 30.
        const QRectF where = QRectF(lamp.geometry()).adjusted(1, 1, -1, -1);
        switch (lamp.figure()) {
        case ui::Figure::Circle:
            painter.drawEllipse(where);
            break;
        case ui::Figure::Rectangle:
        case ui::Figure::RoundedRectangle:
            painter.drawRect(where);
            break;
        }
    }
    painter.restore();
}

bool writePaperExam(QIODevice& out, const learn::Catalog& catalog,
                    const learn::ExamSettings& settings, const ui::Fonts& fonts) {
    // Checked before the writer exists, so nothing is written to a device that cannot take it.
    if (!out.isWritable()) {
        return false;
    }
    const std::vector<Question> questions = learn::examQuestions(catalog, settings);
    const QString seed = QString::number(settings.seed);
    QPdfWriter writer(&out);
    writer.setTitle(QStringLiteral("Zkouška z rychlostní návěstní soustavy, test č. %1").arg(seed));
    writer.setCreator(QStringLiteral("Lumitrak " LUMITRAK_VERSION));
    // Resolution and layout come before the painter begins and before Document reads the page's
    // size; kMarginsMm is in millimetres, unlike the other measures.
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm,
                                     QPageLayout::Millimeter));
    // Declared after the writer, so it is destroyed before the device it paints on.
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    Document document(writer, painter, fonts);
    Windows windows(catalog, fonts);
    ExamLayout layout(painter, catalog, fonts, windows, document.columnWidth());
    const double width = document.width();
    const QFont title = fonts.sansSerif(22, true);
    const QFont body = fonts.sansSerif(13);

    std::vector<Block> test;
    std::vector<Block> key;
    // Test and key are built in one pass under the same numbers, and share the windows made so
    // far. Both vectors keep the questions' order, which flow preserves.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        test.push_back(layout.question(questions[i], static_cast<int>(i) + 1));
        key.push_back(layout.answer(questions[i], static_cast<int>(i) + 1));
    }

    const int count = static_cast<int>(questions.size());
    document.section(
        [&] {
            // Y carries the foot of what is drawn so far: each text adds the height it took and
            // then a gap. The box heights, such as 40 here, are limits and not the space used. The
            // columns start 18 below the legend.
            double y = drawText(painter, title, kInk, QRectF(0, 0, width, 40),
                                QStringLiteral("Zkouška z rychlostní návěstní soustavy"));
            y += 4;
            // The last percent sign has no digit after it, so arg leaves it in place: a
            // passPercent of 80 prints as "(80 %)".
            y += drawText(painter, fonts.sansSerif(14, true), kInk, QRectF(0, y, width, 30),
                          QStringLiteral("Test č. %1 · %2 otázek · k úspěchu nejméně %3 bodů "
                                         "(%4 %)")
                              .arg(seed)
                              .arg(count)
                              .arg(learn::pointsToPass(settings))
                              .arg(settings.passPercent));
            y += 8;
            y += drawText(painter, body, kInk, QRectF(0, y, width, 80),
                          QStringLiteral("U každé otázky zakroužkujte jednu ze tří možností; "
                                         "správná je vždy právě jedna a platí jeden bod. Kde se "
                                         "návěst zakresluje, platí bod za všechna světla "
                                         "i jejich blikání."));
            y += 14;
            y += drawText(painter, body, kInk, QRectF(0, y, width, 30),
                          QStringLiteral("Jméno: ______________________________    Datum: "
                                         "______________    Body: ______ z %1")
                              .arg(count));
            y += 14;
            y += ui::drawFlashLegend(painter, fonts, QPointF(0, y), width);
            return y + 18;
        },
        test, QStringLiteral("Test č. %1").arg(seed));

    document.section(
        [&] {
            double y = drawText(painter, title, kInk, QRectF(0, 0, width, 40),
                                QStringLiteral("Klíč správných odpovědí"));
            y += 4;
            y += drawText(painter, fonts.sansSerif(14, true), kInk, QRectF(0, y, width, 30),
                          QStringLiteral("Test č. %1 · k úspěchu nejméně %2 bodů z %3")
                              .arg(seed)
                              .arg(learn::pointsToPass(settings))
                              .arg(count));
            return y + 18;
        },
        key, QStringLiteral("Klíč k testu č. %1").arg(seed));
    // Ending finishes the PDF while OUT is still at hand, and its result becomes the function's.
    return painter.end();
}

QString savePaperExam(const QString& path, const learn::Catalog& catalog,
                      const learn::ExamSettings& settings, const ui::Fonts& fonts) {
    // A false from writePaperExam passes through the lambda to saveWholeOrSay, whose string is
    // returned unchanged.
    return ui::saveWholeOrSay(QStringLiteral("Zkoušku"), path, [&](QIODevice& file) {
        return writePaperExam(file, catalog, settings, fonts);
    });
}

} // namespace lumitrak::tools
