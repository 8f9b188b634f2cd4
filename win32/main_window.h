// The main window: the selectors, the main signal and the side panel, a view of the
// session's panel. Its timers tick the flashing lamps on the window's thread.
#pragma once

#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/panel.h"
#include "win32/accessibility.h"
#include "win32/laid_out_window.h"
#include "win32/signal_accessible.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace lumitrak::win32 {

class MainWindow : public LaidOutWindow {
public:
    // Built hidden and narrowed as the panel starts.
    MainWindow(const HeavyFace& heavy, const Pictures& pictures, const Panel& start);
    ~MainWindow() override;

    // Shows the panel: the controls' states, the lit lamps, the note, the side panels, the
    // width and whether the window takes input. ALL shows everything again, not only what
    // changed since the panel last shown. NAMING: how the main signal is read, as the session
    // says.
    void showPanel(const Panel& panel, bool all, Naming naming = Naming::Named);
    const Panel& shownPanel() const { return shown_; }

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
    // What assistive tools read of the signals, and the events that tell them of a change.
    void showAccessible(const Panel& panel, bool all, Naming naming);
    void placeAccessibleLamps();

    Panel shown_;
    Accessibility accessibility_;
    std::array<std::shared_ptr<AccessibleSignal>, 3> signals_;
    std::vector<LampView> lamps_;
    const layout::Component* note_ = nullptr;
    bool painted_ = false;
};

} // namespace lumitrak::win32
