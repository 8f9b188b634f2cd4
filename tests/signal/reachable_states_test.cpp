// The reachable panel states against the reference table of the signal rules, and the
// table as the lumitrak-table tool prints it.
#include "panel_paths.h"
#include "reference_table.h"
#include "signal/aspect_names.h"
#include "signal/reachable.h"
#include "signal/state_table.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace lumitrak {
namespace {

using namespace paths;

// Explores the panel states that user events can reach and compares them one by one with the
// reference rows in kTable, then checks the CSV and Markdown text produced from the same
// exploration. Two explorations, one of events alone and one with ticks in between, are built on
// first use and shared read-only by the tests. Each state carries its selector key, an example
// panel, its outputs, its path from the start and its neighbours. The tests recompute or replay
// these through the rules rather than rely on the stored values. Cells are compared as text in the
// CSV style, so the strings in kTable have to be written in that style.
constexpr TableStyle kCsv = TableStyle::Csv;

// The function-local static runs the exploration on the first call and keeps the result until the
// program ends, so references to its states stay valid across tests. It is const because a change
// made by one test would show in the others.
const Exploration& plainExploration() {
    static const Exploration exploration = exploreReachableStates();
    return exploration;
}

// The argument true lets ticks run between the events. This result is held apart from the plain
// one so that the two panelsVisited counts can be compared.
const Exploration& tickedExploration() {
    static const Exploration exploration = exploreReachableStates(true);
    return exploration;
}

// Finds the reference row by the three parts that identify a state: the ticked boxes as text, c3
// and c6. The result points into kTable and is null when no row matches, so a caller has to check
// it before use.
const Row* rowFor(const SelectorKey& key) {
    const std::string ticked = tickedCell(key, kCsv);
    for (const Row& row : kTable) {
        if (ticked == row.ticked && key.c3 == row.c3 && key.c6 == row.c6) {
            return &row;
        }
    }
    return nullptr;
}

// Renders each output as the table writes it. EXPECT rather than ASSERT lets one run report every
// cell that differs.
void expectShows(const Row& row, const SignalOutputs& outputs) {
    EXPECT_EQ(mainLampsCell(outputs, kCsv), row.main);
    EXPECT_EQ(enabledCell(outputs, kCsv), row.enabled);
    EXPECT_EQ(distantCell(outputs, kCsv), row.distant);
    EXPECT_EQ(repeaterCell(outputs, kCsv), row.repeater);
    EXPECT_EQ(label6Cell(outputs.label6), row.label6);
    EXPECT_EQ(aspectName(outputs), row.aspect);
}

// Gives one line per conflict, naming the key and the event after which it arose, and an empty
// string when there are none.
std::string conflictsText(const Exploration& exploration) {
    std::string text;
    for (const PathConflict& conflict : exploration.conflicts) {
        text += keyText(conflict.key) + " after " + describe(conflict.event) + "\n";
    }
    return text;
}

// Checks that the states are the table's rows, one each, in the table's order.
void expectTableRows(const Exploration& exploration) {
    EXPECT_TRUE(exploration.conflicts.empty()) << conflictsText(exploration);
    // Equal sizes, together with the row number check in the loop, make the match one to one: no
    // row can be missing or appear twice. A failed ASSERT leaves only this function, before states
    // are compared against shifted rows.
    ASSERT_EQ(exploration.states.size(), std::size(kTable));
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        const ReachableState& state = exploration.states[i];
        SCOPED_TRACE("state " + std::to_string(i + 1) + ": " + keyText(state.key));
        const Row* row = rowFor(state.key);
        ASSERT_NE(row, nullptr) << "key outside the table";
        // Rows count from 1 and states from 0, so the state at index 5 must be row 6.
        EXPECT_EQ(row->row, static_cast<int>(i + 1));
        EXPECT_EQ(selectorKey(state.example), state.key);
        // The blue lamp has to be dark in the examples, because a lit o5 hides the note and would
        // change the label6 cell.
        EXPECT_FALSE(state.example.o5.visible);
        expectShows(*row, signalOutputs(state.example));
        EXPECT_EQ(state.outputs, signalOutputs(state.example));
    }
}

