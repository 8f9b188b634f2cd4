// The order practice asks in: new cards in the teaching order, an aspect's other cards kept
// for other days, and a learner with an exam date who meets every card and reviews it in
// time, with the plan to the exam in words.
#include "aspect_named.h"
#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam_plan.h"
#include "learn/teaching_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lumitrak::learn {
namespace {

constexpr Seconds kStart = 1'767'261'600;                // 2026-01-01 10:00 UTC
constexpr Seconds kMidnight = kStart - 10 * 3600 + kDay; // 2026-01-02 00:00 UTC

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

TEST(TeachingOrder, EveryCardOnceFromTheBasicAspectsToTheDarkSignal) {
    const std::vector<CardKey> order = teachingOrder(catalog());
    // Four kinds for every aspect, and the sequence cards.
    ASSERT_EQ(order.size(), catalog().size() * 4 + cardAspects(catalog(), Kind::Sequence).size());
    std::set<std::pair<std::string, Kind>> seen;
    for (const CardKey& key : order) {
        EXPECT_TRUE(seen.insert({key.aspect, key.kind}).second) << key.aspect;
    }
    const auto at = [&order](const std::string& name, Kind kind) {
        const CardKey key{named(catalog(), name), kind};
        return std::find(order.begin(), order.end(), key) - order.begin();
    };
    struct Before {
        const char* first;
        Kind firstKind;
        const char* then;
        Kind thenKind;
    };
    const Before cases[] = {
        {"Stůj", Kind::Name, "Volno", Kind::Name},
        {"Volno", Kind::Name, "Výstraha", Kind::Name},
        {"Výstraha", Kind::Name, "Očekávejte rychlost 40 km/h", Kind::Name},
        {"Očekávejte rychlost 100 km/h", Kind::Name, "Rychlost 40 km/h a volno", Kind::Name},
        {"Rychlost 40 km/h a volno", Kind::Name, "Rychlost 40 km/h a výstraha", Kind::Name},
        {"Rychlost 40 km/h a výstraha", Kind::Name, "Rychlost 40 km/h a očekávejte 40 km/h",
         Kind::Name},
        {"Rychlost 100 km/h a očekávejte 100 km/h", Kind::Name, "Přivolávací návěst", Kind::Name},
        {"Přivolávací návěst", Kind::Name, "Posun dovolen", Kind::Name},
        {"Posun dovolen - nezabezpečený", Kind::Name, "Opakování návěsti Výstraha", Kind::Name},
        {"Opakování návěsti Výstraha", Kind::Name, "Návěstidlo nesvítí", Kind::Name},
        // every name, then every meaning, building, the side signals
        {"Návěstidlo nesvítí", Kind::Name, "Stůj", Kind::Meaning},
        {"Návěstidlo nesvítí", Kind::Meaning, "Stůj", Kind::Build},
        {"Návěstidlo nesvítí", Kind::Build, "Stůj", Kind::Side},
        {"Stůj", Kind::Side, "Volno", Kind::Side},
        // the signals in sequence last, once every aspect is named, by the same stages
        {"Návěstidlo nesvítí", Kind::Side, "Stůj", Kind::Sequence},
        {"Výstraha", Kind::Sequence, "Očekávejte rychlost 40 km/h", Kind::Sequence},
        {"Rychlost 100 km/h a očekávejte 100 km/h", Kind::Sequence, "Přivolávací návěst",
         Kind::Sequence},
    };
    for (const Before& c : cases) {
        EXPECT_LT(at(c.first, c.firstKind), at(c.then, c.thenKind))
            << c.first << " (" << kindWord(c.firstKind) << ") before " << c.then << " ("
            << kindWord(c.thenKind) << ")";
    }
    EXPECT_EQ(order.front(), (CardKey{named(catalog(), "Stůj"), Kind::Name}));
    EXPECT_EQ(order.back(), (CardKey{named(catalog(), "Návěstidlo nesvítí"), Kind::Sequence}));
    // A fresh deck asks in this order.
    Deck deck(catalog());
    EXPECT_EQ(deck.next(kStart), order.front());
}

// A deck of two aspects, "a" and "b", taught kind by kind: a and b by name, then by meaning.
struct Answer {
    CardKey card;
    bool right;
    Seconds at;
};
struct SiblingCase {
    const char* name;
    std::vector<Card> kept; // the deck's state before the answers
    std::vector<Answer> answers;
    Seconds asked;                 // when the next card is asked for
    std::optional<CardKey> expect; // and which it is
};

Card dueCard(const std::string& aspect, Kind kind, Seconds due) {
    return {.key = {aspect, kind},
            .phase = CardPhase::Review,
            .memory = {5, 5},
            .due = due,
            .lastReview = due - 5 * kDay,
            .reps = 1,
            .lapses = 0};
}

TEST(Siblings, AnAspectIsAskedOnceADayButAWrongCardComesBack) {
    const CardKey aName{"a", Kind::Name};
    const CardKey bName{"b", Kind::Name};
    const CardKey aMeaning{"a", Kind::Meaning};
    const CardKey bMeaning{"b", Kind::Meaning};
    const SiblingCase cases[] = {
        {"fresh", {}, {}, kStart, aName},
        {"the other aspect before a's meaning", {}, {{aName, true, kStart}}, kStart + 20, bName},
        {"both aspects met today",
         {},
         {{aName, true, kStart}, {bName, true, kStart + 20}},
         kStart + 40,
         std::nullopt},
        {"the other kinds the next day",
         {},
         {{aName, true, kStart}, {bName, true, kStart + 20}},
         kStart + kDay,
         aMeaning},
        {"a later sitting the same day",
         {},
         {{aName, true, kStart}, {bName, true, kStart + 20}},
         kStart + 3 * 3600,
         std::nullopt},
        {"the wrong card comes back",
         {},
         {{aName, false, kStart}, {bName, true, kStart + 20}},
         kStart + 40,
         aName},
        {"a sitting past midnight",
         {},
         {{aName, true, kMidnight - 60}, {bName, true, kMidnight + 60}},
         kMidnight + 120,
         std::nullopt},
        {"a new sitting after midnight",
         {},
         {{aName, true, kMidnight - 60}, {bName, true, kMidnight + 60}},
         kMidnight + 2 * 3600,
         aMeaning},
        {"two due of one aspect: the most overdue",
         {dueCard("a", Kind::Name, kStart - kDay), dueCard("a", Kind::Meaning, kStart - 2 * kDay)},
         {},
         kStart,
         aMeaning},
        {"two due of one aspect: the other waits",
         {dueCard("a", Kind::Name, kStart - kDay), dueCard("a", Kind::Meaning, kStart - 2 * kDay)},
         {{aMeaning, true, kStart}},
         kStart + 20,
         bName},
        {"two due of one aspect: the other the next day",
         {dueCard("a", Kind::Name, kStart - kDay), dueCard("a", Kind::Meaning, kStart - 2 * kDay)},
         {{aMeaning, true, kStart}, {bName, true, kStart + 20}},
         kStart + kDay,
         aName},
    };
    for (const SiblingCase& c : cases) {
        Deck deck(std::vector<std::string>{"a", "b"});
        deck.restore({.retention = 0.9, .newPerDay = 40, .examDay = {}}, c.kept, {});
        for (const Answer& answer : c.answers) {
            ASSERT_TRUE(deck.next(answer.at) == answer.card) << c.name;
            deck.record(answer.card, answer.right, "", answer.at);
        }
        const std::optional<CardKey> next = deck.next(c.asked);
        EXPECT_EQ(next.has_value(), c.expect.has_value()) << c.name;
        if (next && c.expect) {
            EXPECT_EQ(*next, *c.expect)
                << c.name << ": asked " << next->aspect << " " << kindWord(next->kind);
        }
    }
}

TEST(ExamPlan, NewCardsADayAndTheWords) {
    struct Case {
        int daysLeft, newCards, own;
        int perDay;
        const char* words;
    };
    // 2026-01-20 is the exam day in the words.
    const Case cases[] = {
        // a day for the first review and a day to spare: 184 in 11 days, in 9
        {14, 184, 5, 17, "Zkouška je 20. 1. 2026, do zkoušky zbývá 14 dní: 17 nových karet denně."},
        {12, 184, 5, 21, "Zkouška je 20. 1. 2026, do zkoušky zbývá 12 dní: 21 nových karet denně."},
        {12, 20, 5, 5, "Zkouška je 20. 1. 2026, do zkoušky zbývá 12 dní: 5 nových karet denně."},
        {5, 2, 0, 1, "Zkouška je 20. 1. 2026, do zkoušky zbývá 5 dní: 1 nová karta denně."},
        {4, 2, 0, 2, "Zkouška je 20. 1. 2026, do zkoušky zbývají 4 dny: 2 nové karty denně."},
        {3, 9, 0, 9, "Zkouška je 20. 1. 2026, do zkoušky zbývají 3 dny: 9 nových karet denně."},
        {1, 3, 0, 3,
         "Zkouška je 20. 1. 2026, do zkoušky zbývá 1 den: 3 nové karty denně. Poslední dny před "
         "zkouškou se opakuje častěji (cílová úspěšnost 95 %)."},
        {0, 0, 5, 5, "Zkouška je dnes, 20. 1. 2026."},
    };
    const int examDay = *parseExamDate("2026-01-20");
    for (const Case& c : cases) {
        const auto plan = planToExam(c.daysLeft, c.newCards, c.own, 0.9, 2);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->newPerDay, c.perDay) << c.daysLeft << " days";
        EXPECT_DOUBLE_EQ(plan->retention, c.daysLeft < kExamRunUpDays ? 0.95 : 0.9);
        EXPECT_EQ(examPlanText(examDay, plan), c.words);
    }
    EXPECT_FALSE(planToExam(-1, 10, 5, 0.9, 2).has_value());
    EXPECT_EQ(examPlanText(examDay, std::nullopt), "Zkouška byla 20. 1. 2026.");
}

