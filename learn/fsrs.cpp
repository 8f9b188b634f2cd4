/*
 * Computes how a card's stability and difficulty move with each rating, and how long to wait
 * before the next review. The first review takes its values from the weights; later ones pick a
 * same-day, recall or forgetting formula. Inputs and results are clamped, which keeps the powers
 * and divisions away from a stability of 0.
 */
#include "learn/fsrs.h"

#include <algorithm>
#include <cmath>

namespace lumitrak::learn {

namespace {

const auto& w = kFsrs6Weights;

double grade(Rating rating) {
    return static_cast<double>(rating);
}

// The forgetting curve's shape: recall is 90 % after one stability whatever the decay.
double decay() {
    return -w[20];
}
// Chosen so that 1 + factor raised to the decay is 0.9, the recall when the days elapsed equal the
// stability.
double factor() {
    return std::pow(0.9, 1.0 / decay()) - 1.0;
}

double clampStability(double s) {
    return std::clamp(s, kMinStability, kMaxStability);
}
double clampDifficulty(double d) {
    return std::clamp(d, kMinDifficulty, kMaxDifficulty);
}

// Left unclamped: "easy" gives about -4.77, and nextDifficulty pulls towards that value, not
// towards 1. "Again" gives w[4] itself.
double initialDifficulty(Rating rating) {
    return w[4] - std::exp(w[5] * (grade(rating) - 1)) + 1;
}

double nextDifficulty(double d, Rating rating) {
    // The step shrinks as the difficulty nears 10, and everything drifts slightly back to
    // the difficulty of a first "easy".
    const double delta = -w[6] * (grade(rating) - 3);
    const double damped = d + (10 - d) / 9 * delta;
    return clampDifficulty(w[7] * initialDifficulty(Rating::Easy) + (1 - w[7]) * damped);
}

double recallStability(double s, double d, double r, Rating rating) {
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1;
    // At r = 1 the inner bracket is 0 and stability stays put; the lower the recall was, the more
    // a success adds.
    return s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                        (std::exp(w[10] * (1 - r)) - 1) * hardPenalty * easyBonus);
}

double forgetStability(double s, double d, double r) {
    const double longTerm =
        w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    // Forgetting never leaves a card more stable than a same-day lapse would.
    const double shortTerm = s / std::exp(w[17] * w[18]);
    return std::min(longTerm, shortTerm);
}

double sameDayStability(double s, Rating rating) {
    double increase = std::exp(w[17] * (grade(rating) - 3 + w[18])) * std::pow(s, -w[19]);
    // A good or easy answer never lowers stability on the same day; again and hard may.
    if (rating == Rating::Good || rating == Rating::Easy) {
        increase = std::max(increase, 1.0);
    }
    return s * increase;
}

} // namespace

Fsrs::Fsrs(double desiredRetention)
    : retention_(std::clamp(desiredRetention, kMinRetention, kMaxRetention)) {}

Memory Fsrs::first(Rating rating) const {
    // Ratings count from 1 and the weights from 0: Again takes w[0], Easy w[3].
    return {clampStability(w[static_cast<int>(rating) - 1]),
            clampDifficulty(initialDifficulty(rating))};
}

Memory Fsrs::next(const Memory& memory, int elapsedDays, Rating rating) const {
    const double s = clampStability(memory.stability);
    const double d = clampDifficulty(memory.difficulty);
    double stability = 0;
    // A negative count, as from a clock set back, is treated as the same day.
    if (elapsedDays <= 0) {
        stability = sameDayStability(s, rating);
    } else {
        const double r = retrievability({s, d}, elapsedDays);
        stability =
            rating == Rating::Again ? forgetStability(s, d, r) : recallStability(s, d, r, rating);
    }
    return {clampStability(stability), nextDifficulty(d, rating)};
}

double Fsrs::retrievability(const Memory& memory, double elapsedDays) const {
    const double s = clampStability(memory.stability);
    return std::pow(1 + factor() * std::max(elapsedDays, 0.0) / s, decay());
}

int Fsrs::intervalDays(const Memory& memory) const {
    const double s = clampStability(memory.stability);
    // The forgetting curve solved for time: at a retention of 0.9 the interval equals the
    // stability, and a higher retention shortens it.
    const double days = s / factor() * (std::pow(retention_, 1.0 / decay()) - 1);
    // Clamped before the cast, so the value fits an int and a rounded 0 becomes 1 day.
    return static_cast<int>(std::clamp(std::round(days), 1.0, double(kMaxIntervalDays)));
}

} // namespace lumitrak::learn