TEST(ReachableStates, EventsReachExactlyTheTableRows) {
    expectTableRows(plainExploration());
}

TEST(ReachableStates, TicksBetweenEventsChangeNoRow) {
    const Exploration& ticked = tickedExploration();
    // Ticks must really have interleaved: lit flashing lamps give panels events alone never do.
    EXPECT_GT(ticked.panelsVisited, plainExploration().panelsVisited);
    expectTableRows(ticked);
}

TEST(ReachableStates, BlueLampHidesTheNoteAndNothingElse) {
    for (const ReachableState& state : plainExploration().states) {
        SCOPED_TRACE(keyText(state.key));
        // Only label6 is altered in the copy, so comparing whole outputs also proves that no lamp
        // or enabled selector changed.
        SignalOutputs expected = state.outputs;
        expected.label6 = false;

        Panel panel = state.example;
        // The handler is called directly because apply refuses CheckBox2 while the box is hidden.
        CheckBox2Click(panel);
        EXPECT_TRUE(panel.o5.visible);
        EXPECT_EQ(signalOutputs(panel), expected);

        // The refresh after any later selector keeps it hidden while o5 is lit.
        Button2Click(panel);
        EXPECT_EQ(signalOutputs(panel), expected);

        // The second click must restore the entire panel, including fields that signalOutputs does
        // not report.
        CheckBox2Click(panel);
        EXPECT_EQ(panel, state.example);
    }
}

// Through the graph of states one accepted event apart, as the exploration found it.
bool leadsToRowOne(const Exploration& exploration, std::size_t from) {
    // A state is marked when it is queued, not when it is taken out, so each enters the queue at
    // most once and cycles in the graph cannot keep the search running.
    std::vector<bool> seen(exploration.states.size());
    std::deque<std::size_t> queue{from};
    seen[from] = true;
    while (!queue.empty()) {
        const std::size_t state = queue.front();
        queue.pop_front();
        // A default key, with nothing ticked and both lists at 0, is row one. A search that starts
        // there succeeds without taking a step.
        if (exploration.states[state].key == SelectorKey{}) {
            return true;
        }
        for (std::size_t next : exploration.states[state].next) {
            if (!seen[next]) {
                seen[next] = true;
                queue.push_back(next);
            }
        }
    }
    // The queue ran dry, so everything reachable from the given state was looked at and row one
    // was not among it.
    return false;
}

TEST(ReachableStates, EveryRowLeadsBackToRowOne) {
    const Exploration& exploration = plainExploration();
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        EXPECT_TRUE(leadsToRowOne(exploration, i)) << keyText(exploration.states[i].key);
    }
}

// Each state's path is a shortest run of events a user can give, from the window as it
// starts: replayed through the rules, every step is taken and it ends in that state.
TEST(ReachableStates, EachStateKeepsAShortestPathThatReplays) {
    const Exploration& exploration = plainExploration();
    std::vector<std::size_t> depth(exploration.states.size(), 0);
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        const ReachableState& state = exploration.states[i];
        SCOPED_TRACE(keyText(state.key));
        // Even row one needs at least one event, since the start panel differs from it in the
        // note.
        ASSERT_FALSE(state.path.empty());
        Panel panel = startPanel();
        for (const UserEvent& event : state.path) {
            EXPECT_TRUE(isMainSelectorEvent(event)) << describe(event);
            ASSERT_TRUE(apply(panel, event)) << describe(event);
        }
        EXPECT_EQ(panel, state.example);
        depth[i] = state.path.size();
    }
    // Shortest: no state is one event beyond a state whose path is two or more shorter,
    // and the states one event from the start have paths of one event.
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        // If a state two events deep led to one stored with four, three events would have been
        // enough, and 4 <= 2 + 1 fails.
        for (std::size_t next : exploration.states[i].next) {
            EXPECT_LE(depth[next], depth[i] + 1) << keyText(exploration.states[i].key) << " -> "
                                                 << keyText(exploration.states[next].key);
        }
    }
    // The start panel is not a node of the graph, so its first steps need their own check.
    // Together with the step limit above, this bounds each stored length by the true shortest
    // distance.
    for (const UserEvent& event : acceptedEvents(startPanel())) {
        Panel panel = startPanel();
        if (isMainSelectorEvent(event) && apply(panel, event)) {
            for (const ReachableState& state : exploration.states) {
                if (state.key == selectorKey(panel)) {
                    EXPECT_EQ(state.path.size(), 1u) << keyText(state.key);
                }
            }
        }
    }
}

