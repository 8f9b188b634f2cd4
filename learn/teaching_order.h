// The order new cards are taught in: the kinds of question from the name to the side signals
// and then the signals in sequence, which join aspects that the kinds before have taught, and
// within each kind the stages of aspect families, from the basic aspects to the dark signal,
// the aspects of a family in the catalogue's order. Every aspect is met by its name
// before any by its meaning, and an aspect's last new card is never far behind the others',
// which a plan to an exam needs, as an aspect is asked once a day. The family is what the
// aspect's lamps make it, so a new aspect takes its place without a line here.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "signal/aspect_names.h"

#include <vector>

namespace lumitrak::learn {

struct TeachingStage {
    AspectFamily family;
    int stage; // earlier first; families of one stage are taught side by side
};

// Every family once. Calling-on and shunting are taught together, as the two aspects that
// let a move past a signal at stop.
inline constexpr TeachingStage kTeachingStages[] = {
    {AspectFamily::Stop, 0},
    {AspectFamily::Clear, 0},
    {AspectFamily::Caution, 0},
    {AspectFamily::Expected, 1},
    {AspectFamily::SpeedAndClear, 2},
    {AspectFamily::SpeedAndCaution, 2},
    {AspectFamily::SpeedAndExpected, 2},
    {AspectFamily::CallingOn, 3},
    {AspectFamily::Shunting, 3},
    {AspectFamily::Repetition, 4},
    {AspectFamily::Dark, 5},
};

// Every card of the catalogue, in the order it is first asked.
std::vector<CardKey> teachingOrder(const Catalog& catalog);

} // namespace lumitrak::learn
