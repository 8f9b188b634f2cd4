// An exam as a SCORM 1.2 package that a learning platform runs and grades: what the teacher
// sets for it, the package's manifest, the exam each learner gets, and what the page writes into
// the platform's record (cmi) as it goes: each answer as an interaction, where the learner is and
// the answers so far (to resume a closed window), and at the end the score and the status.
#pragma once

#include "learn/catalog.h"
#include "learn/exam.h"
#include "learn/exam_settings.h"
#include "learn/question.h"
#include "signal/json_writer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumitrak::learn {

// The page in the package, which the manifest launches, and the package's own file.
inline constexpr const char* kScormLaunchFile = "index.html";
inline constexpr const char* kScormManifestFile = "imsmanifest.xml";
// What SCORM 1.2 keeps of cmi.suspend_data, and so what the answers so far must fit in.
inline constexpr std::size_t kScormSuspendDataMax = 4096;
// A title the platform's course page shows whole.
inline constexpr std::size_t kScormTitleMax = 200;

struct ScormPackage {
    std::string title = "Zkouška z rychlostní návěstní soustavy";
    // With seedPerLearner, exam.seed is mixed with each learner's id on the platform: by
    // default, so that neighbours in a classroom are asked different questions.
    ExamSettings exam;
    bool seedPerLearner = true;
    friend bool operator==(const ScormPackage&, const ScormPackage&) = default;
};

// The package as the teacher typed it (title, the counts and the seed as texts); none when a
// value is out of its limits, with the reason in one Czech sentence in *why.
std::optional<ScormPackage> scormPackageFromForm(std::string_view title, std::string_view seed,
                                                 std::string_view questions,
                                                 std::string_view passPercent, bool seedPerLearner,
                                                 std::string* why);

// The package's settings as its page carries them, JSON safe inside a <script> element, and
// read back; none for a text that is no package's.
std::string scormPackageJson(const ScormPackage& package);
std::optional<ScormPackage> parseScormPackage(std::string_view text);

// The zip's name for the package: "zkouska-scorm-42.zip", or "zkouska-scorm-zaci-42.zip" when
// each learner gets an exam of his own.
std::string scormPackageFileName(const ScormPackage& package);

// The package's identifier in its manifest: its settings, "lumitrak-zkouska-zaci-42-50-80".
std::string scormPackageIdentifier(const ScormPackage& package);

// What makes the package's zip, as the page and the site's build write it (scorm_package.js
// writes the manifest of these): "fileName":"zkouska-scorm-42.zip","launch":"index.html",
// "manifestFile":"imsmanifest.xml","identifier":"lumitrak-zkouska-...","title":"...",
// "masteryScore":80 (the pass mark),"settings":"{...}" (the block the launch page carries).
void writeScormPackage(JsonObject& view, const ScormPackage& package);

// A seed of the short kind drawn for a learner (kSmallestSeed..kLargestDrawnSeed), from the
// package's seed and the platform's id of the learner: the same learner always gets the same
// exam from the same package, two learners almost always different ones.
std::uint64_t learnerSeed(std::uint64_t packageSeed, std::string_view learnerId);

// The exam LEARNERID takes from PACKAGE.
ExamSettings learnerExam(const ScormPackage& package, std::string_view learnerId);

// The answers so far of EXAM, compact: the exam's seed and length, then one character per
// question answered with an option and three per question answered on the panel; 500 questions
// take at most some 800 characters.
std::string suspendData(const Exam& exam);
// The answers DATA records for EXAM (a fresh exam of the same settings); none when DATA is of
// another exam or is no such record.
std::optional<std::vector<Response>> readSuspendData(std::string_view data, const Exam& exam);

// cmi.core.lesson_location: the open question's number, "7"; past the last, the count + 1.
std::string lessonLocation(const Exam& exam);

// One answered question as the platform's report shows it (cmi.interactions.n).
struct ScormInteraction {
    std::string id;              // "q007-name-c4_c5_2_0": number, kind, aspect
    std::string type;            // "choice", or "fill-in" for a question answered on the panel
    std::string studentResponse; // the option's letter "a".."c", or the lamps in the paper form
    std::string pattern;         // the right one, written the same way
    std::string result;          // "correct" or "wrong"
};
// The interaction of question INDEX, which must have been answered.
ScormInteraction scormInteraction(const Catalog& catalog, const Exam& exam, std::size_t index);

// CMITimespan, "HHHH:MM:SS.SS", of SECONDS (negative counts as 0).
std::string scormTimespan(double seconds);
// CMITime, "HH:MM:SS", of SECONDSOFDAY (kept within a day).
std::string scormTime(int secondsOfDay);

// cmi.core.lesson_status: "incomplete" until the exam's end, then "passed" or "failed".
const char* scormLessonStatus(const Exam& exam);
// cmi.core.score.raw, within min 0 and max 100: the share right as the sheet's percentage.
int scormScore(const Exam& exam);

// The one sentence the learner is told when the platform cannot keep the exam, or is not there.
inline constexpr const char* kScormNoPlatform =
    "Výukový systém zkoušku nezaznamenává: pokračujte a výsledek na konci vytiskněte nebo "
    "uložte jako CSV.";
inline constexpr const char* kScormPlatformFault =
    "Výukový systém odpovědi nepřijal: pokračujte, odpovědi zůstávají zde a výsledek na konci "
    "vytiskněte nebo uložte jako CSV.";

// The learner named on the result sheet: "Žák: Novák, Jan"; empty for no name.
std::string learnerLine(std::string_view name);

} // namespace lumitrak::learn
