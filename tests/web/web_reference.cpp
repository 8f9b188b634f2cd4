// What the browser tests expect of the page, as JSON on stdout: each lamp's name, every row
// of the reference table with the shortest run of user events that forms it, and the
// screenshot scenes with the lamps lit once their events have run. Events are written as
// describe() words.
#include "reference_table.h"
#include "signal/lamps.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "signal/user_actions.h"
#include "tools/screenshot_scenes.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

using namespace lumitrak;

namespace {

// The texts are the table's and the program's own: no quote or backslash needs escaping.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string eventList(const std::vector<UserEvent>& events) {
    std::string text = "[";
    for (const UserEvent& event : events) {
        text += (text.size() > 1 ? ", " : "") + quoted(describe(event));
    }
    return text + "]";
}

const ReachableState* stateFor(const Exploration& exploration, const Row& row) {
    for (const ReachableState& state : exploration.states) {
        if (tickedCell(state.key, TableStyle::Csv) == row.ticked && state.key.c3 == row.c3 &&
            state.key.c6 == row.c6) {
            return &state;
        }
    }
    return nullptr;
}

std::string rowJson(const Row& row, const ReachableState& state) {
    return "{\"row\": " + std::to_string(row.row) + ", \"ticked\": " + quoted(row.ticked) +
           ", \"c3\": " + std::to_string(row.c3) + ", \"c6\": " + std::to_string(row.c6) +
           ", \"main\": " + quoted(row.main) + ", \"enabled\": " + quoted(row.enabled) +
           ", \"distant\": " + quoted(row.distant) + ", \"repeater\": " + quoted(row.repeater) +
           ", \"label6\": " + quoted(row.label6) + ", \"path\": " + eventList(state.path) + "}";
}

std::string sceneJson(const Scene& scene) {
    Panel panel = startPanel();
    for (const UserEvent& event : scene.events) {
        apply(panel, event);
    }
    std::string lit;
    for (const LampInfo& lamp : kLamps) {
        lit += (lit.empty() ? "" : ", ") + quoted(lamp.id) + ": " +
               ((panel.*lamp.lamp).visible ? "true" : "false");
    }
    return "{\"file\": " + quoted(scene.file) + ", \"events\": " + eventList(scene.events) +
           ", \"lit\": {" + lit + "}}";
}

} // namespace

int main() {
    const Exploration exploration = exploreReachableStates();
    if (exploration.states.size() != std::size(kTable)) {
        std::fprintf(stderr, "%zu reachable states for %zu table rows\n", exploration.states.size(),
                     std::size(kTable));
        return 1;
    }
    std::string rows;
    for (const Row& row : kTable) {
        const ReachableState* state = stateFor(exploration, row);
        if (state == nullptr) {
            std::fprintf(stderr, "row %d is no reachable state\n", row.row);
            return 1;
        }
        rows += (rows.empty() ? "  " : ",\n  ") + rowJson(row, *state);
    }
    std::string scenes;
    for (const Scene& scene : screenshotScenes()) {
        scenes += (scenes.empty() ? "  " : ",\n  ") + sceneJson(scene);
    }
    std::string names;
    for (const LampInfo& lamp : kLamps) {
        names += (names.empty() ? "" : ", ") + quoted(lamp.id) + ": " + quoted(lamp.name);
    }
    std::printf("{\"lamps\": {%s},\n\"rows\": [\n%s\n],\n\"scenes\": [\n%s\n],\n\"about\": %s}\n",
                names.c_str(), rows.c_str(), scenes.c_str(), quoted(kAboutScene).c_str());
    return 0;
}
