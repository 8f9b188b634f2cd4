// The main window: the selectors, the main signal and the side panel, a view of the
// session's panel. Its timers tick the flashing lamps on the window's thread.
#pragma once

#include "signal/lamps.h"
#include "signal/panel_view.h"
#include "win32/accessibility.h"
#include "win32/laid_out_window.h"
#include "win32/signal_accessible.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace lumitrak::win32 {

class MainWindow : public LaidOutWindow {
public:
    // Built hidden and narrowed as the panel starts.
    MainWindow(const HeavyFace& heavy, const Pictures& pictures, const PanelView& start);
    ~MainWindow() override;

    // Shows the session's view of the panel: the controls' states, the lit lamps, the note,
    // the side panels, the width, whether the window takes input and what assistive tools
    // read. ALL shows everything again, not only what changed since the view last shown.
    void showPanel(const PanelView& view, bool all);

    // Called once, right after the window and all of its children are first painted.
    std::function<void()> onFirstFrame;

private:
    struct LampView {
        const LampInfo* info;
        const layout::Component* component;
    };

    bool shown(const layout::Component& component) const override;
    std::optional<UserEvent> eventFor(const layout::Component& component,
                                      int notification) const override;
    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam) override;
    void firstFrame();
    void apply(const ViewChange& change, bool all);
    // What assistive tools read of a signal or a lamp, and the event that tells them of it.
    void describe(std::string_view part, std::string_view text, bool all);
    void placeAccessibleLamps();

    PanelView shown_;
    Accessibility accessibility_;
    std::array<std::shared_ptr<AccessibleSignal>, 3> signals_;
    std::vector<LampView> lamps_;
    const layout::Component* note_ = nullptr;
    bool painted_ = false;
};

} // namespace lumitrak::win32
