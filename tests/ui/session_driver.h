// Long user sessions on the real windows: a seeded generator of mouse and keyboard input,
// timer ticks and visits to the About window, and an oracle that checks after every event
// that what the windows show is a state of the reference table.
#pragma once

#include "ui/about_window.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QObject>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    Count
};

enum class Action : std::uint8_t {
    Click,           // mouse click on the target
    Space,           // the Space key on the target, focused first when it can be
    ListKey,         // Down/Up/Home/End on a closed list (arg picks the key)
    ListPickByMouse, // press on the closed list, then click item arg in the opened list
    ClosedListClick, // press on the closed list, then close it again
    CloseAbout,      // a close request to the About window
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

// Opens links into a list instead of a browser.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    LinkRecorder();
    ~LinkRecorder() override;
    std::vector<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Both windows, fresh as at start-up, driven by GuiEvents and checked after each.
class Session {
public:
    Session();
    ~Session();

    // Sends one event; returns a description of the first broken rule, if any.
    std::optional<std::string> step(const GuiEvent& event);

    ui::TForm1& form1() { return *form1_; }
    ui::TForm2& form2() { return *form2_; }

private:
    std::optional<std::string> check(const GuiEvent& event);
    QWidget* widget(Target target) const;

    ui::Fonts fonts_;
    std::unique_ptr<ui::TForm1> form1_;
    std::unique_ptr<ui::TForm2> form2_;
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