TEST(ExamPlan, DatesReadAndWritten) {
    EXPECT_EQ(parseExamDate("1970-01-01"), 0);
    EXPECT_EQ(parseExamDate("2026-01-02"), static_cast<int>(kMidnight / kDay));
    EXPECT_EQ(examDateText(parseExamDate("2028-02-29").value_or(0)), "2028-02-29");
    for (const char* bad : {"", "2026-1-20", "2026-02-29", "2026-13-01", "1969-12-31", "2026-01-2x",
                            "+026-01-20", "2026/01/20", "2026-01-20 "}) {
        EXPECT_FALSE(parseExamDate(bad).has_value()) << bad;
    }
}

// A learner right four times in five, practising every morning for thirty days before an
// exam on the thirtieth.
TEST(ExamPlan, ALearnerMeetsAndReviewsEveryCardBeforeTheExam) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Deck deck(catalog());
        const int examDay = static_cast<int>(kStart / kDay) + 30;
        deck.setExamDay(examDay);
        std::mt19937 random(seed);
        std::bernoulli_distribution knows(0.8);
        std::map<std::pair<std::string, Kind>, std::set<int>> days; // days each card was asked
        int mostDue = 0;
        for (int day = 0; day < 30; ++day) {
            Seconds now = kStart + day * kDay;
            mostDue = std::max(mostDue, deck.dueCount(now));
            // The card asked of each aspect today, and whether its last answer was right.
            std::map<std::string, std::pair<CardKey, bool>> aspects;
            for (int count = 0; count < 150; ++count) {
                const auto key = deck.next(now);
                if (!key) {
                    break;
                }
                const auto met = aspects.find(key->aspect);
                if (met != aspects.end()) {
                    EXPECT_TRUE(met->second.first == *key && !met->second.second)
                        << key->aspect << " again on day " << day << ", seed " << seed;
                }
                const bool right = knows(random);
                deck.record(*key, right, "", now);
                aspects.insert_or_assign(key->aspect, std::pair{*key, right});
                days[{key->aspect, key->kind}].insert(day);
                now += 8;
            }
            // Nothing left over at the day's end but cards kept back for an aspect met today.
            for (const Card& card : deck.cards()) {
                if (card.phase != CardPhase::New && card.due <= now) {
                    EXPECT_TRUE(aspects.contains(card.key.aspect))
                        << card.key.aspect << " left due on day " << day << ", seed " << seed;
                }
            }
        }
        EXPECT_EQ(days.size(), deck.cards().size()) << "seed " << seed;
        for (const auto& [card, on] : days) {
            EXPECT_GE(on.size(), 2u) << card.first << " not reviewed on another day, seed " << seed;
        }
        // An aspect is asked once a day: more due than aspects could not be cleared in a day.
        EXPECT_LE(mostDue, static_cast<int>(catalog().size())) << "seed " << seed;
    }
}

TEST(ExamPlan, TheRunUpReviewsAtTheRaisedRetention) {
    Deck ahead(catalog());
    Deck runUp(catalog());
    runUp.setExamDay(static_cast<int>(kStart / kDay) + 1);
    ahead.setExamDay(static_cast<int>(kStart / kDay) + 20);
    const CardKey first = *ahead.next(kStart);
    ahead.record(first, true, "", kStart);
    runUp.record(first, true, "", kStart);
    EXPECT_LT(runUp.find(first)->due, ahead.find(first)->due);
    EXPECT_EQ(runUp.examPlan(kStart)->retention, kExamRunUpRetention);
    EXPECT_EQ(ahead.examPlan(kStart)->retention, kDefaultRetention);
    // Past the exam day the deck goes back to its own new cards a day.
    EXPECT_FALSE(runUp.examPlan(kStart + 2 * kDay).has_value());
    EXPECT_EQ(runUp.newPerDay(kStart + 2 * kDay), kDefaultNewPerDay);
}

} // namespace
} // namespace lumitrak::learn
