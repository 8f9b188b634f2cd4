// A worksheet for the class: a sheet of main signals to name, drawn as the chart draws them
// with a line beside each, a sheet of names with an empty signal beside each to colour in,
// and a sheet of signals in sequence: the next main signal drawn and the speed after the one
// before it, whose aspect is to be named; its key last. The aspects on each sheet are drawn from a
// seed by the exam's generator, so that one seed gives the same worksheet every time and
// everywhere.
#pragma once

#include "learn/catalog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumitrak::learn {

inline constexpr std::size_t kWorksheetItems = 12;        // on each of the first two sheets
inline constexpr std::size_t kWorksheetSequenceItems = 8; // on the sheet of signals in sequence

// The sheet of signals in sequence in words: its task, and what an item says before the
// next signal's lamps and before the own speed of the signal asked about.
inline constexpr const char* kSequenceSheetTask =
    "Nakreslené je vždy příští hlavní návěstidlo. Napište název návěsti, kterou ukazuje hlavní "
    "návěstidlo před ním, je-li za ním dovolena uvedená rychlost.";
inline constexpr const char* kSequenceItemNext = "příští návěstidlo: ";
inline constexpr const char* kSequenceItemOwn = "dovolena ";

// One item of the sheet of signals in sequence, a forward sequence question without its
// options: the next signal shows NEXT, the signal before it has its own speed OWN_SPEED (an
// item of c3), and so shows ANSWER, the one aspect the rule of the chain gives.
struct SequenceItem {
    std::size_t next;
    int ownSpeed;
    std::size_t answer;
    friend bool operator==(const SequenceItem&, const SequenceItem&) = default;
};

struct Worksheet {
    std::uint64_t seed = 1;
    std::vector<std::size_t> toName; // aspects whose signal is shown, to be named
    // Aspects whose name is given, to be coloured in; each name is one aspect's alone, so
    // that the colouring has one right answer.
    std::vector<std::size_t> toColour;
    std::vector<SequenceItem> inSequence;
};

Worksheet makeWorksheet(const Catalog& catalog, std::uint64_t seed);

// The worksheet as text: both sheets, the signals read as their lamps, then the key.
std::string worksheetMarkdown(const Catalog& catalog, const Worksheet& sheet);

} // namespace lumitrak::learn
