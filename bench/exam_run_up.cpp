// A learner two weeks before the exam, practising 15 minutes a day at 8 s an answer, whose
// memory follows FSRS-6 with its default parameters: what the official exam format would
// score on the exam day, and how many answers it took. Prints a row per way of practising:
// the learner's own new cards a day, and where the deck takes one, the exam date. Written
// against the deck's interface alone, so that the same file builds against an older
// scheduler too (bench/exam_run_up.sh builds both and prints them side by side).
#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/exam.h"
#include "learn/fsrs.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace lumitrak::learn;

constexpr Seconds kFirstDay = 1'767'891'600; // 2026-01-08 17:00 UTC, the first sitting
constexpr int kDaysToExam = 14;
constexpr Seconds kExamTime = kFirstDay + kDaysToExam * kDay - 8 * 3600; // 09:00 on the day
constexpr int kSecondsPerAnswer = 8;
constexpr int kAnswersPerDay = 15 * 60 / kSecondsPerAnswer;
constexpr int kLearners = 20;
constexpr int kExams = 20; // exam seeds averaged over

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// What the learner really remembers of each card, by the same model the deck schedules by.
class Learner {
public:
    explicit Learner(std::uint64_t seed) : random_(seed) {}

    // The chance of a right answer at NOW: recall, or for a card never met a guess among the
    // options (none for a card built on the panel).
    double chance(const CardKey& key, Seconds now) const {
        const auto found = memory_.find({key.aspect, key.kind});
        if (found == memory_.end()) {
            return key.kind == Kind::Build ? 0.0 : 1.0 / 3.0;
        }
        const double days = static_cast<double>(now - found->second.second) / kDay;
        return model_.retrievability(found->second.first, days);
    }

    bool answer(const CardKey& key, Seconds now) {
        const bool right = uniform() < chance(key, now);
        const Rating rating = right ? Rating::Good : Rating::Again;
        const auto found = memory_.find({key.aspect, key.kind});
        if (found == memory_.end()) {
            memory_[{key.aspect, key.kind}] = {model_.first(rating), now};
        } else {
            const auto days = static_cast<int>((now - found->second.second) / kDay);
            found->second = {model_.next(found->second.first, days, rating), now};
        }
        return right;
    }

    std::size_t met() const { return memory_.size(); }

private:
    double uniform() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

    Fsrs model_;
    std::mt19937_64 random_;
    std::map<std::pair<std::string, Kind>, std::pair<Memory, Seconds>> memory_;
};

// The exam date, where the deck takes one.
template <class D> bool setExamDate(D& deck, int day) {
    if constexpr (requires { deck.setExamDay(day); }) {
        deck.setExamDay(day);
        return true;
    } else {
        return false;
    }
}

struct Outcome {
    double score = 0;      // expected share of the exam's points, in percent
    double passChance = 0; // of reaching the pass mark
    double answers = 0;
    double met = 0; // cards met by the exam day
};

// The exam's expected points and the chance of passing, over the question's chances.
std::pair<double, double> expectedExam(const Learner& learner, const ExamSettings& settings) {
    const std::vector<Question> questions = examQuestions(catalog(), settings);
    std::vector<double> points(questions.size() + 1, 0.0); // chance of each total
    points[0] = 1;
    double expected = 0;
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const Question& question = questions[q];
        const double p = learner.chance({catalog()[question.aspect].id, question.kind}, kExamTime);
        expected += p;
        for (std::size_t k = q + 1; k > 0; --k) {
            points[k] = points[k] * (1 - p) + points[k - 1] * p;
        }
        points[0] *= 1 - p;
    }
    double pass = 0;
    for (std::size_t k = static_cast<std::size_t>(pointsToPass(settings)); k < points.size(); ++k) {
        pass += points[k];
    }
    return {expected / static_cast<double>(questions.size()), pass};
}

std::optional<Outcome> practise(int newPerDay, bool examDate) {
    Outcome total;
    for (int l = 0; l < kLearners; ++l) {
        Deck deck(catalog());
        deck.setNewPerDay(newPerDay);
        if (examDate && !setExamDate(deck, static_cast<int>(kExamTime / kDay))) {
            return std::nullopt;
        }
        Learner learner(static_cast<std::uint64_t>(l) + 1);
        int answers = 0;
        for (int day = 0; day < kDaysToExam; ++day) {
            Seconds now = kFirstDay + day * kDay;
            for (int i = 0; i < kAnswersPerDay; ++i) {
                const auto key = deck.next(now);
                if (!key) {
                    break;
                }
                deck.record(*key, learner.answer(*key, now), "", now);
                ++answers;
                now += kSecondsPerAnswer;
            }
        }
        double score = 0;
        double pass = 0;
        for (int e = 1; e <= kExams; ++e) {
            const auto [share, chance] = expectedExam(learner, {static_cast<std::uint64_t>(e)});
            score += share;
            pass += chance;
        }
        total.score += 100 * score / kExams / kLearners;
        total.passChance += 100 * pass / kExams / kLearners;
        total.answers += static_cast<double>(answers) / kLearners;
        total.met += static_cast<double>(learner.met()) / kLearners;
    }
    return total;
}

} // namespace

int main() {
    std::printf("%zu cards, %d answers a day at most, exam on day %d, %d learners x %d exams\n",
                Deck(catalog()).cards().size(), kAnswersPerDay, kDaysToExam, kLearners, kExams);
    std::printf("%-28s %8s %8s %8s %8s\n", "practice", "score %", "pass %", "answers", "met");
    const struct {
        const char* name;
        int newPerDay;
        bool examDate;
    } rows[] = {
        {"5 new cards a day", kDefaultNewPerDay, false},
        {"20 new cards a day", 20, false},
        {"exam date in 14 days", kDefaultNewPerDay, true},
    };
    for (const auto& row : rows) {
        if (const auto outcome = practise(row.newPerDay, row.examDate)) {
            std::printf("%-28s %8.1f %8.1f %8.0f %8.1f\n", row.name, outcome->score,
                        outcome->passChance, outcome->answers, outcome->met);
        } else {
            std::printf("%-28s %8s\n", row.name, "(no exam date in this scheduler)");
        }
    }
}
