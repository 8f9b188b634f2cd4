// The lines a learner can open by name: typical runs through a station and a block, each a
// line of signals with its train, as data.
#pragma once

#include "signal/line.h"

#include <span>
#include <string>

namespace lumitrak {

struct LineScene {
    std::string name;  // the address word that stands for its line: "vjezd-odbocka-40"
    std::string title; // what a learner reads: "Vjezd na vedlejší kolej rychlostí 40 km/h"
    LineSetup setup;
};

// The built-in scenes, in the order a menu offers them.
std::span<const LineScene> lineScenes();
// The scene of that address word; none for a word no scene bears.
const LineScene* findLineScene(std::string_view name);

} // namespace lumitrak
