/*
 * Paints either the main window's signals or one step of a line, with a headline and a text
 * beneath. step_ decides which: showLineStep fills it, showAspect empties it, and both end by
 * asking for a repaint. paintEvent reads the form's panel anew each time, while a step is painted
 * from the copy kept here and from line_. Either picture is replayed under a scale that fits the
 * room. The keys only call onStep or onLeave.
 */
#include "ui/projector_window.h"

#include "signal/aspect_names.h"
#include "ui/colors.h"
#include "ui/main_window.h"
#include "ui/projector_line.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <vector>

namespace lumitrak::ui {
namespace {

constexpr double kMargin = 0.04;    // of the screen's height, all round
constexpr double kTextShare = 0.24; // of the height, for the name and the meaning
constexpr double kSignalGap = 0.5;  // between the shownSignals, in the main signal's widths

// A signal box of the window as the window paints it, recorded as drawing commands so that
// it is drawn again at any size from its shapes, not enlarged from pixels. Children reaching
// past the box are cut to it, as on screen.
QPicture recorded(QWidget& box) {
    QPicture picture;
    QPainter recorder(&picture);
    recorder.setClipRect(box.rect());
    box.render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace

ProjectorWindow::ProjectorWindow(const Fonts& fonts, TForm1& form) : fonts_(fonts), form_(form) {
    // paintEvent must go on covering every pixel: with this attribute Qt does not erase the window
    // before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::BlankCursor);
}

ProjectorWindow::~ProjectorWindow() = default;

void ProjectorWindow::showLineStep(const Line& line, const LineStep& step) {
    if (!line_) {
        line_ = std::make_unique<ProjectorLine>(fonts_);
    }
    line_->showLine(line);
    // A repeat of the same step, as on a flashing tick, leaves the title alone. After showAspect
    // step_ is empty, so the title is always set again.
    if (!step_ || step_->title != step.title) {
        setWindowTitle(QString::fromStdString(step.title));
    }
    step_ = step;
    update();
}

void ProjectorWindow::showAspect(int position, int count) {
    // Emptying step_ sends paintEvent to the signals; line_ stays for the next step.
    step_.reset();
    setWindowTitle(QStringLiteral("Prezentace návěstí – %1/%2 – %3")
                       .arg(position + 1)
                       .arg(count)
                       .arg(QString::fromStdString(aspectName(form_.panel()))));
    update();
}

void ProjectorWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kPanelBlue);
    const double margin = kMargin * height();
    // At a height of 1000 the margin is 40, the picture runs from 40 to 760 and the texts from 760
    // to 960.
    const QRectF area(margin, margin, width() - 2 * margin, height() * (1 - kTextShare) - margin);
    const QRectF text(margin, height() * (1 - kTextShare), width() - 2 * margin,
                      height() * kTextShare - margin);
    if (step_ && line_) {
        paintLine(painter, area);
        paintTexts(painter, text, QString::fromStdString(step_->headline),
                   QString::fromStdString(step_->news));
        return;
    }
    paintSignals(painter, area);
    const Panel& panel = form_.panel();
    paintTexts(painter, text, QString::fromStdString(aspectName(panel)),
               QString::fromStdString(aspectMeaning(panel)));
}

void ProjectorWindow::paintSignals(QPainter& painter, const QRectF& area) {
    const Panel& panel = form_.panel();
    std::vector<SignalId> shownSignals = {SignalId::Main};
    // One side signal at most stands beside the main one; the distant signal wins if both boxes
    // are visible.
    if (panel.GroupBox2.visible) {
        shownSignals.push_back(SignalId::Distant);
    } else if (panel.GroupBox3.visible) {
        shownSignals.push_back(SignalId::Repeater);
    }

    const double gap = kSignalGap * form_.signalView(SignalId::Main)->width();
    // One gap fewer than signals, so the main signal alone gets none. Boxes 100 and 60 wide make
    // 100 + 50 + 60 = 210.
    double totalWidth = gap * static_cast<double>(shownSignals.size() - 1);
    double tallest = 0;
    for (const SignalId signal : shownSignals) {
        const QWidget* box = form_.signalView(signal);
        totalWidth += box->width();
        tallest = std::max(tallest, static_cast<double>(box->height()));
    }
    // One scale for all the boxes keeps their sizes true to each other; the tighter direction sets
    // it.
    const double scale = std::min(area.width() / totalWidth, area.height() / tallest);
    double x = area.center().x() - totalWidth * scale / 2;
    for (const SignalId signal : shownSignals) {
        QWidget& box = *form_.signalView(signal);
        painter.save();
        painter.translate(x, area.top() + (area.height() - box.height() * scale) / 2);
        painter.scale(scale, scale);
        painter.drawPicture(0, 0, recorded(box));
        painter.restore();
        x += (box.width() + gap) * scale;
    }
}

// The line as large as the room allows, centred in it.
void ProjectorWindow::paintLine(QPainter& painter, const QRectF& area) {
    const QSizeF size = line_->size();
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    painter.save();
    painter.translate(area.center().x() - size.width() * scale / 2,
                      area.center().y() - size.height() * scale / 2);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, line_->picture());
    painter.restore();
}

void ProjectorWindow::paintTexts(QPainter& painter, const QRectF& area, const QString& headline,
                                 const QString& text) {
    // Starts at 6.5 % of the window's height, 65 for 1000, and shrinks by one until the headline
    // fits. At 12 it stops, even if the headline is still too wide.
    int nameSize = std::max(12, static_cast<int>(height() * 0.065));
    while (nameSize > 12 &&
           QFontMetricsF(fonts_.sansSerif(nameSize, true)).horizontalAdvance(headline) >
               area.width()) {
        --nameSize;
    }
    painter.setPen(Qt::black);
    painter.setFont(fonts_.sansSerif(nameSize, true));
    QRectF used;
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, headline, &used);
    // In whole numbers: 65 gives 35, while 12 would give 6 and is raised to 10.
    painter.setFont(fonts_.sansSerif(std::max(10, nameSize * 11 / 20)));
    painter.drawText(area.adjusted(0, used.height() + nameSize * 0.2, 0, 0),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void ProjectorWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        if (onStep) {
            onStep(+1);
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        if (onStep) {
            onStep(-1);
        }
        break;
    case Qt::Key_Escape:
        if (onLeave) {
            onLeave();
        }
        break;
    default:
        // The base class ignores the event, which lets it go on to a parent widget.
        QWidget::keyPressEvent(event);
    }
}

} // namespace lumitrak::ui
