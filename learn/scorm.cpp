#include "learn/scorm.h"

#include "learn/percent.h"
#include "signal/lamps.h"
#include "signal/signal_outputs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace lumitrak::learn {
namespace {

using json = nlohmann::json;

constexpr std::string_view kSuspendVersion = "1";
// Six bits a character, as base64url writes them: a panel's eight main lamps at two bits each
// take three.
constexpr std::string_view kSixBits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kLampCharacters = 3;
constexpr std::array<LampCode, 4> kLooks = {LampDark, LampSteady, LampFast, LampSlow};

std::size_t lookBits(LampCode look) {
    return static_cast<std::size_t>(std::find(kLooks.begin(), kLooks.end(), look) - kLooks.begin());
}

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

std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Letters and digits as they are, anything else as '_': an identifier the platform takes.
std::string identifierPart(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += plain ? c : '_';
    }
    return out;
}

// The splitmix64 finaliser: every bit of the input moves every bit of the output.
std::uint64_t mixed(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool titleTaken(std::string_view title) {
    return !title.empty() && characterCount(title) <= kScormTitleMax &&
           title.find_first_of("\r\n\t") == std::string_view::npos &&
           title.find_first_not_of(' ') != std::string_view::npos;
}

bool settingsWithinLimits(const ExamSettings& exam) {
    return exam.seed >= kSmallestSeed && exam.questions >= kFewestExamQuestions &&
           exam.questions <= kMostExamQuestions && exam.passPercent >= kLowestPassPercent &&
           exam.passPercent <= kHighestPassPercent;
}

} // namespace

std::optional<ScormPackage> scormPackageFromForm(std::string_view title, std::string_view seed,
                                                 std::string_view questions,
                                                 std::string_view passPercent,
                                                 bool seedPerLearner, std::string* why) {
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
        return refuse("Počet otázek musí být celé číslo od " + std::to_string(kFewestExamQuestions) +
                      " do " + std::to_string(kMostExamQuestions) + ".");
    }
    const auto pass = parsePassPercent(passPercent);
    if (!pass) {
        return refuse("Práh ke složení musí být celé číslo od " + std::to_string(kLowestPassPercent) +
                      " do " + std::to_string(kHighestPassPercent) + " %.");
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
        JsonObject view(out);
        view.member("title", package.title);
        view.member("seed", std::to_string(package.exam.seed));
        view.member("questions", package.exam.questions);
        view.member("passPercent", package.exam.passPercent);
        view.member("seedPerLearner", package.seedPerLearner);
    }
    // Inside a <script> element nothing may read as a tag.
    std::string safe;
    for (char c : out) {
        safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    }
    return safe;
}

std::optional<ScormPackage> parseScormPackage(std::string_view text) {
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        return std::nullopt;
    }
    const auto title = root.find("title");
    const auto seed = root.find("seed");
    const auto questions = root.find("questions");
    const auto pass = root.find("passPercent");
    const auto perLearner = root.find("seedPerLearner");
    if (title == root.end() || !title->is_string() || seed == root.end() || !seed->is_string() ||
        questions == root.end() || !questions->is_number_integer() || pass == root.end() ||
        !pass->is_number_integer() || perLearner == root.end() || !perLearner->is_boolean()) {
        return std::nullopt;
    }
    const auto number = parseExamSeed(seed->get<std::string>());
    ScormPackage package;
    package.title = title->get<std::string>();
    if (!number || !titleTaken(package.title)) {
        return std::nullopt;
    }
    package.exam = {.seed = *number,
                    .questions = static_cast<int>(std::clamp<std::int64_t>(
                        questions->get<std::int64_t>(), 0, kMostExamQuestions + 1)),
                    .passPercent = static_cast<int>(
                        std::clamp<std::int64_t>(pass->get<std::int64_t>(), 0, 101))};
    package.seedPerLearner = perLearner->get<bool>();
    if (!settingsWithinLimits(package.exam)) {
        return std::nullopt;
    }
    return package;
}

std::string scormPackageFileName(const ScormPackage& package) {
    return std::string("zkouska-scorm-") + (package.seedPerLearner ? "zaci-" : "") +
           std::to_string(package.exam.seed) + ".zip";
}

