// The main signal alone, drawn as the main window draws it, showing the lamps it is given:
// steady, or flashing at the window's two rates on timers of its own. Assistive
// technologies read it by its lamps only, never by an aspect's name, since it shows the
// signal a learner is asked about.
#pragma once

#include "signal/lamps.h"
#include "signal/signal_outputs.h"
#include "ui/fonts.h"
#include "ui/main_signal_head.h"
#include "ui/panel_group_box.h"

#include <QImage>
#include <QTimer>

#include <vector>

namespace lumitrak::ui {

using MainLamps = decltype(SignalOutputs::main);

class MainSignalPicture : public PanelGroupBox {
public:
    MainSignalPicture(QWidget* parent, const Fonts& fonts);

    // Shows LAMPS; a flashing lamp starts in its lit phase.
    void setLamps(const MainLamps& lamps);
    const MainLamps& lamps() const { return lamps_; }
    // Stops the flashing with every lamp lit that is not dark, for a still picture.
    void holdLit();

    const std::vector<LampShape>& lampShapes() const { return shapes_; }

private:
    void flash(LampCode rate);

    std::vector<LampShape> shapes_;
    MainLamps lamps_{};
    QTimer fast_;
    QTimer slow_;
};

// A panel whose main signal shows LAMPS, flashing lamps in their lit phase.
Panel panelShowing(const MainLamps& lamps);

// The signal drawn still at SCALE, flashing lamps lit and marked with rays as on the chart.
QImage mainSignalImage(const MainLamps& lamps, const Fonts& fonts, double scale);

} // namespace lumitrak::ui
