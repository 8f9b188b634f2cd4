// The deck as a learner meets it: scripted learners over sixty simulated days, and the rules
// of a sitting (a wrong card comes back a few cards later, a pause ends the sitting).
#include "learn/catalog.h"
#include "learn/deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lumitrak::learn {
namespace {

constexpr Seconds kStart = 1'767'261'600; // 2026-01-01 10:00 UTC

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}
const std::string& id(std::size_t index) {
    return catalog()[index].id;
}

using CardName = std::pair<std::string, Kind>;
CardName nameOf(const CardKey& key) {
    return {key.aspect, key.kind};
}
int dayOf(Seconds time) {
    return static_cast<int>((time - kStart) / kDay);
}

// A learner who practises every morning, answering at most CAP cards a day, 20 seconds
// apart, until the deck has nothing more to ask. RIGHT says whether an answer is right;
// ASKED hears of every card before it is answered, ANSWERED after.
struct Learner {
    std::function<bool(const CardKey&)> right;
    std::function<void(const Card&, Seconds now)> asked = [](const Card&, Seconds) {};
    std::function<void(const Card&, Seconds now)> answered = [](const Card&, Seconds) {};
    int cap = 200;

    // The due count at the start of each day, and whether each day's sitting ran out of
    // cards before the cap.
    struct Day {
        int dueAtStart = 0;
        bool finished = false;
    };
    std::vector<Day> live(Deck& deck, int days) const {
        std::vector<Day> out;
        for (int day = 0; day < days; ++day) {
            Seconds now = kStart + day * kDay;
            Day today{deck.dueCount(now), false};
            for (int count = 0; count < cap; ++count) {
                const auto key = deck.next(now);
                if (!key) {
                    today.finished = true;
                    break;
                }
                asked(*deck.find(*key), now);
                const bool ok = right(*key);
                deck.record(*key, ok, ok ? std::string() : id(1), now);
                answered(*deck.find(*key), now);
                now += 20;
            }
            out.push_back(today);
        }
        return out;
    }
};

