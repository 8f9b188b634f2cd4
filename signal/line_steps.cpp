/*
 * Works out a train's whole run along a line in advance: lineSteps moves the train until it can go
 * no further and keeps one snapshot with its texts per position. LineStepper then walks over those
 * stored steps, forming its own line afresh from the snapshot at each move. parseProjectedLine
 * turns the projector's list into a setup for such a run, or into a sentence of refusal.
 */
#include "signal/line_steps.h"

#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "signal/line_view.h"

#include <algorithm>
#include <utility>

namespace lumitrak {
namespace {

std::string stepTitle(std::size_t position, std::size_t count, const std::string& line) {
    return "Prezentace trati – " + std::to_string(position + 1) + "/" + std::to_string(count) +
           " – " + line;
}

// Where the train is, and whether the signal before it holds it there.
std::string headline(const Line& line, const LineView& view) {
    const auto train = line.train();
    // An index equal to line.size() means past the last signal, so the bound is tested before
    // place() is read.
    if (train && *train < line.size() && !letsTrainPast(line.place(*train).setting)) {
        return "Vlak stojí před návěstidlem " + line.place(*train).name +
               ", které mu jízdu nedovoluje";
    }
    return trainDescription(view);
}

} // namespace

std::string projectedLineTitle(const LineSetup& setup) {
    const std::span<const LineScene> scenes = lineScenes();
    // The train is left out of the comparison, so a scene keeps its title wherever the train
    // stands.
    const auto scene = std::find_if(scenes.begin(), scenes.end(), [&](const LineScene& each) {
        return each.setup.distant == setup.distant && each.setup.places == setup.places;
    });
    if (scene != scenes.end()) {
        return scene->title;
    }
    std::string names = setup.distant ? kDistantPlaceName : "";
    for (const Place& place : setup.places) {
        names += (names.empty() ? "" : ", ") + place.name;
    }
    return "Trať " + names;
}

std::vector<LineStep> lineSteps(const LineRules& rules, const LineSetup& setup) {
    LineSetup start = setup;
    start.train = start.train.value_or(0);
    Line line(rules, start);
    std::vector<LineStep> steps;
    // At the first step nothing has changed yet: the news is what every signal shows.
    LineView before;
    while (true) {
        const LineView view = lineView(line);
        // Stored before the train is moved, so a train that cannot move still gives one step;
        // LineStepper's constructor needs that first one.
        steps.push_back(
            {line.setup(), {}, headline(line, view), lineNewsText(lineNewsBetween(before, view))});
        before = view;
        if (!line.moveTrain()) {
            break;
        }
    }
    // Titles wait for the end of the run because each bears the total, as in "1/3".
    const std::string title = projectedLineTitle(setup);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].title = stepTitle(i, steps.size(), title);
    }
    return steps;
}

bool namesProjectedLine(std::string_view list) {
    return list.starts_with(kProjectedLineWord);
}

std::variant<LineSetup, std::string> parseProjectedLine(std::string_view list) {
    if (!namesProjectedLine(list)) {
        return "Trať nelze promítnout, protože seznam „" + std::string(list) +
               "“ nezačíná slovem " + std::string(kProjectedLineWord) + ".";
    }
    list.remove_prefix(kProjectedLineWord.size());
    std::variant<LineSetup, std::string> parsed =
        list.empty()
            ? "za slovem " + std::string(kProjectedLineWord) + " nenásleduje žádná trať ani scéna"
            : parseLineArgument(list);
    // Both refusals, the clause for an empty remainder and the one from parseLineArgument, are
    // wrapped into a sentence here.
    if (const auto* reason = std::get_if<std::string>(&parsed)) {
        return "Trať nelze promítnout, protože " + *reason + ".";
    }
    return parsed;
}

// steps_ is declared before line_, so it is already filled when line_ is formed from its first
// step.
LineStepper::LineStepper(const LineRules& rules, const LineSetup& setup)
    : steps_(lineSteps(rules, setup)), line_(rules, steps_.front().setup) {}

bool LineStepper::go(int by) {
    const auto last = static_cast<std::ptrdiff_t>(steps_.size()) - 1;
    // Signed arithmetic keeps a move back from 0 from wrapping round. With three steps, position 1
    // and by = 5 give 6, held at 2.
    const auto to = static_cast<std::size_t>(
        std::clamp(static_cast<std::ptrdiff_t>(position_) + by, std::ptrdiff_t{0}, last));
    if (to == position_) {
        return false;
    }
    position_ = to;
    line_.reset(steps_[position_].setup);
    // A line formed afresh flashes from the start: as many ticks as bring it into step.
    for (const TimerId timer : kAllTimers) {
        // Two ticks cancel out, so parity is enough: after five ticks one is replayed, after four
        // none.
        if (oddTicks_[static_cast<std::size_t>(timer)]) {
            line_.tick(timer);
        }
    }
    return true;
}

void LineStepper::tick(TimerId timer) {
    oddTicks_[static_cast<std::size_t>(timer)] = !oddTicks_[static_cast<std::size_t>(timer)];
    line_.tick(timer);
}

} // namespace lumitrak
