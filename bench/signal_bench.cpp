// Cost of the signal handlers, of one timer tick, of exploring every reachable state, and of
// a line of ten signals formed from its address and ticked.
// Each handler runs on a panel in a state where it does its full work; the handlers flip no
// box themselves, so running one again on the same panel repeats the same work.
#include "signal/handlers.h"
#include "signal/line_address.h"
#include "signal/line_view.h"
#include "signal/reachable.h"
#include "signal/user_actions.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace lumitrak;

// The panel a user reaches from start with these events; a refused event would make the
// benchmark measure the wrong state, so it stops the run.
Panel reach(benchmark::State& state, std::initializer_list<UserEvent> events) {
    Panel panel;
    FormCreate(panel);
    for (const UserEvent& event : events) {
        if (!apply(panel, event)) {
            state.SkipWithError(("refused: " + describe(event)).c_str());
        }
    }
    return panel;
}

template <void (*Handler)(Panel&)>
void runHandler(benchmark::State& state, std::initializer_list<UserEvent> events) {
    Panel panel = reach(state, events);
    for (auto _ : state) {
        Handler(panel);
        benchmark::DoNotOptimize(panel);
    }
}

constexpr UserEvent toggle(CheckBoxId box) {
    return ToggleBox{box};
}
constexpr UserEvent pick(ListId id, int index) {
    return ChooseItem{id, index};
}

// Stop, then calling-on over it: two lamps and seven locks.
void BM_c1Click(benchmark::State& state) {
    runHandler<c1Click>(state, {toggle(CheckBoxId::c1)});
}
void BM_c2Click(benchmark::State& state) {
    runHandler<c2Click>(state, {toggle(CheckBoxId::c1), toggle(CheckBoxId::c2)});
}
// Shunting over stop shows its aspect twice.
void BM_c7Click(benchmark::State& state) {
    runHandler<c7Click>(state, {toggle(CheckBoxId::c1), toggle(CheckBoxId::c7)});
}
// Caution at 40 km/h: flashing distant yellow.
void BM_c4Click(benchmark::State& state) {
    runHandler<c4Click>(state, {toggle(CheckBoxId::c4), pick(ListId::c3, 1)});
}
void BM_c5Click(benchmark::State& state) {
    runHandler<c5Click>(state, {toggle(CheckBoxId::c5), pick(ListId::c3, 4)});
}
// Toggles the white lamp on and off under 80 km/h expected at 40 km/h permitted.
void BM_c8Click(benchmark::State& state) {
    runHandler<c8Click>(state, {pick(ListId::c6, 3), pick(ListId::c3, 1)});
}
// Re-runs the expected-speed family and refreshes twice.
void BM_c3Change(benchmark::State& state) {
    runHandler<c3Change>(state, {pick(ListId::c6, 3), pick(ListId::c3, 1)});
}
void BM_c6Change(benchmark::State& state) {
    runHandler<c6Change>(state, {pick(ListId::c6, 3), pick(ListId::c3, 1)});
}
void BM_Button2Click(benchmark::State& state) {
    runHandler<Button2Click>(state,
                             {pick(ListId::c6, 3), pick(ListId::c3, 1), toggle(CheckBoxId::c8)});
}
// Toggles the blue lamp on and off with the repeater shown.
void BM_CheckBox2Click(benchmark::State& state) {
    runHandler<CheckBox2Click>(
        state, {pick(ListId::c6, 3), toggle(CheckBoxId::c9), ChooseRadio{RadioId::c11}});
}
void BM_c9Click(benchmark::State& state) {
    runHandler<c9Click>(state, {toggle(CheckBoxId::c9), ChooseRadio{RadioId::c11}});
}

// Ticks with an alignment pair at the tick's rate: s1 with p1 fast, s2 with p1 slow.
void BM_FaTimer(benchmark::State& state) {
    runHandler<FaTimer>(state, {pick(ListId::c6, 2), toggle(CheckBoxId::c8)});
}
void BM_SlTimer(benchmark::State& state) {
    runHandler<SlTimer>(state, {pick(ListId::c6, 3), pick(ListId::c3, 1), toggle(CheckBoxId::c8)});
}

