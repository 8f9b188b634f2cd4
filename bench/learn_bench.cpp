// Cost of practice: building a question, choosing the next card and recording an answer on a
// deck in use, and loading a year's review log from the progress file.
#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/progress_file.h"
#include "learn/question.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace lumitrak::learn;

constexpr Seconds kStart = 1'767'261'600; // 2026-01-01 10:00 UTC
constexpr int kYearOfReviews = 20'000;

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// A deck after sixty days of a learner right three times in four, every card met.
Deck deckInUse() {
    Deck deck(catalog());
    std::mt19937 random(7);
    std::bernoulli_distribution knows(0.75);
    for (int day = 0; day < 60; ++day) {
        Seconds now = kStart + day * kDay;
        for (auto key = deck.next(now); key; key = deck.next(now)) {
            const bool right = knows(random);
            deck.record(*key, right, right ? std::string() : catalog()[0].id, now);
            now += 20;
        }
    }
    return deck;
}

// The file of that deck with a year's log: reviews spread over the year, one in five wrong.
std::string yearFile() {
    const Deck used = deckInUse();
    std::vector<Review> log;
    log.reserve(kYearOfReviews);
    const auto& cards = used.cards();
    for (int i = 0; i < kYearOfReviews; ++i) {
        const bool wrong = i % 5 == 4;
        log.push_back({kStart + Seconds{i} * 365 * kDay / kYearOfReviews,
                       cards[(i * 7919) % cards.size()].key, wrong ? Rating::Again : Rating::Good,
                       wrong ? catalog()[i % catalog().size()].id : std::string()});
    }
    Deck deck(catalog());
    deck.restore(used.settings(), used.cards(), std::move(log));
    return progressJson(deck);
}

// Every card's question in turn, as the deck deals them (34 of 218 about signals in
// sequence).
void BuildQuestion(benchmark::State& state) {
    std::vector<std::pair<std::size_t, Kind>> cards;
    const Deck deck(catalog());
    for (const Card& card : deck.cards()) {
        cards.emplace_back(*catalog().find(card.key.aspect), card.key.kind);
    }
    Random random(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto [aspect, kind] = cards[next];
        benchmark::DoNotOptimize(makeQuestion(catalog(), aspect, kind, next % 2 == 0, random));
        next = (next + 1) % cards.size();
    }
}
BENCHMARK(BuildQuestion)->Repetitions(5)->ReportAggregatesOnly(true);

void NextCard(benchmark::State& state) {
    const Deck deck = deckInUse();
    const Seconds now = kStart + 61 * kDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(deck.next(now));
    }
}
BENCHMARK(NextCard)->Repetitions(5)->ReportAggregatesOnly(true);

// The next card asked and answered, as a sitting goes on; wrong every fourth time, so the
// cards answered wrong come back within it.
void NextAndRecord(benchmark::State& state) {
    Deck deck = deckInUse();
    Seconds now = kStart + 61 * kDay;
    int answer = 0;
    for (auto _ : state) {
        auto key = deck.next(now);
        while (!key) { // the sitting is over: the next day's
            now += kDay;
            key = deck.next(now);
        }
        deck.record(*key, ++answer % 4 != 0, catalog()[1].id, now);
        now += 20;
    }
}
BENCHMARK(NextAndRecord)->Repetitions(5)->ReportAggregatesOnly(true);

void LoadYearLog(benchmark::State& state) {
    const std::string text = yearFile();
    for (auto _ : state) {
        const auto read = readProgress(text, catalog());
        if (!std::holds_alternative<Deck>(read)) {
            state.SkipWithError(std::get<ProgressError>(read).message.c_str());
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(LoadYearLog)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
