// The memory model against the values published with FSRS-6 by its reference schedulers,
// all with the default weights:
// - fsrs-rs, src/model_v6.rs, tests test_power_forgetting_curve, test_forward,
//   test_next_difficulty and test_next_stability (github.com/open-spaced-repetition/fsrs-rs);
// - py-fsrs 6, tests/test_basic.py, test_memo_state and test_review_card
//   (github.com/open-spaced-repetition/py-fsrs).
#include "learn/fsrs.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lumitrak::learn {
namespace {

constexpr double kTolerance = 1e-4; // the references are single precision

TEST(Fsrs, ForgettingCurveMatchesTheReference) {
    struct Case {
        double elapsed, stability, recall;
    };
    const Case cases[] = {{0, 1, 1.0},       {1, 2, 0.9403443}, {2, 3, 0.9253786},
                          {3, 4, 0.9185229}, {4, 4, 0.9},       {5, 2, 0.8261359}};
    const Fsrs fsrs;
    for (const Case& c : cases) {
        EXPECT_NEAR(fsrs.retrievability({c.stability, 5}, c.elapsed), c.recall, kTolerance)
            << c.elapsed << " days at stability " << c.stability;
    }
}

TEST(Fsrs, SameDayReviewMatchesTheReference) {
    // Stability 5 and difficulty 5, reviewed again on the same day.
    struct Case {
        Rating rating;
        double stability, difficulty;
    };
    const Case cases[] = {{Rating::Again, 1.596818, 8.341763},
                          {Rating::Good, 5.0, 4.990228},
                          {Rating::Easy, 8.12961, 3.3144615}};
    const Fsrs fsrs;
    for (const Case& c : cases) {
        const Memory after = fsrs.next({5, 5}, 0, c.rating);
        EXPECT_NEAR(after.stability, c.stability, kTolerance) << int(c.rating);
        EXPECT_NEAR(after.difficulty, c.difficulty, kTolerance) << int(c.rating);
    }
}

TEST(Fsrs, FirstAndSecondReviewMatchTheReference) {
    // A new card rated, then rated the same again some days later.
    struct Case {
        Rating rating;
        int elapsed;
        double stability, difficulty;
    };
    const Case cases[] = {
        {Rating::Again, 1, 0.10088589, 8.806304},  {Rating::Hard, 1, 3.2494123, 6.7404594},
        {Rating::Good, 1, 7.3153, 2.1112142},      {Rating::Easy, 1, 18.014914, 1.0},
        {Rating::Again, 2, 0.112798266, 8.806304}, {Rating::Hard, 2, 4.4694576, 6.7404594}};
    const Fsrs fsrs;
    for (const Case& c : cases) {
        const Memory after = fsrs.next(fsrs.first(c.rating), c.elapsed, c.rating);
        EXPECT_NEAR(after.stability, c.stability, kTolerance) << int(c.rating) << c.elapsed;
        EXPECT_NEAR(after.difficulty, c.difficulty, kTolerance) << int(c.rating) << c.elapsed;
    }
}

TEST(Fsrs, MemoryAfterAForgottenStartMatchesTheReference) {
    // Again, then Good on the same day and after 1, 3, 8 and 21 more days.
    const Fsrs fsrs;
    Memory memory = fsrs.first(Rating::Again);
    for (int elapsed : {0, 1, 3, 8, 21}) {
        memory = fsrs.next(memory, elapsed, Rating::Good);
    }
    EXPECT_NEAR(memory.stability, 53.62691, kTolerance);
    EXPECT_NEAR(memory.difficulty, 6.3574867, kTolerance);
}

TEST(Fsrs, IntervalsMatchTheReference) {
    // The reference's learner answers each review when it falls due. Reviews on the same day
    // are its learning steps (minutes apart), and those schedule no interval in days there;
    // from the second review on a day, the card's interval is the one given here.
    struct Step {
        int elapsed; // whole days since the review before
        Rating rating;
        std::optional<int> interval; // none where the reference shows a learning step
    };
    const std::vector<Step> steps = {
        {0, Rating::Good, 2},    {2, Rating::Good, 11},    {11, Rating::Good, 46},
        {46, Rating::Good, 163}, {163, Rating::Good, 498}, {498, Rating::Again, {}},
        {0, Rating::Again, {}},  {0, Rating::Good, 2},     {2, Rating::Good, 4},
        {4, Rating::Good, 7},    {7, Rating::Good, 12},    {12, Rating::Good, 21}};
    const Fsrs fsrs(0.9);
    Memory memory = fsrs.first(Rating::Good);
    for (const Step& step : steps) {
        memory = fsrs.next(memory, step.elapsed, step.rating);
        if (step.interval) {
            EXPECT_EQ(fsrs.intervalDays(memory), *step.interval) << "after " << step.elapsed;
        }
    }
}

TEST(Fsrs, RetentionIsKeptInItsRangeAndShortensIntervalsAsItRises) {
    EXPECT_DOUBLE_EQ(Fsrs(0.5).desiredRetention(), kMinRetention);
    EXPECT_DOUBLE_EQ(Fsrs(0.999).desiredRetention(), kMaxRetention);
    const Memory memory{100, 5};
    EXPECT_GT(Fsrs(0.80).intervalDays(memory), Fsrs(0.90).intervalDays(memory));
    EXPECT_GT(Fsrs(0.90).intervalDays(memory), Fsrs(0.97).intervalDays(memory));
    // At 90 % the interval is the stability itself, by the definition of stability.
    EXPECT_EQ(Fsrs(0.9).intervalDays(memory), 100);
}

} // namespace
} // namespace lumitrak::learn
