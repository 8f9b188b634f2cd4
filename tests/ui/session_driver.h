// Long user sessions on the real windows: a seeded generator of mouse and keyboard input,
// assistive technologies' actions, events sent straight to the main window's way in, timer
// ticks and visits to the About window; and an oracle that predicts, on its own copy of the
// panel, what each event must do, then checks that the windows did exactly that and show a
// state of the reference table.
#pragma once

#include "program_windows.h"
#include "signal/panel.h"
#include "signal/user_actions.h"

#include <QUrl>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace lumitrak::sessions {

// Everything the generator can aim at, including controls that are disabled or hidden.
enum class Target : std::uint8_t {
    c1,
    c2,
    c4,
    c5,
    c7,
    c8,
    c3,
    c6,
    c9,
    c10,
    c11,
    CheckBox2,
    Button2,
    Button3,
    Label8,
    Label14,      // the About window's home-page link
    AboutContact, // the About window's e-mail link, its Label6
    Count
};

enum class Action : std::uint8_t {
    Click,            // mouse click where the target is
    Space,            // the Space key on the target, focused first when it can be
    ListKey,          // Down/Up/Home/End on a closed list (arg picks the key)
    ListPickByMouse,  // press on the closed list, then click item arg in the opened list
    ClosedListClick,  // press on the closed list, then close it again
    CloseAbout,       // a close request to the About window
    AccessibleToggle, // an assistive technology's toggle action on the target
    Direct,           // the target's event sent straight to the main window's way in
    TickFa,
    TickSl,
};

struct GuiEvent {
    Action action;
    Target target;
    int arg;
};

std::string describe(const GuiEvent& event);
std::vector<GuiEvent> generateSession(std::uint32_t seed, std::size_t count);

// Both windows, fresh as at start-up, driven by GuiEvents and checked after each.
class Session {
public:
    Session();

    // Sends one event; returns a description of the first broken rule, if any.
    std::optional<std::string> step(const GuiEvent& event);
    // A timer tick, predicted but checked only with the next step: for long runs of ticks.
    void tickUnchecked(TimerId timer);

    ui::TForm1& form1() { return windows_.form1; }
    ui::TForm2& form2() { return windows_.form2; }

private:
    QWidget* widget(Target target) const;
    // The user event that input reaching this widget becomes, if any.
    std::optional<UserEvent> eventFor(const QWidget* widget, const GuiEvent& event) const;
    // The oracle: offers an event to its own panel by the rules a user meets, and applies
    // what they let through. Returns whether it was taken.
    bool offer(const UserEvent& event);
    std::optional<std::string> compareWithPrediction();
    std::optional<std::string> checkAgainstTable(const GuiEvent& event);

    testing::LinkRecorder links_;
    testing::ProgramWindows windows_;
    Panel expected_;
    std::vector<QUrl> expectedLinks_;
    bool startPhase_ = true; // no handler has shown the note yet
};

// Replays events on a fresh session; the index and message of the first failure, if any.
struct Failure {
    std::size_t index;
    std::string message;
};
std::optional<Failure> replay(const std::vector<GuiEvent>& events);

// A shorter sequence that still fails, by dropping chunks and single events while it does.
std::vector<GuiEvent> shrink(std::vector<GuiEvent> events);

} // namespace lumitrak::sessions
