// The memory model that schedules practice: FSRS, with its published default parameters.
// A card's memory is its stability (days until recall falls to 90 %) and its difficulty
// (1..10); a review rated by the learner moves both, and the next review is due when the
// predicted recall falls to the desired retention.
#pragma once

#include <array>

namespace lumitrak::learn {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct Memory {
    double stability = 0;
    double difficulty = 0;
    friend bool operator==(const Memory&, const Memory&) = default;
};

inline constexpr double kDefaultRetention = 0.9;
inline constexpr double kMinRetention = 0.80;
inline constexpr double kMaxRetention = 0.97;

class Fsrs {
public:
    explicit Fsrs(double desiredRetention = kDefaultRetention);

    double desiredRetention() const { return retention_; }

    // The memory after the first review of a new card.
    Memory first(Rating rating) const;
    // The memory after a review ELAPSED days after the last one (0 for the same day).
    Memory next(const Memory& memory, double elapsedDays, Rating rating) const;
    // The predicted chance of recall ELAPSED days after the last review.
    double retrievability(const Memory& memory, double elapsedDays) const;
    // Whole days until recall is predicted to fall to the desired retention; at least 1.
    int intervalDays(const Memory& memory) const;

private:
    double retention_;
};

} // namespace lumitrak::learn
