// The run-up to a dated exam: how many new cards a day see every card met and reviewed once
// before the exam day, the retention raised for its last days, the exam's date as files and
// the page write it, and the plan in words. Days are whole UTC days since 1970, as the deck
// counts them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumitrak::learn {

// The last days before the exam (the exam day among them) review at a higher retention, so
// that what is reviewed then is still recalled on the day.
inline constexpr int kExamRunUpDays = 3;
inline constexpr double kExamRunUpRetention = 0.95;

struct ExamPlan {
    int daysLeft = 0;  // from today to the exam day; 0 on the day itself
    int newPerDay = 0; // new cards today and each day after, on the plan
    double retention = 0;
    bool runUp() const { return daysLeft < kExamRunUpDays; }
};

// The plan for DAYS_LEFT days, with NEW_CARDS cards still new at the start of today, the
// learner's own new cards a day (the plan never gives fewer) and retention, and the days a
// card first answered right waits for its first review. None once the exam day has passed.
std::optional<ExamPlan> planToExam(int daysLeft, int newCards, int ownNewPerDay,
                                   double ownRetention, int firstReviewDays);

// "2026-01-15" and back; none for text that is no date of the Gregorian calendar from 1970
// to 9999.
std::optional<int> parseExamDate(std::string_view text);
std::string examDateText(int day);

// "Zkouška je 15. 1. 2026, do zkoušky zbývá 12 dní: 16 nových karet denně." and in the last
// days what the raised retention does; on the day itself and after it, that it is or was.
std::string examPlanText(int examDay, const std::optional<ExamPlan>& plan);

} // namespace lumitrak::learn