void BM_exploreReachableStates(benchmark::State& state) {
    const bool withTicks = state.range(0) != 0;
    for (auto _ : state) {
        Exploration exploration = exploreReachableStates(withTicks);
        benchmark::DoNotOptimize(exploration);
    }
}

// Ten main signals with the distant signal and a train, each setting a different aspect
// along the chain, some of them flashing at either rate.
constexpr const char* kTenSignals = "trat=Pr,L:100,S1:80,1:60,2:40,3:volno,4:60,5:privolavaci,"
                                    "6:stuj,7:80,8:volno&vlak=1";

const LineRules& lineRules() {
    static const LineRules rules = LineRules::build();
    return rules;
}

// The address read and every signal's panel formed through its events; with withView, also
// the view a window shows of it.
void BM_lineFromAddress(benchmark::State& state) {
    const LineRules& rules = lineRules();
    const bool withView = state.range(0) != 0;
    for (auto _ : state) {
        auto parsed = parseLineFragment(kTenSignals);
        if (!std::holds_alternative<LineSetup>(parsed)) {
            state.SkipWithError(std::get<std::string>(parsed).c_str());
            break;
        }
        Line line(rules, std::get<LineSetup>(std::move(parsed)));
        benchmark::DoNotOptimize(line);
        if (withView) {
            LineView view = lineView(line);
            benchmark::DoNotOptimize(view);
        }
    }
}

// The changes between two views of a signal that touch the lamps of SHOWN, the signal a
// line window draws from that panel.
std::size_t shownLampChanges(const PanelView& before, const PanelView& after, SignalId shown) {
    std::size_t count = 0;
    for (const ViewChange& change : changesBetween(&before, after)) {
        for (const LampInfo& lamp : kLamps) {
            count += std::string_view(lamp.id) == change.part && lamp.signal == shown ? 1 : 0;
        }
    }
    return count;
}

// One tick of each timer in turn, with the view made again and compared, as a window does.
// changes counts every value that differs per tick (each a flashing lamp), shownLamps those
// of the signals a line window draws; a signal's view carries its own lamps alone, so the
// two are equal.
void BM_lineTick(benchmark::State& state) {
    Line line(lineRules(), std::get<LineSetup>(parseLineFragment(kTenSignals)));
    LineView shown = lineView(line);
    std::size_t changes = 0;
    std::size_t lamps = 0;
    std::size_t ticks = 0;
    for (auto _ : state) {
        line.tick(ticks % 2 == 0 ? TimerId::Fa : TimerId::Sl);
        LineView view = lineView(line);
        const auto count = [&](const LineSignalView& before, const LineSignalView& after,
                               SignalId signal) {
            changes += changesBetween(&before.panel, after.panel).size();
            lamps += shownLampChanges(before.panel, after.panel, signal);
        };
        for (std::size_t i = 0; i < view.signals.size(); ++i) {
            count(shown.signals[i], view.signals[i], SignalId::Main);
        }
        count(*shown.distant, *view.distant, SignalId::Distant);
        count(*shown.repeater, *view.repeater, SignalId::Repeater);
        shown = std::move(view);
        ++ticks;
    }
    const auto perTick = [ticks](std::size_t n) {
        return benchmark::Counter(static_cast<double>(n) / static_cast<double>(ticks));
    };
    state.counters["changes"] = perTick(changes);
    state.counters["shownLamps"] = perTick(lamps);
}

BENCHMARK(BM_c1Click);
BENCHMARK(BM_c2Click);
BENCHMARK(BM_c7Click);
BENCHMARK(BM_c4Click);
BENCHMARK(BM_c5Click);
BENCHMARK(BM_c8Click);
BENCHMARK(BM_c3Change);
BENCHMARK(BM_c6Change);
BENCHMARK(BM_Button2Click);
BENCHMARK(BM_CheckBox2Click);
BENCHMARK(BM_c9Click);
BENCHMARK(BM_FaTimer);
BENCHMARK(BM_SlTimer);
BENCHMARK(BM_exploreReachableStates)
    ->ArgName("withTicks")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lineFromAddress)->ArgName("withView")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lineTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
