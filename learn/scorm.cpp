/*
 * Carries an exam between a teacher's form, a package's settings block and a platform's record.
 * Both the form's texts and the settings block read back pass through scormPackageFromForm, so one
 * set of limits holds for the two. learnerExam then turns a package into the settings of one
 * learner's exam, and the remaining functions read the running Exam without changing it.
 * suspendData and readSuspendData are a pair: the reader walks the exam's questions to know how
 * many characters each answer takes, so it needs an exam with the same seed and length as the one
 * written.
 */
#include "learn/scorm.h"

#include "learn/percent.h"
#include "signal/lamps.h"
#include "signal/signal_outputs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace lumitrak::learn {
namespace {

using json = nlohmann::json;

// Opens every record and is compared by readSuspendData. It has to change whenever the layout of
// the answers does, or an old record would be read as different answers.
constexpr std::string_view kSuspendVersion = "1";
// Six bits a character, as base64url writes them: a panel's eight main lamps at two bits each
// take three.
constexpr std::string_view kSixBits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kLampCharacters = 3;
// The position of a look here is its two-bit code in the record, so reordering the array changes
// what stored records mean.
constexpr std::array<LampCode, 4> kLooks = {LampDark, LampSteady, LampFast, LampSlow};

std::size_t lookBits(LampCode look) {
    return static_cast<std::size_t>(std::find(kLooks.begin(), kLooks.end(), look) - kLooks.begin());
}

// Lamp i takes bits 2i and 2i+1, and character c takes the six bits from 6c, lowest first: lamps 0
// to 2 fall in the first character, 3 to 5 in the second, 6 and 7 in the third. A dark panel is
// "AAA"; with only lamp 0 steady, bits is 1 and the text "BAA".
std::string lampCharacters(const SignalOutputs& formed) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < formed.main.size(); ++i) {
        bits |= static_cast<std::uint32_t>(lookBits(formed.main[i])) << (2 * i);
    }
    std::string out;
    for (std::size_t c = 0; c < kLampCharacters; ++c) {
        out += kSixBits[(bits >> (6 * c)) & 63U];
    }
    return out;
}

// The inverse of lampCharacters. The text must hold at least kLampCharacters characters, which
// readSuspendData checks before the call.
std::optional<SignalOutputs> lampsOfCharacters(std::string_view text) {
    std::uint32_t bits = 0;
    for (std::size_t c = 0; c < kLampCharacters; ++c) {
        const std::size_t value = kSixBits.find(text[c]);
        if (value == std::string_view::npos) {
            return std::nullopt;
        }
        bits |= static_cast<std::uint32_t>(value) << (6 * c);
    }
    SignalOutputs formed;
    // Eight lamps fill 16 of the 18 bits, so the last character can be at most 'P' (15). A 'Q'
    // (16) there sets bit 16, which belongs to no lamp, and the text is refused.
    if ((bits >> (2 * formed.main.size())) != 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < formed.main.size(); ++i) {
        formed.main[i] = kLooks[(bits >> (2 * i)) & 3U];
    }
    return formed;
}

char optionLetter(std::size_t option) {
    return static_cast<char>('a' + option);
}

// Letters and digits as they are, anything else as '_': an identifier the platform takes.
std::string identifierPart(std::string_view text) {
    // Works byte by byte, so a letter of two UTF-8 bytes such as "č" becomes two underscores.
    std::string out;
    for (char c : text) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += plain ? c : '_';
    }
    return out;
}

