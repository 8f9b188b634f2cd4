// Questions about signals in sequence: what a main signal shows, its own route's speed
// given, when the next main signal shows an aspect; and which aspect the next main signal
// may show when this one shows an aspect. The rule of the chain decides both
// (chainedKey, signal/line.h); the options are aspects' names.
#pragma once

#include "learn/catalog.h"
#include "learn/question.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lumitrak::learn {

// The rule of the chain as the learner reads it after a sequence question.
inline constexpr const char* kChainRuleText =
    "Horní část hlavního návěstidla ohlašuje příští hlavní návěstidlo: když ukazuje „Stůj“, "
    "přivolávací návěst, posun nebo nesvítí, výstrahou; když dovoluje rychlost 40 až 100 km/h, "
    "návěstí „Očekávejte rychlost …“; když dovoluje jízdu bez omezení rychlosti, návěstí volno.";

// The aspects a sequence question can have as its right answer, in table order: asked
// forward, those that a main signal with a cleared route shows before some next main
// signal; in reverse, those that any main signal of a line can show after such a signal.
std::vector<std::size_t> sequenceAspects(const Catalog& catalog, bool reverse);

// The own speed that a forward question about ASPECT names: that of its lower lamps, an
// item of c3.
int ownSpeedOf(const Aspect& aspect);
// "rychlost 40 km/h", or "traťová rychlost" for no restriction: the speed after a signal.
std::string ownSpeedText(int ownSpeed);

// What a sequence question asks: forward, with the own speed of the signal asked about (an
// item of c3: "je-li za ním dovolena rychlost 40 km/h"); in reverse, which option may follow.
std::string sequencePrompt(int ownSpeed, bool reverse);

// A question of Kind::Sequence whose right option is ASPECT, one of cardAspects, asked in
// reverse where ASPECT is not one of sequenceAspects forward (and the other way). Forward
// it shows the next signal's lamps and asks what this one shows with its own speed (read
// from ASPECT); in reverse it shows this one's lamps and asks which option the next one may
// show. The other options (kOptionCount in all, as every kind has) are aspects that the rule of the
// chain rules out, chosen among those that look most like the right one; ties and the order are
// drawn from RANDOM.
Question makeSequenceQuestion(const Catalog& catalog, std::size_t aspect, bool reverse,
                              Random& random);

} // namespace lumitrak::learn
