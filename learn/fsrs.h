// The memory model that schedules practice: FSRS-6, with its published default parameters.
// A card's memory is its stability (days until recall falls to 90 %) and its difficulty
// (1..10); a review rated by the learner moves both, and the next review is due when the
// predicted recall falls to the desired retention. No fuzz: the same answers always give the
// same schedule.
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

inline constexpr double kMinStability = 0.001;
inline constexpr double kMaxStability = 36500;
inline constexpr double kMinDifficulty = 1;
inline constexpr double kMaxDifficulty = 10;
inline constexpr int kMaxIntervalDays = 36500;

// FSRS-6's 21 weights as fitted on the open benchmark's collections and shipped as the
// default by the reference schedulers.
inline constexpr std::array<double, 21> kFsrs6Weights = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

class Fsrs {
public:
    // The retention is kept within kMinRetention..kMaxRetention.
    explicit Fsrs(double desiredRetention = kDefaultRetention);

    double desiredRetention() const { return retention_; }

    // The memory after the first review of a new card.
    Memory first(Rating rating) const;
    // The memory after a review ELAPSED whole days after the last one; 0 is a review on the
    // same day, which moves stability by the short-term formula.
    Memory next(const Memory& memory, int elapsedDays, Rating rating) const;
    // The predicted chance of recall ELAPSED days after the last review.
    double retrievability(const Memory& memory, double elapsedDays) const;
    // Whole days until recall is predicted to fall to the desired retention, rounded;
    // 1..kMaxIntervalDays.
    int intervalDays(const Memory& memory) const;

private:
    double retention_;
};

} // namespace lumitrak::learn
