// A worksheet for the class: a sheet of main signals to name, drawn as the chart draws them
// with a line beside each, and a sheet of names with an empty signal beside each to colour
// in; its key last. The aspects on each sheet are drawn from a seed by the exam's generator,
// so that one seed gives the same worksheet every time and everywhere.
#pragma once

#include "learn/catalog.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lumitrak::learn {

inline constexpr std::size_t kWorksheetItems = 12; // on each of the two sheets

struct Worksheet {
    std::uint64_t seed = 1;
    std::vector<std::size_t> toName; // aspects whose signal is shown, to be named
    // Aspects whose name is given, to be coloured in; each name is one aspect's alone, so
    // that the colouring has one right answer.
    std::vector<std::size_t> toColour;
};

Worksheet makeWorksheet(const Catalog& catalog, std::uint64_t seed);

// The worksheet as text: both sheets, the signals read as their lamps, then the key.
std::string worksheetMarkdown(const Catalog& catalog, const Worksheet& sheet);

} // namespace lumitrak::learn
