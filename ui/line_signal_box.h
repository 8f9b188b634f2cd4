// One signal of a line drawn as the main window draws it: the main signal's, the distant
// signal's or the cab repeater's group box, built from the main window's layout, showing the
// lamps of a panel's view. Only what differs from what it shows is changed, so a tick
// repaints only the lamps that flash.
#pragma once

#include "signal/lamps.h"
#include "signal/panel_view.h"
#include "ui/panel_group_box.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace lumitrak::ui {

class LineSignalBox : public PanelGroupBox {
public:
    LineSignalBox(QWidget* parent, SignalId signal);

    // Shows the lamps, notes and texts of VIEW that belong to this signal.
    void show(const PanelView& view);

    // A click, Enter or Space on the signal.
    std::function<void()> onActivated;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SignalId signal_;
    std::map<std::string_view, QWidget*, std::less<>> parts_; // by the layout's names
    std::optional<PanelView> shown_;
};

} // namespace lumitrak::ui
