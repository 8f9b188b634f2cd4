// Cost of the signal handlers, of one timer tick and of exploring every reachable state.
// Each handler runs on a panel in a state where it does its full work; the handlers flip no
// box themselves, so running one again on the same panel repeats the same work.
#include "signal/handlers.h"
#include "signal/reachable.h"
#include "signal/user_actions.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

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

} // namespace

BENCHMARK_MAIN();
