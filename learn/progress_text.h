// The learner's progress in words, as every front end shows it: how many cards are due, how
// surely each aspect is known, the plan to the exam day, what was taken for what most often and the
// cards forgotten again and again, with the headings and the desired retention's label.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lumitrak::learn {

// The confusions listed: the few to work on first.
inline constexpr std::size_t kProgressConfusions = 5;

struct ProgressTile {
    std::string label;   // "1. Volno: známo na 73 %", read aloud and as its tooltip
    std::string percent; // "73 %", shown on the tile
};

struct ProgressText {
    std::string title; // "Váš pokrok"
    std::string due; // "K opakování nyní: 3. Nových karet dnes ještě: 5. Odpovědí celkem: 120."
    std::string retention;     // the desired retention's label
    std::string retentionHelp; // and what it does
    int retentionPercent = 0;  // the deck's, and its limits, in whole percent
    int fewestRetentionPercent = 0;
    int mostRetentionPercent = 0;
    std::string newPerDay;     // the new cards a day's label
    std::string newPerDayHelp; // and what it does
    int newPerDayValue = 0;    // the learner's setting, and its largest
    int mostNewPerDay = 0;
    std::string examDate;            // the exam date's label
    std::string examDateHelp;        // and what it does
    std::string examDateValue;       // "2026-01-15", empty when none is set
    std::string examPlan;            // the plan to it in words, empty when none is set
    std::string tilesLabel;          // what the tiles together show
    std::vector<ProgressTile> tiles; // one per aspect, in the catalogue's order
    std::string confusionsHeading;
    std::vector<std::string> confusions; // "„Volno“ zaměněno za „Stůj“: 2×", the most first
    std::string leechesHeading;
    std::vector<std::string> leeches; // "Volno (název)"
    std::string none;                 // for a list with nothing in it
};

ProgressText progressText(const Catalog& catalog, const Deck& deck, Seconds now);

} // namespace lumitrak::learn
