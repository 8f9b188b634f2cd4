// What shapes an exam, with the limits every front end takes it within, read the one way: from
// the program's command line, the paper exam's, the page's address and the desktop's dialog.
// A seed is any positive whole 64-bit number, so that the page, the desktop and paper give
// the same exam for the same number; one drawn for the learner is short, to be written down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumitrak::learn {

inline constexpr int kDefaultExamQuestions = 50;
inline constexpr int kFewestExamQuestions = 1;
// Enough for any exam a teacher sets or prints.
inline constexpr int kMostExamQuestions = 500;
inline constexpr int kDefaultPassPercent = 80;
inline constexpr int kLowestPassPercent = 1;
inline constexpr int kHighestPassPercent = 100;
inline constexpr std::uint64_t kSmallestSeed = 1;
inline constexpr std::uint64_t kLargestSeed = UINT64_MAX;
inline constexpr std::uint64_t kLargestDrawnSeed = 999999;

struct ExamSettings {
    std::uint64_t seed = 1;
    int questions = kDefaultExamQuestions;
    int passPercent = kDefaultPassPercent;
    friend bool operator==(const ExamSettings&, const ExamSettings&) = default;
};

// The fewest right answers that pass: the pass mark's share of the questions, rounded up.
int pointsToPass(const ExamSettings& settings);

// Each of these reads decimal digits alone, within its limits, or gives none.
std::optional<std::uint64_t> parseExamSeed(std::string_view text);
std::optional<int> parseExamQuestions(std::string_view text);
std::optional<int> parsePassPercent(std::string_view text);

// The page's address of an exam, without its "#": "zkouska=42", then "&otazek=N" and
// "&prah=P" where they are not the defaults.
std::string examAddress(const ExamSettings& settings);
// The exam the address names; none when it is no exam's or a value is out of its limits.
std::optional<ExamSettings> parseExamAddress(std::string_view address);

} // namespace lumitrak::learn
