/*
 * Works out a daily pace of new cards for a dated exam, and turns day numbers into dates and Czech
 * sentences and back. Each date passes through the chrono calendar as a count of days since 1970.
 * The empty plan that planToExam gives for a past exam is what examPlanText reads as "the exam
 * was".
 */
#include "learn/exam_plan.h"

#include "learn/percent.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace lumitrak::learn {
namespace {

using namespace std::chrono;

constexpr int kLastYear = 9999;

// The Czech form of a count: one, two to four, five and more (and none).
std::string counted(int n, const char* one, const char* few, const char* many) {
    // None falls through to the last form with five and more, so 0 gives "0 dní".
    const char* word = n == 1 ? one : (n >= 2 && n <= 4 ? few : many);
    return std::to_string(n) + " " + word;
}

year_month_day dateOf(int day) {
    return year_month_day{sys_days{days{day}}};
}

std::string czechDate(int day) {
    const year_month_day date = dateOf(day);
    return std::to_string(static_cast<unsigned>(date.day())) + ". " +
           std::to_string(static_cast<unsigned>(date.month())) + ". " +
           std::to_string(static_cast<int>(date.year()));
}

} // namespace

std::optional<ExamPlan> planToExam(int daysLeft, int newCards, int ownNewPerDay,
                                   double ownRetention, int firstReviewDays) {
    if (daysLeft < 0) {
        return std::nullopt;
    }
    ExamPlan plan;
    plan.daysLeft = daysLeft;
    // A card first met on the last day of the plan is due for its first review a day before
    // the day before the exam, a day to spare for an aspect asked for another card then;
    // closer to the exam every new card left is given at once.
    const int days = std::max(1, daysLeft - std::max(firstReviewDays, 1) - 1);
    // Rounded up, so that no card is left over: 12 days left and a first review after 2 leave 9
    // days, and 140 new cards make (140 + 8) / 9 = 16 a day. A larger daily number of the
    // learner's own wins.
    plan.newPerDay = std::max(ownNewPerDay, (std::max(newCards, 0) + days - 1) / days);
    // runUp reads daysLeft, which must be set by now. A retention of the learner's own above 0.95
    // stays as it is.
    plan.retention = plan.runUp() ? std::max(ownRetention, kExamRunUpRetention) : ownRetention;
    return plan;
}

std::optional<int> parseExamDate(std::string_view text) {
    // The fixed length makes the offsets read below lie within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto number = [text](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + length, value);
        // from_chars takes a minus sign for an int, so "-1" would pass as a month without the
        // check on the first character; the check on end turns down "1x".
        if (error != std::errc() || end != first + length || *first == '-' || *first == '+') {
            return std::nullopt;
        }
        return value;
    };
    const auto y = number(0, 4);
    const auto m = number(5, 2);
    const auto d = number(8, 2);
    if (!y || !m || !d || *y < 1970 || *y > kLastYear) {
        return std::nullopt;
    }
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)},
                              day{static_cast<unsigned>(*d)}};
    // Turns down days such as 30 February before the conversion to sys_days, which needs a real
    // date.
    if (!date.ok()) {
        return std::nullopt;
    }
    return static_cast<int>(sys_days{date}.time_since_epoch().count());
}

std::string examDateText(int day) {
    const year_month_day date = dateOf(day);
    // Only month and day are padded; years from 1970 to 9999 have four digits already, so
    // parseExamDate reads the text back.
    const auto two = [](unsigned n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(static_cast<int>(date.year())) + "-" +
           two(static_cast<unsigned>(date.month())) + "-" + two(static_cast<unsigned>(date.day()));
}

std::string examPlanText(int examDay, const std::optional<ExamPlan>& plan) {
    if (!plan) {
        return "Zkouška byla " + czechDate(examDay) + ".";
    }
    if (plan->daysLeft == 0) {
        return "Zkouška je dnes, " + czechDate(examDay) + ".";
    }
    // The verb agrees with the count: plural for 2 to 4, singular for 1 and for 5 and more. 0 has
    // returned above.
    const char* left = plan->daysLeft >= 2 && plan->daysLeft <= 4 ? "zbývají" : "zbývá";
    std::string text = "Zkouška je " + czechDate(examDay) + ", do zkoušky " + left + " " +
                       counted(plan->daysLeft, "den", "dny", "dní") + ": " +
                       counted(plan->newPerDay, "nová karta", "nové karty", "nových karet") +
                       " denně.";
    if (plan->runUp()) {
        text += " Poslední dny před zkouškou se opakuje častěji (cílová úspěšnost " +
                std::to_string(settingPercent(plan->retention)) + " %).";
    }
    return text;
}

} // namespace lumitrak::learn