TEST(DeckLearner, AlwaysRightSeesIntervalsGrowAndNothingEarly) {
    Deck deck(catalog());
    std::map<int, int> introduced; // per day
    std::set<std::pair<CardName, int>> askedOnDay;
    std::map<CardName, Seconds> lastInterval;
    Learner learner{.right = [](const CardKey&) { return true; }};
    learner.asked = [&](const Card& card, Seconds now) {
        if (card.phase == CardPhase::New) {
            ++introduced[dayOf(now)];
        } else {
            EXPECT_LE(card.due, now) << card.key.aspect << " asked before it was due";
        }
        EXPECT_TRUE(askedOnDay.insert({nameOf(card.key), dayOf(now)}).second)
            << card.key.aspect << " asked twice in a day";
    };
    learner.answered = [&](const Card& card, Seconds) {
        const Seconds interval = card.due - card.lastReview;
        Seconds& last = lastInterval[nameOf(card.key)];
        EXPECT_GT(interval, last) << card.key.aspect << " after " << card.reps << " answers";
        last = interval;
    };
    const auto days = learner.live(deck, 60);

    for (const auto& day : days) {
        EXPECT_TRUE(day.finished);
    }
    for (const auto& [day, count] : introduced) {
        EXPECT_LE(count, kDefaultNewPerDay) << "day " << day;
    }
    // Five a day: all the cards (four or five for each aspect) within the sixty days, none left
    // new; a few days more than five a day would take, for the last aspects' kinds wait a day each.
    const std::size_t daysOfNewCards =
        (deck.cards().size() + kDefaultNewPerDay - 1) / kDefaultNewPerDay;
    ASSERT_LT(daysOfNewCards, 60u);
    EXPECT_GE(introduced.size(), daysOfNewCards);
    EXPECT_LE(introduced.size(), daysOfNewCards + std::size(kAllKinds));
    EXPECT_EQ(std::count_if(deck.cards().begin(), deck.cards().end(),
                            [](const Card& card) { return card.phase == CardPhase::New; }),
              0);
    const auto longest =
        std::max_element(lastInterval.begin(), lastInterval.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(longest->second, 30 * kDay);
    EXPECT_TRUE(deck.leeches().empty());
    EXPECT_TRUE(deck.confusions().empty());
    EXPECT_GT(deck.knownShare(id(0), kStart + 60 * kDay), 0.9);
}

TEST(DeckLearner, AlwaysWrongOnOneAspectMakesItALeech) {
    Deck deck(catalog());
    Learner learner{.right = [](const CardKey& key) { return key.aspect != id(7); }};
    learner.cap = 60;
    learner.live(deck, 60);

    // The card forgotten every day keeps its aspect's place: the other kinds of it wait.
    const auto leeches = deck.leeches();
    ASSERT_EQ(leeches.size(), 1u);
    EXPECT_EQ(leeches.front().aspect, id(7));
    EXPECT_GE(deck.find(leeches.front())->lapses, kLeechLapses);
    EXPECT_EQ(deck.knownShare(id(7), kStart + 60 * kDay), 0.0);
    const auto confusions = deck.confusions();
    ASSERT_FALSE(confusions.empty());
    EXPECT_EQ(confusions.front().aspect, id(7));
    EXPECT_EQ(confusions.front().takenFor, id(1));
}

TEST(DeckLearner, RandomLearnersDueCountsStayBounded) {
    for (unsigned seed : {1u, 2u, 3u}) {
        Deck deck(catalog());
        std::mt19937 random(seed);
        std::bernoulli_distribution knows(0.75);
        Learner learner{.right = [&](const CardKey&) { return knows(random); }};
        learner.cap = 300;
        const auto days = learner.live(deck, 60);
        int most = 0;
        for (const auto& day : days) {
            EXPECT_TRUE(day.finished) << "seed " << seed;
            most = std::max(most, day.dueAtStart);
        }
        // A few new cards a day keep the daily reviews to a fraction of the cards.
        EXPECT_LE(most, 50) << "seed " << seed;
        EXPECT_GT(most, 0) << "seed " << seed;
    }
}

class DeckSitting : public testing::Test {
protected:
    DeckSitting() : deck(catalog()) { deck.setNewPerDay(40); }

    // Answers the deck's next card at NOW, and says which card it was.
    CardKey answerNext(bool right, Seconds now) {
        const auto key = deck.next(now);
        EXPECT_TRUE(key.has_value());
        deck.record(*key, right, "", now);
        return *key;
    }

    Deck deck;
};

TEST_F(DeckSitting, WrongCardComesBackAfterTheGap) {
    const CardKey wrong = answerNext(false, kStart);
    for (int i = 0; i < kRelearnGap; ++i) {
        EXPECT_FALSE(answerNext(true, kStart + 10 * (i + 1)) == wrong);
    }
    EXPECT_TRUE(deck.next(kStart + 100) == wrong);
    // Still wrong: a repeat in the same sitting, not another lapse.
    deck.record(wrong, false, "", kStart + 100);
    EXPECT_EQ(deck.find(wrong)->lapses, 0);
    EXPECT_EQ(deck.dueCount(kStart + 100), 1);
}

TEST_F(DeckSitting, APauseEndsTheSittingAndTheWrongCardIsDueFirst) {
    const CardKey wrong = answerNext(false, kStart);
    const Seconds later = kStart + kSittingPause + 1;
    EXPECT_TRUE(deck.next(later) == wrong);
    deck.record(wrong, false, "", later);
    EXPECT_EQ(deck.find(wrong)->lapses, 1);
    EXPECT_EQ(deck.find(wrong)->phase, CardPhase::Learning);
}

TEST_F(DeckSitting, MostOverdueFirstThenNewCards) {
    Card a{.key = {id(3), Kind::Meaning}, .phase = CardPhase::Review, .memory = {5, 5}};
    a.due = kStart - kDay;
    Card b{.key = {id(5), Kind::Name}, .phase = CardPhase::Review, .memory = {5, 5}};
    b.due = kStart - 3 * kDay;
    Card c{.key = {id(6), Kind::Name}, .phase = CardPhase::Review, .memory = {5, 5}};
    c.due = kStart + 60;
    deck.restore({}, {a, b, c}, {});
    EXPECT_TRUE(deck.next(kStart) == b.key);
    deck.record(b.key, true, "", kStart);
    EXPECT_TRUE(deck.next(kStart) == a.key);
    deck.record(a.key, true, "", kStart);
    // c is not due yet: the first new card of another aspect comes instead.
    const auto fresh = deck.next(kStart);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(deck.find(*fresh)->phase, CardPhase::New);
    EXPECT_NE(fresh->aspect, id(3));
    EXPECT_NE(fresh->aspect, id(5));
    EXPECT_EQ(deck.dueCount(kStart), 0);
    EXPECT_EQ(deck.dueCount(kStart + 60), 1);
}

TEST(Deck, NewCardsAreCountedPerUtcDayFromTheLog) {
    Deck deck(catalog());
    const Seconds midnight = kStart - 10 * 3600 + kDay; // 2026-01-02 00:00 UTC
    std::vector<Review> log = {{midnight - 60, {id(0), Kind::Name}, Rating::Good, ""},
                               {midnight + 60, {id(0), Kind::Name}, Rating::Good, ""},
                               {midnight + 70, {id(1), Kind::Name}, Rating::Again, ""},
                               {midnight + 80, {id(2), Kind::Build}, Rating::Good, ""}};
    deck.restore({.retention = 0.9, .newPerDay = 4, .examDay = {}}, {}, log);
    EXPECT_EQ(deck.newLeftToday(midnight - 1), 3);
    EXPECT_EQ(deck.newLeftToday(midnight + 3600), 2); // aspect0 was new the day before
    EXPECT_EQ(deck.newLeftToday(midnight + kDay), 4);
}

TEST(Deck, SettingsAreKeptInRange) {
    Deck deck(catalog());
    deck.setRetention(0.5);
    EXPECT_DOUBLE_EQ(deck.settings().retention, kMinRetention);
    deck.setRetention(0.99);
    EXPECT_DOUBLE_EQ(deck.settings().retention, kMaxRetention);
    deck.setNewPerDay(-3);
    EXPECT_EQ(deck.settings().newPerDay, 0);
    EXPECT_FALSE(deck.next(kStart).has_value());
}

} // namespace
} // namespace lumitrak::learn
