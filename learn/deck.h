// A learner's cards, one per aspect and kind, with the memory of each, the review log, and
// what to ask next: a card answered wrong this sitting comes back a few cards later, then
// the due cards, most overdue first, then a few new cards a day. Times are seconds since
// 1970 (UTC), passed in, so that a scripted learner can live through days in a moment.
#pragma once

#include "learn/catalog.h"
#include "learn/fsrs.h"
#include "learn/question.h"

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
// How many other cards go by before a card answered wrong is asked again.
inline constexpr int kRelearnGap = 3;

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
    int newPerDay = kDefaultNewPerDay;
};

// What was taken for what, and how often.
struct Confusion {
    std::string aspect;   // the right one
    std::string takenFor; // what the learner answered
    int count = 0;
};

class Deck {
public:
    // Every aspect and kind of the catalogue, all new.
    explicit Deck(const Catalog& catalog);

    const Settings& settings() const { return settings_; }
    void setRetention(double retention); // clamped to the allowed range
    void setNewPerDay(int count);

    const std::vector<Card>& cards() const { return cards_; }
    const std::vector<Review>& log() const { return log_; }
    const Card* find(const CardKey& key) const;

    // The card to ask now, or none when nothing is due and today's new cards are used up.
    std::optional<CardKey> next(Seconds now) const;
    // Records an answer: right rates Good, wrong rates Again and queues the card for this
    // sitting. takenFor names the aspect answered instead, when there is one.
    void record(const CardKey& key, bool right, const std::string& takenFor, Seconds now);

    int dueCount(Seconds now) const;
    int newLeftToday(Seconds now) const;
    std::vector<CardKey> leeches() const;
    std::vector<Confusion> confusions() const; // most frequent first
    // How surely an aspect is known now, 0..1: its cards' mean predicted recall, 0 for new.
    double knownShare(const std::string& aspect, Seconds now) const;

    // For loading a saved deck: replaces the cards' state and the log as they were kept.
    // The caller has checked that every card and review names a card of this deck.
    void restore(Settings settings, std::vector<Card> cards, std::vector<Review> log);

private:
    Settings settings_;
    std::vector<Card> cards_;
    std::vector<Review> log_;
    // Cards answered wrong this sitting, each with how many cards must go by before it.
    std::deque<std::pair<CardKey, int>> relearn_;
};

} // namespace lumitrak::learn
