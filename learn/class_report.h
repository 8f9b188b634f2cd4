// A class's exam results read together: the exam result sheets that learners saved as CSV
// (Exam::resultCsv), each learner's score, the share of right answers for each kind of
// question and each aspect, and what the class took for what most often. A file that is no
// such sheet is named with the reason and left out; the others are still read. Everything
// is computed here; the front ends only show it.
#pragma once

#include "learn/catalog.h"
#include "learn/percent.h"
#include "learn/question.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumitrak::learn {

// One file as given: its name as the user sees it and its bytes.
struct ResultFile {
    std::string name;
    std::string text;
};

struct LearnerScore {
    std::string learner; // the file's name without its folder and ".csv"
    int right = 0;
    int questions = 0;
};

struct KindShare {
    Kind kind;
    Share share;
};

struct AspectShare {
    std::size_t aspect; // in the catalogue
    Share share;
};

// A wrong answer as the sheets write it: the right answer's text and the one given instead.
struct ClassConfusion {
    Kind kind;
    std::string answer;
    std::string takenFor;
    int times = 0;
};

struct RefusedFile {
    std::string name;
    std::string reason; // a clause: "nezačíná hlavičkou výsledků zkoušky (…)"
};

struct ClassReport {
    std::vector<LearnerScore> learners;     // in the order given
    std::vector<KindShare> kinds;           // the kinds asked, in their order
    std::vector<AspectShare> aspects;       // the aspects asked, in table order
    int untraced = 0;                       // answers that fit more than one aspect's question
    std::vector<ClassConfusion> confusions; // the most frequent first, at most kMostConfusions
    std::vector<RefusedFile> refused;       // in the order given
};

inline constexpr std::size_t kMostConfusions = 10;
// A result sheet is a few kilobytes; anything much larger is no sheet.
inline constexpr std::size_t kLargestResultFile = 1 << 20;

ClassReport classReport(const Catalog& catalog, const std::vector<ResultFile>& files);

// The learner's name a file gives: "trida/novak.csv" -> "novak".
std::string learnerName(const std::string& fileName);

} // namespace lumitrak::learn