std::string scormManifest(const ScormPackage& package, const std::vector<std::string>& files) {
    const std::string title = xmlEscaped(package.title);
    const std::string id = "lumitrak-zkouska-" + std::string(package.seedPerLearner ? "zaci-" : "") +
                           std::to_string(package.exam.seed) + "-" +
                           std::to_string(package.exam.questions) + "-" +
                           std::to_string(package.exam.passPercent);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<manifest identifier=\"" + id + "\" version=\"1.0\"\n"
        "          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n"
        "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">\n"
        "  <metadata>\n"
        "    <schema>ADL SCORM</schema>\n"
        "    <schemaversion>1.2</schemaversion>\n"
        "  </metadata>\n"
        "  <organizations default=\"organizace\">\n"
        "    <organization identifier=\"organizace\">\n"
        "      <title>" + title + "</title>\n"
        "      <item identifier=\"zkouska\" identifierref=\"stranka\" isvisible=\"true\">\n"
        "        <title>" + title + "</title>\n"
        "        <adlcp:masteryscore>" + std::to_string(package.exam.passPercent) +
        "</adlcp:masteryscore>\n"
        "      </item>\n"
        "    </organization>\n"
        "  </organizations>\n"
        "  <resources>\n"
        "    <resource identifier=\"stranka\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
        std::string(kScormLaunchFile) + "\">\n";
    for (const std::string& file : files) {
        xml += "      <file href=\"" + xmlEscaped(file) + "\"/>\n";
    }
    xml += "    </resource>\n"
           "  </resources>\n"
           "</manifest>\n";
    return xml;
}

void writeScormPackage(JsonObject& view, const ScormPackage& package) {
    view.member("fileName", scormPackageFileName(package));
    view.member("launch", kScormLaunchFile);
    view.member("manifestFile", kScormManifestFile);
    view.member("manifest", scormManifest(package, {kScormLaunchFile}));
    view.member("settings", scormPackageJson(package));
}

std::uint64_t learnerSeed(std::uint64_t packageSeed, std::string_view learnerId) {
    // FNV-1a over the id's bytes, then mixed with the package's seed.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (char c : learnerId) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    }
    const std::uint64_t drawn = mixed(hash ^ mixed(packageSeed));
    return kSmallestSeed + drawn % (kLargestDrawnSeed - kSmallestSeed + 1);
}

ExamSettings learnerExam(const ScormPackage& package, std::string_view learnerId) {
    ExamSettings settings = package.exam;
    if (package.seedPerLearner) {
        settings.seed = learnerSeed(package.exam.seed, learnerId);
    }
    return settings;
}

std::string suspendData(const Exam& exam) {
    std::string data = std::string(kSuspendVersion) + ":" + std::to_string(exam.settings().seed) +
                       ":" + std::to_string(exam.questions().size()) + ":";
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
    const std::string header = std::string(kSuspendVersion) + ":" +
                               std::to_string(exam.settings().seed) + ":" +
                               std::to_string(exam.questions().size()) + ":";
    if (data.size() > kScormSuspendDataMax || !data.starts_with(header)) {
        return std::nullopt;
    }
    data.remove_prefix(header.size());
    std::vector<Response> responses;
    for (const Question& question : exam.questions()) {
        if (data.empty()) {
            break;
        }
        Response response;
        if (question.hasOptions()) {
            const char letter = data.front();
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
    char number[24];
    std::snprintf(number, sizeof number, "%03zu", index + 1);
    ScormInteraction interaction;
    interaction.id = "q" + std::string(number) + "-" + kindWord(question.kind) + "-" +
                     identifierPart(catalog[question.aspect].id);
    if (question.hasOptions()) {
        interaction.type = "choice";
        interaction.studentResponse = response.option ? std::string(1, optionLetter(*response.option))
                                                      : std::string();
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
    const long long hundredths =
        std::isfinite(seconds) && seconds > 0 ? std::llround(seconds * 100) : 0;
    const long long hours = std::min(hundredths / 360000, 9999LL);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld:%02lld:%02lld.%02lld", hours,
                  hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
    return text;
}

std::string scormTime(int secondsOfDay) {
    const int within = ((secondsOfDay % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", within / 3600, within / 60 % 60, within % 60);
    return text;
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
