#include "learn/sequence_question.h"

#include "signal/line.h"

#include <algorithm>
#include <optional>
#include <string>

namespace lumitrak::learn {
namespace {

// One pair of signals in a line: this one set to OWN, the next one to NEXT, and what each
// shows as an aspect of the catalogue (the next one before a signal set to AFTER, or before
// free track).
struct Pair {
    Setting own;
    Setting next;
    std::size_t shows;     // this signal's aspect
    std::size_t nextShows; // the next signal's aspect
};

// The aspect of each state of the chain, looked up among the aspects' keys read once.
std::optional<std::size_t> aspectOf(const std::vector<SelectorKey>& keys, const SelectorKey& key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? std::nullopt
                               : std::optional(static_cast<std::size_t>(found - keys.begin()));
}

// Every pair of neighbours a line can hold where this signal's route is cleared, with every
// setting of the signal after the next.
std::vector<Pair> clearedPairs(const Catalog& catalog) {
    std::vector<std::optional<Setting>> afters{std::nullopt};
    afters.insert(afters.end(), std::begin(kAllSettings), std::end(kAllSettings));
    std::vector<SelectorKey> keys;
    keys.reserve(catalog.size());
    for (const Aspect& aspect : catalog.aspects()) {
        keys.push_back(selectorKey(aspect.example));
    }
    std::vector<Pair> pairs;
    for (Setting own : kAllSettings) {
        if (!clearsRoute(own)) {
            continue;
        }
        for (Setting next : kAllSettings) {
            const auto shows = aspectOf(keys, chainedKey(own, next));
            for (std::optional<Setting> after : afters) {
                const auto nextShows = aspectOf(keys, chainedKey(next, after));
                // Every key of the chain is a state of the table; the tests hold it to that.
                if (shows && nextShows) {
                    pairs.push_back({own, next, *shows, *nextShows});
                }
            }
        }
    }
    return pairs;
}

void addOnce(std::vector<std::size_t>& aspects, std::size_t aspect) {
    if (std::find(aspects.begin(), aspects.end(), aspect) == aspects.end()) {
        aspects.push_back(aspect);
    }
}

} // namespace

int ownSpeedOf(const Aspect& aspect) {
    return aspect.example.c3.itemIndex;
}

std::string ownSpeedText(int ownSpeed) {
    return ownSpeed == SpeedUnrestricted ? std::string("traťová rychlost")
                                         : "rychlost " + std::string(kSpeedKmh[ownSpeed]) + " km/h";
}

std::string sequencePrompt(int ownSpeed, bool reverse) {
    if (reverse) {
        return "Hlavní návěstidlo ukazuje tuto návěst. Kterou z těchto návěstí může ukazovat "
               "příští hlavní návěstidlo?";
    }
    return "Příští hlavní návěstidlo ukazuje tuto návěst. Kterou návěst ukazuje hlavní "
           "návěstidlo před ním, je-li za ním dovolena " +
           ownSpeedText(ownSpeed) + "?";
}

std::vector<std::size_t> sequenceAspects(const Catalog& catalog, bool reverse) {
    std::vector<std::size_t> aspects;
    for (const Pair& pair : clearedPairs(catalog)) {
        addOnce(aspects, reverse ? pair.nextShows : pair.shows);
    }
    std::sort(aspects.begin(), aspects.end());
    return aspects;
}

Question makeSequenceQuestion(const Catalog& catalog, std::size_t aspect, bool reverse,
                              Random& random) {
    const std::vector<Pair> pairs = clearedPairs(catalog);
    // The pairs in which the right option is what it should be, one of them drawn to be
    // shown; forward, the right option is this signal's aspect, in reverse the next one's.
    const auto fittingPairs = [&pairs, aspect](bool inReverse) {
        std::vector<const Pair*> fitting;
        for (const Pair& pair : pairs) {
            if ((inReverse ? pair.nextShows : pair.shows) == aspect) {
                fitting.push_back(&pair);
            }
        }
        return fitting;
    };
    std::vector<const Pair*> fitting = fittingPairs(reverse);
    if (fitting.empty()) {
        // An aspect that only the next signal shows ("Stůj" and those that count as it) is
        // asked in reverse, whichever way was drawn.
        reverse = !reverse;
        fitting = fittingPairs(reverse);
    }
    Question question;
    question.kind = Kind::Sequence;
    question.reverse = reverse;
    question.aspect = aspect;
    if (fitting.empty()) {
        return question; // no aspect of cardAspects: nothing to ask
    }
    const Pair& asked = *fitting[random.below(fitting.size())];
    const std::size_t shown = reverse ? asked.shows : asked.nextShows;
    question.shown = catalog[shown].outputs;
    question.prompt = sequencePrompt(ownSpeed(asked.own), reverse);

    // What the rule allows beside the right option: forward, what a signal of the same own
    // speed shows before any next signal showing the aspect shown; in reverse, whatever the
    // next signal shows after any signal showing it.
    std::vector<std::size_t> allowed;
    std::vector<std::size_t> possible; // what the signal asked about may show at all
    for (const Pair& pair : pairs) {
        if (reverse) {
            addOnce(possible, pair.nextShows);
            if (pair.shows == shown) {
                addOnce(allowed, pair.nextShows);
            }
        } else if (pair.own == asked.own) {
            addOnce(possible, pair.shows);
            if (pair.nextShows == shown) {
                addOnce(allowed, pair.shows);
            }
        }
    }
    struct Candidate {
        std::size_t aspect;
        int distance;
        std::uint64_t tieBreak;
    };
    std::vector<Candidate> candidates;
    for (std::size_t other : possible) {
        // By name, as the learner reads the options.
        const bool ruledOut = std::none_of(allowed.begin(), allowed.end(), [&](std::size_t a) {
            return catalog[a].name == catalog[other].name;
        });
        if (ruledOut) {
            candidates.push_back({other,
                                  lookDistance(catalog[aspect].outputs, catalog[other].outputs),
                                  random.next()});
        }
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.tieBreak < b.tieBreak;
    });
    std::vector<std::size_t> chosen = {aspect};
    for (const Candidate& candidate : candidates) {
        const bool repeats = std::any_of(chosen.begin(), chosen.end(), [&](std::size_t c) {
            return catalog[c].name == catalog[candidate.aspect].name;
        });
        if (chosen.size() < kOptionCount && !repeats) {
            chosen.push_back(candidate.aspect);
        }
    }
    // Each own speed has six aspects before a next signal, of which one is right.
    for (std::size_t i = chosen.size(); i > 1; --i) {
        std::swap(chosen[i - 1], chosen[random.below(i)]);
    }
    for (std::size_t i = 0; i < kOptionCount && i < chosen.size(); ++i) {
        question.options[i] = chosen[i];
        question.optionTexts[i] = catalog[chosen[i]].name;
        if (chosen[i] == aspect) {
            question.answer = i;
        }
    }
    return question;
}

} // namespace lumitrak::learn
