/*
 * Shows a set of main signal lamps as live shapes or as a still image. setLamps keeps the set in
 * lamps_, lights and describes the shapes and starts a timer for each rate in use; a tick then
 * toggles the shapes of its rate. mainSignalImage builds a short-lived picture with no parent,
 * holds it lit and paints it at a scale. Lamps, shapes and the entries of lampsOf are matched by
 * index, so their order must agree.
 */
#include "ui/signal_picture.h"

#include "signal/lamp_descriptions.h"
#include "signal/user_actions.h"
#include "ui/accessibility.h"
#include "ui/aspect_chart.h"
#include "ui/colors.h"
#include "ui/lamp_descriptions.h"
#include "ui/shape_widget.h"

#include <QPainter>
#include <QPicture>

#include <cmath>

namespace lumitrak::ui {
namespace {

bool flashes(LampCode look) {
    return look == LampFast || look == LampSlow;
}

} // namespace

Panel panelShowing(const MainLamps& lamps) {
    Panel panel;
    const auto infos = lampsOf(SignalId::Main);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const LampInfo& info = infos[i];
        // A lamp with no flash field still becomes visible, but the panel does not record that it
        // flashes.
        if (flashes(lamps[i]) && info.flash != nullptr) {
            panel.*info.flash = lamps[i] == LampFast ? fmFast : fmSlow;
        }
        (panel.*info.lamp).visible = lamps[i] != LampDark;
    }
    return panel;
}

MainSignalPicture::MainSignalPicture(QWidget* parent, const Fonts& fonts)
    : PanelGroupBox(parent, QString::fromUtf8(signalName(SignalId::Main)), mainSignalBox(),
                    kPanelBlue) {
    setFont(fonts.sansSerif(11));
    setFixedSize(mainSignalBox().size());
    shapes_ = buildMainSignalHead(this);
    for (const LampShape& shape : shapes_) {
        shape.widget->setFillColor(shownLampColour(shape.component->colour));
        shape.widget->setAccessibleName(lampName(shape.info->lamp));
        readAsGraphic(shape.widget);
    }
    setAccessibleName(QString::fromUtf8(signalName(SignalId::Main)));
    for (auto [timer, rate, id] :
         {std::tuple{&fast_, LampFast, TimerId::Fa}, std::tuple{&slow_, LampSlow, TimerId::Sl}}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(timerIntervalMs(id));
        // The handler keeps its own copy of the rate, as the loop's variables are gone when the
        // timer fires.
        QObject::connect(timer, &QTimer::timeout, this, [this, rate = rate] { flash(rate); });
    }
    // A new shape starts lit, so the initial lamps must be applied to it.
    setLamps(lamps_);
}

void MainSignalPicture::setLamps(const MainLamps& lamps) {
    lamps_ = lamps;
    const Panel panel = panelShowing(lamps);
    bool fast = false;
    bool slow = false;
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i].widget->setLit(lamps[i] != LampDark);
        shapes_[i].widget->setAccessibleDescription(lampDescription(panel, shapes_[i].info->lamp));
        fast = fast || lamps[i] == LampFast;
        slow = slow || lamps[i] == LampSlow;
    }
    setAccessibleDescription(ui::signalDescription(panel, SignalId::Main));
    // Both rates restart together, as the lamps of one aspect flash in step.
    for (auto [timer, running] : {std::pair{&fast_, fast}, std::pair{&slow_, slow}}) {
        // Stopped first, so a rate that no lamp uses any more ticks no longer.
        timer->stop();
        if (running) {
            timer->start();
        }
    }
}

// lamps_ keeps its flashing looks, so only another setLamps starts the timers again.
void MainSignalPicture::holdLit() {
    fast_.stop();
    slow_.stop();
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i].widget->setLit(lamps_[i] != LampDark);
    }
}

void MainSignalPicture::flash(LampCode rate) {
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (lamps_[i] == rate) {
            // Lamps of one rate all start lit in setLamps, so toggling keeps them in step.
            shapes_[i].widget->setLit(!shapes_[i].widget->isLit());
        }
    }
}

QImage mainSignalImage(const MainLamps& lamps, const Fonts& fonts, double scale) {
    MainSignalPicture picture(nullptr, fonts);
    picture.setLamps(lamps);
    picture.holdLit();
    // Rounded up so that a part pixel at the edge is kept: 101 at scale 1.5 gives 152.
    const QSize size(static_cast<int>(std::ceil(mainSignalBox().width() * scale)),
                     static_cast<int>(std::ceil(mainSignalBox().height() * scale)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Recorded unscaled, as a clip holds for the children only when rendering unscaled.
    QPicture recorded;
    {
        // The recorder must end before the picture is played, hence the inner block.
        QPainter recorder(&recorded);
        picture.render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, recorded);
    for (std::size_t i = 0; i < picture.lampShapes().size(); ++i) {
        if (flashes(lamps[i])) {
            const ShapeWidget* lamp = picture.lampShapes()[i].widget;
            // The painter's scale still holds, so the lamp's geometry goes in unscaled.
            drawFlashMarks(painter, QRectF(lamp->geometry()), lamps[i], lamp->fillColor());
        }
    }
    return image;
}

} // namespace lumitrak::ui
