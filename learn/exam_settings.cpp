/*
 * Reads and writes the settings of an exam, as single numbers and as one address. Every number
 * goes through the same strict digit reader with its own limits, and parseExamAddress cuts the
 * address up from the front with take, handing each value to the parser of that setting. One bad
 * part makes the whole address none.
 */
#include "learn/exam_settings.h"

#include <charconv>

namespace lumitrak::learn {
namespace {

constexpr std::string_view kExam = "zkouska=";
constexpr std::string_view kQuestions = "&otazek=";
constexpr std::string_view kPass = "&prah=";

// Digits alone: no sign, no space, nothing after.
std::optional<std::uint64_t> whole(std::string_view text, std::uint64_t first, std::uint64_t last) {
    // Emptiness is tested first because front() needs a character.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The error covers numbers too large for 64 bits, and stop short of end means something
    // follows the digits, as in "42x".
    if (error != std::errc() || stop != end || value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> wholeInt(std::string_view text, int first, int last) {
    // The limits must not be negative, or the casts would turn them into huge numbers. The cast
    // back is exact, as the value is at most LAST.
    const auto value =
        whole(text, static_cast<std::uint64_t>(first), static_cast<std::uint64_t>(last));
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Takes "PREFIXvalue" off the front of TEXT, the value running to the next '&'.
std::optional<std::string_view> take(std::string_view& text, std::string_view prefix) {
    // TEXT is left untouched here, so the caller can go on to try the next prefix.
    if (!text.starts_with(prefix)) {
        return std::nullopt;
    }
    text.remove_prefix(prefix.size());
    // With no '&' left, find gives npos and the value runs to the end. The '&' itself stays in
    // TEXT, since the next prefix begins with it.
    const std::string_view value = text.substr(0, text.find('&'));
    text.remove_prefix(value.size());
    return value;
}

} // namespace

int pointsToPass(const ExamSettings& settings) {
    // Adding 99 rounds the division up: 33 questions at 80 % are 2640, and 2739 / 100 gives 27
    // points, not 26.
    return (settings.questions * settings.passPercent + 99) / 100;
}

std::optional<std::uint64_t> parseExamSeed(std::string_view text) {
    return whole(text, kSmallestSeed, kLargestSeed);
}

std::optional<int> parseExamQuestions(std::string_view text) {
    return wholeInt(text, kFewestExamQuestions, kMostExamQuestions);
}

std::optional<int> parsePassPercent(std::string_view text) {
    return wholeInt(text, kLowestPassPercent, kHighestPassPercent);
}

std::string examAddress(const ExamSettings& settings) {
    std::string address = std::string(kExam) + std::to_string(settings.seed);
    if (settings.questions != kDefaultExamQuestions) {
        address += std::string(kQuestions) + std::to_string(settings.questions);
    }
    if (settings.passPercent != kDefaultPassPercent) {
        address += std::string(kPass) + std::to_string(settings.passPercent);
    }
    return address;
}

std::optional<ExamSettings> parseExamAddress(std::string_view address) {
    ExamSettings settings;
    const auto seedText = take(address, kExam);
    const auto seed = seedText ? parseExamSeed(*seedText) : std::nullopt;
    if (!seed) {
        return std::nullopt;
    }
    settings.seed = *seed;
    // An absent part keeps its default. The order is fixed as examAddress writes it: in
    // "&prah=70&otazek=10" the second part is left over and the address is refused below.
    if (const auto questions = take(address, kQuestions)) {
        const auto count = parseExamQuestions(*questions);
        if (!count) {
            return std::nullopt;
        }
        settings.questions = *count;
    }
    if (const auto pass = take(address, kPass)) {
        const auto mark = parsePassPercent(*pass);
        if (!mark) {
            return std::nullopt;
        }
        settings.passPercent = *mark;
    }
    if (!address.empty()) {
        return std::nullopt;
    }
    return settings;
}

} // namespace lumitrak::learn
