// What the browser tests expect of the page, as JSON on stdout, from the signal logic and the
// reference table. Events are written as describe() words.
//   web_reference
//     each lamp's name, the words that describe each look of a lamp, the table's order of the
//     ticked boxes and of the enabled selectors, the number of speeds, every row of the
//     reference table with the shortest run of user events that forms it, and the screenshot
//     scenes with the lamps lit once their events have run; each row also carries its
//     state's slug, the word of its link
//   web_reference news EVENT...
//     the news of each event in turn, given to one session from the start: one line per
//     event, as the page reads it from the module ([{"about":...,"text":...}])
//   web_reference exam SEED QUESTIONS
//     the paper form of the exam of that seed, as CSV: the questions the page must ask
#include "learn/catalog.h"
#include "learn/exam.h"
#include "reference_table.h"
#include "signal/json_writer.h"
#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/panel_view.h"
#include "signal/reachable.h"
#include "signal/session.h"
#include "signal/state_links.h"
#include "signal/state_table.h"
#include "signal/user_actions.h"
#include "tools/screenshot_scenes.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace lumitrak;

namespace {

void eventList(JsonArray&& list, const std::vector<UserEvent>& events) {
    for (const UserEvent& event : events) {
        list.value(describe(event));
    }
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

// The table's word for each look of a lamp ("s1:slow"), with the text that describes a lamp
// of that look, as the program reads them in the states it reaches.
std::optional<std::map<std::string, std::string>> looks(const Exploration& exploration) {
    const std::map<LampCode, const char*> words = {
        {LampDark, "dark"}, {LampSteady, "steady"}, {LampSlow, "slow"}, {LampFast, "fast"}};
    std::map<std::string, std::string> described;
    for (const ReachableState& state : exploration.states) {
        for (const LampInfo& lamp : kLamps) {
            described[words.at(lampLook(state.example, lamp))] =
                lampDescription(state.example, lamp);
        }
    }
    if (described.size() != words.size()) {
        return std::nullopt;
    }
    return described;
}

int printReference() {
    const Exploration exploration = exploreReachableStates();
    if (exploration.states.size() != std::size(kTable)) {
        std::fprintf(stderr, "%zu reachable states for %zu table rows\n", exploration.states.size(),
                     std::size(kTable));
        return 1;
    }
    const StateLinks links(exploration);
    const auto described = looks(exploration);
    if (!described) {
        std::fputs("the reachable states do not show every look of a lamp\n", stderr);
        return 1;
    }
    std::string out;
    {
        JsonObject reference(out);
        {
            JsonObject names = reference.object("lamps");
            for (const LampInfo& lamp : kLamps) {
                names.member(lamp.id, lamp.name);
            }
        }
        {
            JsonObject words = reference.object("looks");
            for (const auto& [word, text] : *described) {
                words.member(word, text);
            }
        }
        {
            JsonArray ticked = reference.array("tickedOrder");
            for (const CheckBoxId box : kMainCheckBoxes) {
                ticked.value(controlName(box));
            }
        }
        {
            JsonArray selectors = reference.array("selectorOrder");
            for (const char* name : kMainSelectorNames) {
                selectors.value(name);
            }
        }
        reference.member("speedCount", kSpeedCount);
        {
            JsonArray rows = reference.array("rows");
            for (const Row& row : kTable) {
                const ReachableState* state = stateFor(exploration, row);
                if (state == nullptr) {
                    std::fprintf(stderr, "row %d is no reachable state\n", row.row);
                    return 1;
                }
                JsonObject item = rows.object();
                item.member("row", row.row);
                item.member("ticked", row.ticked);
                item.member("c3", row.c3);
                item.member("c6", row.c6);
                item.member("main", row.main);
                item.member("enabled", row.enabled);
                item.member("distant", row.distant);
                item.member("repeater", row.repeater);
                item.member("label6", row.label6);
                item.member("aspect", row.aspect);
                item.member("slug",
                            links.slug(static_cast<std::size_t>(state - &exploration.states[0])));
                eventList(item.array("path"), state->path);
            }
        }
        {
            JsonArray scenes = reference.array("scenes");
            for (const Scene& scene : screenshotScenes()) {
                Panel panel = startPanel();
                for (const UserEvent& event : scene.events) {
                    apply(panel, event);
                }
                JsonObject item = scenes.object();
                item.member("file", scene.file);
                eventList(item.array("events"), scene.events);
                JsonObject lit = item.object("lit");
                for (const LampInfo& lamp : kLamps) {
                    lit.member(lamp.id, (panel.*lamp.lamp).visible);
                }
            }
        }
        reference.member("about", kAboutScene);
    }
    std::printf("%s\n", out.c_str());
    return 0;
}

int printNews(int count, char** events) {
    Session session;
    for (int i = 0; i < count; ++i) {
        const std::optional<UserEvent> event = parseEvent(events[i]);
        if (!event) {
            std::fprintf(stderr, "no such event: %s\n", events[i]);
            return 2;
        }
        std::printf("%s\n", newsJson(session.handle(*event).news).c_str());
    }
    return 0;
}

} // namespace

int printExam(const char* seed, const char* questions) {
    learn::ExamSettings settings;
    settings.seed = std::stoull(seed);
    settings.questions = std::stoi(questions);
    std::fputs(learn::paperExamCsv(learn::Catalog::build(), settings).c_str(), stdout);
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "news") {
        return printNews(argc - 2, argv + 2);
    }
    if (argc == 4 && std::string(argv[1]) == "exam") {
        return printExam(argv[2], argv[3]);
    }
    if (argc != 1) {
        std::fputs("usage: web_reference [news EVENT... | exam SEED QUESTIONS]\n", stderr);
        return 2;
    }
    return printReference();
}