// The splitmix64 finaliser: every bit of the input moves every bit of the output.
std::uint64_t mixed(std::uint64_t value) {
    // Without this addition zero would stay zero through the shifts and multiplications below. The
    // arithmetic is unsigned, so overflow wraps the same way everywhere.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// VALUE in decimal, with leading zeros to WIDTH digits; no printf, which would weigh on the
// page's module.
std::string padded(long long value, std::size_t width) {
    // The width is a minimum and nothing is cut: 7 at width 3 gives "007", 1000 gives "1000".
    std::string digits = std::to_string(value);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

// Counts the bytes that don't continue a UTF-8 character (those not of the form 10xxxxxx): "Stůj"
// is five bytes and four characters. The title's limit is thus in characters, as the refusal tells
// the teacher.
std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool titleTaken(std::string_view title) {
    return !title.empty() && characterCount(title) <= kScormTitleMax &&
           title.find_first_of("\r\n\t") == std::string_view::npos &&
           title.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace

std::optional<ScormPackage> scormPackageFromForm(std::string_view title, std::string_view seed,
                                                 std::string_view questions,
                                                 std::string_view passPercent, bool seedPerLearner,
                                                 std::string* why) {
    // Returns the empty result itself, so each check can report and leave in one statement. The
    // checks run one after another and only the first failure is told; on success *why is left as
    // it was.
    auto refuse = [why](std::string sentence) {
        if (why != nullptr) {
            *why = std::move(sentence);
        }
        return std::nullopt;
    };
    ScormPackage package;
    package.title = std::string(title);
    if (!titleTaken(package.title)) {
        return refuse("Název zkoušky musí mít 1 až " + std::to_string(kScormTitleMax) +
                      " znaků na jednom řádku.");
    }
    const auto count = parseExamQuestions(questions);
    if (!count) {
        return refuse("Počet otázek musí být celé číslo od " +
                      std::to_string(kFewestExamQuestions) + " do " +
                      std::to_string(kMostExamQuestions) + ".");
    }
    const auto pass = parsePassPercent(passPercent);
    if (!pass) {
        return refuse("Práh ke složení musí být celé číslo od " +
                      std::to_string(kLowestPassPercent) + " do " +
                      std::to_string(kHighestPassPercent) + " %.");
    }
    const auto number = parseExamSeed(seed);
    if (!number) {
        return refuse("Číslo zkoušky musí být kladné celé číslo.");
    }
    package.exam = {.seed = *number, .questions = *count, .passPercent = *pass};
    package.seedPerLearner = seedPerLearner;
    return package;
}

std::string scormPackageJson(const ScormPackage& package) {
    std::string out;
    {
        // The inner scope ends view's life before out is read below.
        JsonObject view(out);
        view.member("title", package.title);
        // Numbers go out as texts because parseScormPackage hands them to the same parsers as the
        // form's fields.
        view.member("seed", std::to_string(package.exam.seed));
        view.member("questions", std::to_string(package.exam.questions));
        view.member("passPercent", std::to_string(package.exam.passPercent));
        view.member("seedPerLearner", package.seedPerLearner ? "1" : "0");
    }
    // Inside a <script> element nothing may read as a tag.
    std::string safe;
    for (char c : out) {
        safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    }
    return safe;
}

std::optional<ScormPackage> parseScormPackage(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value, which is no object and
    // so falls to the check below.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    // Every value a string, read as the form's are.
    auto textOf = [&root](const char* key) -> std::string_view {
        // The view returned points into root's own string, so it holds only while root lives. A
        // missing key or a value of another type reads as empty text.
        const auto found = root.find(key);
        return found != root.end() && found->is_string() ? *found->get_ptr<const json::string_t*>()
                                                         : std::string_view();
    };
    const std::string_view perLearner = textOf("seedPerLearner");
    if (perLearner != "1" && perLearner != "0") {
        return std::nullopt;
    }
    return scormPackageFromForm(textOf("title"), textOf("seed"), textOf("questions"),
                                textOf("passPercent"), perLearner == "1", nullptr);
}

std::string scormPackageFileName(const ScormPackage& package) {
    return std::string("zkouska-scorm-") + (package.seedPerLearner ? "zaci-" : "") +
           std::to_string(package.exam.seed) + ".zip";
}

// Unlike the file name, this carries the question count and the pass mark too: two packages that
// differ only in those share a zip name but not an identifier. The title is in neither.
std::string scormPackageIdentifier(const ScormPackage& package) {
    return "lumitrak-zkouska-" + std::string(package.seedPerLearner ? "zaci-" : "") +
           std::to_string(package.exam.seed) + "-" + std::to_string(package.exam.questions) + "-" +
           std::to_string(package.exam.passPercent);
}

void writeScormPackage(JsonObject& view, const ScormPackage& package) {
    view.member("fileName", scormPackageFileName(package));
    view.member("launch", kScormLaunchFile);
    view.member("manifestFile", kScormManifestFile);
    view.member("identifier", scormPackageIdentifier(package));
    view.member("title", package.title);
    view.member("masteryScore", package.exam.passPercent);
    // The settings are JSON text held as one string member, which parseScormPackage can read again
    // once it is taken out.
    view.member("settings", scormPackageJson(package));
}

std::uint64_t learnerSeed(std::uint64_t packageSeed, std::string_view learnerId) {
    // FNV-1a over the id's bytes, then mixed with the package's seed.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : learnerId) {
        // The cast matters for bytes above 127: where char is signed they would be sign-extended,
        // and the same id would give another seed.
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    const std::uint64_t drawn = mixed(hash ^ mixed(packageSeed));
    // The remainder runs from 0 to the width of the range, and the + 1 lets the largest seed be
    // drawn too. Any change to this calculation gives learners other exams, and their saved
    // records would no longer match by seed.
    return kSmallestSeed + drawn % (kLargestDrawnSeed - kSmallestSeed + 1);
}

ExamSettings learnerExam(const ScormPackage& package, std::string_view learnerId) {
    ExamSettings settings = package.exam;
    // Only the seed differs between learners; the question count and the pass mark stay the
    // package's. An empty id is hashed like any other, so learners without one share an exam.
    if (package.seedPerLearner) {
        settings.seed = learnerSeed(package.exam.seed, learnerId);
    }
    return settings;
}

std::string suspendData(const Exam& exam) {
    std::string data = std::string(kSuspendVersion) + ":" + std::to_string(exam.settings().seed) +
                       ":" + std::to_string(exam.questions().size()) + ":";
    // Answers follow one another without separators: option b, a dark panel, then option a make
    // "bAAAa".
    for (const Response& response : exam.responses()) {
        if (response.option) {
            data += optionLetter(*response.option);
        } else {
            data += lampCharacters(response.formed.value_or(SignalOutputs{}));
        }
    }
    return data;
}

std::optional<std::vector<Response>> readSuspendData(std::string_view data, const Exam& exam) {
    // Must be built exactly as suspendData builds it. The closing colon keeps a length of 5 from
    // matching a record of 50 questions.
    const std::string header = std::string(kSuspendVersion) + ":" +
                               std::to_string(exam.settings().seed) + ":" +
                               std::to_string(exam.questions().size()) + ":";
    if (data.size() > kScormSuspendDataMax || !data.starts_with(header)) {
        return std::nullopt;
    }
    data.remove_prefix(header.size());
    std::vector<Response> responses;
    for (const Question& question : exam.questions()) {
        // Running out between two questions is normal: the learner had answered only so many, and
        // the result is that much shorter. Running out within a panel's three characters is
        // refused below.
        if (data.empty()) {
            break;
        }
        Response response;
        if (question.hasOptions()) {
            const char letter = data.front();
            // With three options the first letter refused is 'd'.
            if (letter < 'a' || letter >= optionLetter(kOptionCount)) {
                return std::nullopt;
            }
            response.option = static_cast<std::size_t>(letter - 'a');
            data.remove_prefix(1);
        } else {
            if (data.size() < kLampCharacters) {
                return std::nullopt;
            }
            response.formed = lampsOfCharacters(data.substr(0, kLampCharacters));
            if (!response.formed) {
                return std::nullopt;
            }
            data.remove_prefix(kLampCharacters);
        }
        responses.push_back(response);
    }
    // Characters left after the last question mean the record doesn't fit this exam, so none of it
    // is used.
    if (!data.empty()) {
        return std::nullopt;
    }
    return responses;
}

std::string lessonLocation(const Exam& exam) {
    return std::to_string(exam.position() + 1);
}

ScormInteraction scormInteraction(const Catalog& catalog, const Exam& exam, std::size_t index) {
    const Question& question = exam.questions().at(index);
    const Response& response = exam.responses().at(index);
    ScormInteraction interaction;
    // The index counts from 0 and the number shown from 1: index 6 gives "q007".
    interaction.id = "q" + padded(static_cast<long long>(index) + 1, 3) + "-" +
                     kindWord(question.kind) + "-" + identifierPart(catalog[question.aspect].id);
    if (question.hasOptions()) {
        interaction.type = "choice";
        interaction.studentResponse =
            response.option ? std::string(1, optionLetter(*response.option)) : std::string();
        interaction.pattern = std::string(1, optionLetter(question.answer));
    } else {
        interaction.type = "fill-in";
        interaction.studentResponse = lampsField(response.formed.value_or(SignalOutputs{}));
        interaction.pattern = lampsField(catalog[question.aspect].outputs);
    }
    interaction.result = exam.verdicts().at(index).right ? "correct" : "wrong";
    return interaction;
}

std::string scormTimespan(double seconds) {
    // Rounding to whole hundredths comes before the split, so that 59.999 s becomes 0000:01:00.00
    // and never shows 60 seconds. Infinite and NaN times count as 0.
    const long long hundredths =
        std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 100) : 0;
    const long long hours = std::min(hundredths / 360000, 9999LL);
    // For 3725.5 s there are 372550 hundredths: 1 hour, 62 minutes of which 2 remain, 3725 seconds
    // of which 5 remain, and 50 hundredths, giving "0001:02:05.50". Hours stop at 9999 to keep
    // their four digits.
    return padded(hours, 4) + ":" + padded(hundredths / 6000 % 60, 2) + ":" +
           padded(hundredths / 100 % 60, 2) + "." + padded(hundredths % 100, 2);
}

std::string scormTime(int secondsOfDay) {
    // The remainder of a negative number is negative or zero in C++, so a day is added and the
    // remainder taken again: -1 becomes 86399, or "23:59:59".
    const int within = ((secondsOfDay % 86400) + 86400) % 86400;
    return padded(within / 3600, 2) + ":" + padded(within / 60 % 60, 2) + ":" +
           padded(within % 60, 2);
}

const char* scormLessonStatus(const Exam& exam) {
    if (!exam.finished()) {
        return "incomplete";
    }
    return exam.passed() ? "passed" : "failed";
}

int scormScore(const Exam& exam) {
    return percent(exam.share());
}

std::string learnerLine(std::string_view name) {
    return name.empty() ? std::string() : "Žák: " + std::string(name);
}

} // namespace lumitrak::learn
