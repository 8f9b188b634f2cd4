// The main window of the program under Wine, driven by real input and kept beside a session
// that takes the same events: every gesture is made with the pointer where the layout puts
// the control, and the session says what the window must show afterwards.
#pragma once

#include "layout/window_layout.h"
#include "planner.h"
#include "screen_reading.h"
#include "signal/session.h"
#include "x_screen.h"

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumitrak::wintest {

class MainWindow {
public:
    // Waits for the window to be shown.
    explicit MainWindow(XScreen& screen);

    unsigned long id() const { return window_; }
    Rect client() { return screen_.geometry(window_); }
    Point origin();
    const Panel& model() const { return session_.panel(); }

    // Clicks where the event's control is and tells the session.
    void perform(const UserEvent& event);
    void perform(const Gesture& gesture);
    // Tells the session of an event given to the program some other way (a key).
    void told(const UserEvent& event) { session_.handle(event); }
    // The gestures to a panel WANTED accepts; fails the calling test when there are none.
    bool reach(const std::function<bool(const Panel&)>& wanted);

    // Clicks the component where it takes a click.
    void clickComponent(const layout::WindowLayout& window, const char* name,
                        unsigned long onWindow);

    // What differs between the window and the session's panel now: the lamps of the main
    // signal and of the side panel shown, the enabled look of the selectors, the width.
    std::vector<std::string> differences(std::chrono::milliseconds watch);

    // What differs in the controls alone: their enabled looks, the note and the width.
    std::vector<std::string> controlDifferences();
    // Waits up to WITHIN for the controls to show the session's panel; whether they do.
    bool showsSession(std::chrono::milliseconds within);

private:
    // Waits until the one open list is there (OPEN) or none is; the open list, if any.
    std::optional<unsigned long> waitForPopup(bool open);
    // Fails the running test once for each problem that is no reason to stop it.
    void complain(const std::string& problem);
    // Where the open list's chosen item is highlighted.
    std::optional<Rect> selectionBand(const Rect& list);
    // Waits until the open list has its place and its items; where it is.
    Rect waitUntilDrawn(unsigned long popup);
    // Waits until the controls show the session's panel.
    void settle();

    XScreen& screen_;
    unsigned long window_ = 0;
    Session session_;
    std::set<std::string> complaints_;
};

// A watch long enough for two changes of the slower timer's lamps.
inline constexpr std::chrono::milliseconds kFlashWatch{2 * LampSlow + 250};
// Long enough to tell a steady lamp from one of the slower timer's.
inline constexpr std::chrono::milliseconds kSteadyWatch{LampSlow + 150};

} // namespace lumitrak::wintest