TEST(ReachableStates, StartStateDiffersFromRowOneOnlyInTheNote) {
    const Exploration& exploration = plainExploration();
    ASSERT_FALSE(exploration.states.empty());
    const ReachableState& rowOne = exploration.states.front();
    ASSERT_EQ(rowOne.key, SelectorKey{});

    EXPECT_EQ(exploration.start, signalOutputs(startPanel()));
    EXPECT_FALSE(exploration.start.label6);
    EXPECT_TRUE(rowOne.outputs.label6);
    // Turning on the note in a copy and comparing everything shows that the note is the sole
    // difference.
    SignalOutputs start = exploration.start;
    start.label6 = true;
    EXPECT_EQ(start, rowOne.outputs);
}

// Cells are joined without quoting or escaping, so the comparison holds only while csvTable writes
// them bare as well.
std::string csvLine(const Row& row) {
    return std::to_string(row.row) + "," + row.ticked + "," + std::to_string(row.c3) + "," +
           std::to_string(row.c6) + "," + row.main + "," + row.enabled + "," + row.distant + "," +
           row.repeater + "," + row.label6 + "," + row.aspect;
}

TEST(StateTable, CsvHoldsEveryRowInTableOrder) {
    std::string expected = "row,ticked,c3,c6,main,enabled,distant,repeater,label6,aspect\n";
    for (const Row& row : kTable) {
        expected += csvLine(row) + "\n";
    }
    EXPECT_EQ(csvTable(plainExploration()), expected);
}

// Splits "a\nb\n" into "a" and "b", with begin ending at 4, the text's size. Text after the last
// newline is not returned but fails the check below; empty text gives no lines and passes.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', begin)) {
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    EXPECT_EQ(begin, text.size()) << "last line not terminated";
    return lines;
}

TEST(StateTable, MarkdownKeepsTheReferenceLayout) {
    const std::vector<std::string> lines = splitLines(markdownTable(plainExploration()));
    // Two heading lines come first, so row n sits at index 2 + (n - 1): row 6 at 2 + 5 and row 43
    // at 2 + 42.
    ASSERT_EQ(lines.size(), 2 + std::size(kTable));
    EXPECT_EQ(lines[0], "| Row | Ticked | `c3` | `c6` | Main signal lit | Enabled selectors | "
                        "Distant signal lit | Repeater lit | `Label6` | Aspect |");
    EXPECT_EQ(lines[1], "|---|---|---|---|---|---|---|---|---|---|");
    // Row 1 notes the start state; flashing lamps read "s1 slow"; lists join with ", ".
    EXPECT_EQ(lines[2], "| 1 | none | 0 | 0 | dark | `c1`, `c2`, `c4`, `c5`, `c6`, `c7` | dark | "
                        "dark | shown (hidden in the start state) | Návěstidlo nesvítí |");
    EXPECT_EQ(lines[2 + 5], "| 6 | none | 1 | 1 | `s1` slow, `s5` | `c3`, `c6`, `c8` | `p1` slow | "
                            "`o4` | shown | Rychlost 40 km/h a očekávejte 40 km/h |");
    EXPECT_EQ(lines[2 + 42], "| 43 | `c1`, `c2` | 0 | 0 | `s3`, `s4` slow | `c2` | `p1` | `o2` | "
                             "shown | Přivolávací návěst |");
}

} // namespace
} // namespace lumitrak
