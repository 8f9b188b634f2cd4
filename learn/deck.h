// A learner's cards, one per aspect and kind (of the kinds that it has a card of), with the
// memory of each, the review log, and what to ask next: a card answered wrong this sitting
// comes back a few cards later, then the due cards, most overdue first, then a few new cards
// a day in the teaching order. Once a card of an aspect has been answered, the aspect's other
// cards wait for another day (a card answered wrong still comes back), so that one aspect is
// not asked again and again. With an exam date the new cards a day follow the plan to it.
// Times are seconds since 1970 (UTC), passed in, so that a scripted learner can live through
// days in a moment. A sitting ends after a pause of more than kSittingPause; a card still
// wrong then is due at once in the next. A lapse is a wrong answer to a card met in an
// earlier sitting; repeats within the sitting that follow it are not counted again.
#pragma once

#include "learn/catalog.h"
#include "learn/exam_plan.h"
#include "learn/fsrs.h"
#include "learn/question.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace lumitrak::learn {

using Seconds = std::int64_t;
inline constexpr Seconds kDay = 86400;
inline constexpr int kLeechLapses = 8;
inline constexpr int kDefaultNewPerDay = 5;
inline constexpr int kMaxNewPerDay = 100;
// How many other cards go by before a card answered wrong is asked again.
inline constexpr int kRelearnGap = 3;
inline constexpr Seconds kSittingPause = 30 * 60;

struct CardKey {
    std::string aspect; // the aspect's id
    Kind kind = Kind::Name;
    friend bool operator==(const CardKey&, const CardKey&) = default;
};

enum class CardPhase { New, Learning, Review, Relearning };

struct Card {
    CardKey key;
    CardPhase phase = CardPhase::New;
    Memory memory;
    Seconds due = 0;
    Seconds lastReview = 0;
    int reps = 0;
    int lapses = 0;
    bool leech() const { return lapses >= kLeechLapses; }
    friend bool operator==(const Card&, const Card&) = default;
};

// One answer, kept so that the parameters can later be fitted to the learner.
struct Review {
    Seconds time = 0;
    CardKey card;
    Rating rating = Rating::Good;
    std::string takenFor; // the aspect's id the learner took it for; empty when right or none
    friend bool operator==(const Review&, const Review&) = default;
};

struct Settings {
    double retention = kDefaultRetention; // kept within kMinRetention..kMaxRetention
    int newPerDay = kDefaultNewPerDay;    // kept within 0..kMaxNewPerDay
    std::optional<int> examDay;           // the exam's UTC day since 1970, when one is set
    friend bool operator==(const Settings&, const Settings&) = default;
};

// What was taken for what, and how often.
struct Confusion {
    std::string aspect;   // the right one
    std::string takenFor; // what the learner answered
    int count = 0;
};

class Deck {
public:
    // Every card of the catalogue (each aspect with the kinds cardAspects gives it), all new.
    explicit Deck(const Catalog& catalog);
    // Every kind of each of these aspects, all new, taught kind by kind in this order.
    explicit Deck(const std::vector<std::string>& aspectIds);

    const Settings& settings() const { return settings_; }
    void setRetention(double retention); // clamped to the allowed range
    void setNewPerDay(int count);        // clamped to 0..kMaxNewPerDay
    void setExamDay(std::optional<int> day);
    void setSettings(const Settings& settings); // each clamped as its own setter does

    // The plan to the exam day as of NOW; none without an exam date or once it has passed.
    std::optional<ExamPlan> examPlan(Seconds now) const;
    // The new cards a day that NOW's day gives: the plan's, or the setting's.
    int newPerDay(Seconds now) const;

    const std::vector<Card>& cards() const { return cards_; }
    const std::vector<Review>& log() const { return log_; }
    const Card* find(const CardKey& key) const;

    // The card to ask now, or none when nothing is due and today's new cards are used up.
    std::optional<CardKey> next(Seconds now) const;
    // Records an answer: right rates Good, wrong rates Again and queues the card for this
    // sitting. takenFor names the aspect answered instead, when there is one. A key that is
    // no card of this deck is ignored.
    void record(const CardKey& key, bool right, const std::string& takenFor, Seconds now);

    int dueCount(Seconds now) const;
    int newLeftToday(Seconds now) const;
    std::vector<CardKey> leeches() const;
    std::vector<Confusion> confusions() const; // most frequent first
    // How surely an aspect is known now, 0..1: its cards' mean predicted recall, 0 for a card
    // new or last answered wrong.
    double knownShare(const std::string& aspect, Seconds now) const;

    // For loading a saved deck: the settings, the state of each card named (the others stay
    // new) and the log, as they were kept. The caller has checked that every card and review
    // names a card of this deck. The sitting is over.
    void restore(Settings settings, std::vector<Card> cards, std::vector<Review> log);

private:
    Deck(const std::vector<CardKey>& keys, const std::vector<CardKey>& teaching);
    std::optional<std::size_t> indexOf(const CardKey& key) const;
    bool inSitting(Seconds now) const;
    bool waiting(std::size_t index, Seconds now) const;
    // Whether another card of the same aspect was answered today or in this sitting.
    bool siblingAnswered(std::size_t index, Seconds now) const;
    // The memory model at NOW's retention, raised in the run-up to an exam.
    Fsrs fsrsAt(Seconds now) const;

    Settings settings_;
    Fsrs fsrs_;
    std::vector<Card> cards_; // an aspect's kinds side by side, in kAllKinds' order
    // Each card's aspect's cards, as the range of indices into cards_ that holds them.
    struct Siblings {
        std::size_t first;
        std::size_t end;
    };
    std::vector<Siblings> siblings_;
    std::vector<std::size_t> teaching_; // the cards in the order new ones are asked
    // When each card was first answered, from the log.
    std::vector<Seconds> introduced_;
    std::vector<Review> log_;
    // Cards answered wrong this sitting (as indices into cards_), each with how many cards
    // must go by before it is asked again.
    struct Relearn {
        std::size_t card;
        int gap;
    };
    std::deque<Relearn> relearn_;
    std::optional<Seconds> lastAnswer_;
    Seconds sittingStart_ = 0;
};

} // namespace lumitrak::learn
