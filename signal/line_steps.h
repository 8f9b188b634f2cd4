// A line on the projector: its train stepped through it one signal at a time, and what the
// projector says at each step (its title, where the train is, what changed), so that every
// front end only draws it. The projector's list names a line by "trat:" before the line's
// address: "#prezentace=trat:vjezd-odbocka-40" on the page, "--prezentace
// trat:vjezd-odbocka-40" on the desktop.
#pragma once

#include "signal/line.h"
#include "signal/user_actions.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumitrak {

struct LineStep {
    LineSetup setup;      // the line at this step, its train where the step leaves it
    std::string title;    // "Prezentace trati – 2/3 – Vjezd na vedlejší kolej …"
    std::string headline; // where the train is: "Vlak před návěstidlem S3"
    std::string news;     // what changed since the step before; at the first, every signal
    friend bool operator==(const LineStep&, const LineStep&) = default;
};

// What the projector calls the line: its scene's title, or its signals' names.
std::string projectedLineTitle(const LineSetup& setup);

// The steps of the line from SETUP: the train where it stands (before the first signal on a
// line without one), then past one signal at each step, until it has passed the last or
// stands before a signal that lets no train past.
std::vector<LineStep> lineSteps(const LineRules& rules, const LineSetup& setup);

// The word before a line's address in the projector's list.
inline constexpr std::string_view kProjectedLineWord = "trat:";

// Whether the projector's LIST (what follows "prezentace=") names a line, not aspects.
bool namesProjectedLine(std::string_view list);

// The line a projector's LIST names after "trat:", written as --trat takes it (a scene's
// name, or NAME:STATE,… with &vlak=N); or the one sentence saying why it names none.
std::variant<LineSetup, std::string> parseProjectedLine(std::string_view list);

// A line stepped on the projector: the step shown, and the line formed for it, whose lamps
// keep flashing in step with the timers' ticks when a step is formed afresh.
class LineStepper {
public:
    // RULES must outlive the stepper.
    LineStepper(const LineRules& rules, const LineSetup& setup);

    const std::vector<LineStep>& steps() const { return steps_; }
    std::size_t position() const { return position_; }
    const LineStep& step() const { return steps_[position_]; }
    const Line& line() const { return line_; }

    // Moves BY steps on (back when negative), held at the first and the last; whether the
    // step shown changed.
    bool go(int by);
    void tick(TimerId timer);

private:
    std::vector<LineStep> steps_;
    std::size_t position_ = 0;
    Line line_;
    // Whether each timer (Fa, Sl) has ticked an odd number of times since the stepper began.
    std::array<bool, 2> oddTicks_{};
};

} // namespace lumitrak
