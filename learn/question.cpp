/*
 * Builds questions from the catalogue and judges the answers. A kind and a direction pick two
 * texts of an aspect, one for the prompt and one for the answer; wrong options are other aspects'
 * answer texts, the most similar signals first. Sequence questions are built elsewhere but judged
 * here like the other option questions, while a build question has no options and is judged by the
 * lamps formed. All chance comes from the Random passed in, so an equal state gives the same
 * question.
 */
#include "learn/question.h"

#include "learn/sequence_question.h"
#include "signal/aspect_names.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace lumitrak::learn {
namespace {

// The two sides of a question: what the learner is shown or told, and what an option says.
// A kind's prompt and answer are both texts of an aspect.
const std::string& promptSide(const Aspect& aspect, Kind kind, bool reverse) {
    // Also serves as a test of likeness: makeQuestion treats aspects with equal text here as shown
    // or told the same way. For Side the direction changes nothing, as the main signal is shown
    // both ways.
    switch (kind) {
    case Kind::Name:
        return reverse ? aspect.name : aspect.lamps;
    case Kind::Meaning:
        return reverse ? aspect.meaning : aspect.lamps;
    case Kind::Build:
        return aspect.name;
    case Kind::Side:
    case Kind::Sequence:
        return aspect.lamps;
    }
    return aspect.lamps;
}

const std::string& answerSide(const Aspect& aspect, Kind kind, bool reverse) {
    switch (kind) {
    // Mirrors promptSide for Name and Meaning, where reversing swaps the two texts. For Side,
    // reversing instead picks the repeater over the distant signal.
    case Kind::Name:
        return reverse ? aspect.lamps : aspect.name;
    case Kind::Meaning:
        return reverse ? aspect.lamps : aspect.meaning;
    case Kind::Build:
        return aspect.lamps;
    case Kind::Side:
        return reverse ? aspect.repeater : aspect.distant;
    case Kind::Sequence:
        return aspect.name;
    }
    return aspect.lamps;
}

std::string prompt(const Aspect& aspect, Kind kind, bool reverse) {
    switch (kind) {
    case Kind::Name:
        return reverse ? "Které hlavní návěstidlo ukazuje návěst „" + aspect.name + "“?"
                       : "Kterou návěst ukazuje hlavní návěstidlo?";
    case Kind::Meaning:
        return reverse ? "Které hlavní návěstidlo přikazuje: „" + aspect.meaning + "“?"
                       : "Co přikazuje návěst, kterou ukazuje hlavní návěstidlo?";
    case Kind::Build:
        return "Nastavte na panelu: " + aspect.name;
    case Kind::Side:
        return reverse ? "Co ukazuje návěstní opakovač, když hlavní návěstidlo ukazuje tuto návěst?"
                       : "Co ukazuje samostatná předvěst, když hlavní návěstidlo ukazuje tuto "
                         "návěst?";
    case Kind::Sequence:
        // The right aspect's own speed is that of the signal asked about.
        return sequencePrompt(ownSpeedOf(aspect), reverse);
    }
    return {};
}

// Lamps of a side signal, for telling apart the options of a side question.
int sideDistance(const Aspect& a, const Aspect& b, bool repeater) {
    // A lamp dark on one side and lit on the other counts 2, two different lit states count 1. One
    // of each gives 3, and for a repeater a differing label6 adds 2 more.
    int distance = 0;
    const auto add = [&](const auto& x, const auto& y) {
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] != y[i]) {
                distance += x[i] == LampDark || y[i] == LampDark ? 2 : 1;
            }
        }
    };
    if (repeater) {
        add(a.outputs.repeater, b.outputs.repeater);
        distance += a.outputs.label6 != b.outputs.label6 ? 2 : 0;
    } else {
        add(a.outputs.distant, b.outputs.distant);
    }
    return distance;
}

} // namespace

std::string questionPrompt(const Aspect& aspect, Kind kind, bool reverse) {
    return prompt(aspect, kind, reverse);
}

const std::string& answerText(const Aspect& aspect, Kind kind, bool reverse) {
    return answerSide(aspect, kind, reverse);
}

// These words go into saved progress and are read back by parseKind, so they must stay as they
// are; the wording for the learner is in kindTitle.
const char* kindWord(Kind kind) {
    switch (kind) {
    case Kind::Name:
        return "name";
    case Kind::Meaning:
        return "meaning";
    case Kind::Build:
        return "build";
    case Kind::Side:
        return "side";
    case Kind::Sequence:
        return "sequence";
    }
    return "";
}

const char* kindTitle(Kind kind) {
    switch (kind) {
    case Kind::Name:
        return "název";
    case Kind::Meaning:
        return "význam";
    case Kind::Build:
        return "sestavení na panelu";
    case Kind::Side:
        return "předvěst a opakovač";
    case Kind::Sequence:
        return "návěsti za sebou";
    }
    return "";
}

std::vector<std::size_t> cardAspects(const Catalog& catalog, Kind kind) {
    if (kind == Kind::Sequence) {
        // An aspect asked either way.
        std::vector<std::size_t> aspects = sequenceAspects(catalog, false);
        for (std::size_t aspect : sequenceAspects(catalog, true)) {
            if (std::find(aspects.begin(), aspects.end(), aspect) == aspects.end()) {
                aspects.push_back(aspect);
            }
        }
        std::sort(aspects.begin(), aspects.end());
        return aspects;
    }
    std::vector<std::size_t> aspects(catalog.size());
    std::iota(aspects.begin(), aspects.end(), std::size_t{0});
    return aspects;
}

// Tries kindWord on each listed kind, so a new kind can be read once it is in kAllKinds and has a
// word of its own.
std::optional<Kind> parseKind(std::string_view word) {
    for (Kind kind : kAllKinds) {
        if (word == kindWord(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// splitmix64: small, fast, and the same numbers on every platform.
std::uint64_t Random::next() {
    // The unsigned sum and products wrap around by design. The state moves by a fixed step each
    // call, so a seed settles the whole run of numbers.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// The bound must not be 0, as it divides. For 10, UINT64_MAX % 10 is 5, so the limit is a multiple
// of 10 and the six values from it upward are drawn again; a plain remainder would favour the
// digits 0 to 5.
std::size_t Random::below(std::size_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = next();
    while (value >= limit) {
        value = next();
    }
    return static_cast<std::size_t>(value % bound);
}

Question makeQuestion(const Catalog& catalog, std::size_t aspect, Kind kind, bool reverse,
                      Random& random) {
    if (kind == Kind::Sequence) {
        return makeSequenceQuestion(catalog, aspect, reverse, random);
    }
    const Aspect& right = catalog[aspect];
    Question question;
    question.kind = kind;
    question.reverse = reverse;
    question.aspect = aspect;
    question.prompt = prompt(right, kind, reverse);
    // A text prompt shows no signal, since the lamps are what the learner has to find. Side always
    // shows the main signal, whichever way it is asked.
    const bool textPrompt = kind == Kind::Build || (kind != Kind::Side && reverse);
    if (!textPrompt) {
        question.shown = right.outputs;
    }
    // Returns with no options filled in; judge() compares the formed panel instead.
    if (kind == Kind::Build) {
        return question;
    }

    // A wrong option must read unlike the right one, and unlike anything an aspect that is
    // shown or told the same way could be answered with.
    const std::string& shownAs = promptSide(right, kind, reverse);
    // If two aspects share the same lamps text but differ in name, both names answer "which aspect
    // is this", so neither may serve as a wrong option. The loop includes the asked aspect, which
    // rules out its own answer text too.
    const auto couldBeRight = [&](const std::string& answer) {
        for (const Aspect& other : catalog.aspects()) {
            if (promptSide(other, kind, reverse) == shownAs &&
                answerSide(other, kind, reverse) == answer) {
                return true;
            }
        }
        return false;
    };
    struct Candidate {
        std::size_t aspect;
        int distance;
        std::uint64_t tieBreak;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (i == aspect || couldBeRight(answerSide(catalog[i], kind, reverse))) {
            continue;
        }
        // For Side the side signal's lamps weigh first and the whole look breaks ties, as long as
        // the look stays below 100: side 1 with look 7 gives 107, ahead of side 2 with look 0 at
        // 200.
        const int distance = kind == Kind::Side
                                 ? sideDistance(right, catalog[i], reverse) * 100 +
                                       lookDistance(right.outputs, catalog[i].outputs)
                                 : lookDistance(right.outputs, catalog[i].outputs);
        // The random number orders candidates at equal distance, so the same card does not always
        // bring the same wrong options.
        candidates.push_back({i, distance, random.next()});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.tieBreak < b.tieBreak;
    });

    // The right aspect goes in first, so it is sure of a place and its text is among those
    // compared for repeats.
    std::vector<std::size_t> chosen = {aspect};
    for (const Candidate& candidate : candidates) {
        if (chosen.size() == kOptionCount) {
            break;
        }
        const std::string& text = answerSide(catalog[candidate.aspect], kind, reverse);
        // Different aspects can have the same answer text; only the nearest of them is kept, so no
        // two options read alike.
        const bool repeats = std::any_of(chosen.begin(), chosen.end(), [&](std::size_t c) {
            return answerSide(catalog[c], kind, reverse) == text;
        });
        if (!repeats) {
            chosen.push_back(candidate.aspect);
        }
    }
    // Every kind has far more than three readings among the aspects.
    for (std::size_t i = chosen.size(); i > 1; --i) {
        // Shuffles from the back: each place swaps with a random one at or before it. Stopping at
        // i = 2 keeps the bound above 0.
        std::swap(chosen[i - 1], chosen[random.below(i)]);
    }
    // Needs chosen to hold kOptionCount entries, so the catalogue must offer that many different
    // answers. The right one's place is known only after the shuffle and is noted here.
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        question.options[i] = chosen[i];
        question.optionTexts[i] = answerSide(catalog[chosen[i]], kind, reverse);
        if (chosen[i] == aspect) {
            question.answer = i;
        }
    }
    return question;
}

// Joins the lamp readings with semicolons; a signal that gives no readings is explained by its
// meaning instead.
std::string lampExplanation(const Catalog& catalog, std::size_t aspect) {
    const Aspect& right = catalog[aspect];
    std::string text = right.name + ": ";
    const std::vector<std::string> readings = lampReadings(right.outputs);
    if (readings.empty()) {
        return text + right.meaning + ".";
    }
    for (std::size_t i = 0; i < readings.size(); ++i) {
        text += (i == 0 ? "" : "; ") + readings[i];
    }
    return text + ".";
}

Verdict judge(const Catalog& catalog, const Question& question, const Response& response) {
    Verdict verdict;
    const Aspect& right = catalog[question.aspect];
    if (question.kind == Kind::Build) {
        verdict.rightAnswer = right.lamps;
        if (response.formed) {
            // Only the main signal's lamps decide, so a panel that differs elsewhere is still
            // right.
            verdict.right = response.formed->main == right.outputs.main;
            // Any panel a learner can form shows an aspect of the catalogue, but the start.
            if (const auto taken = catalog.showing(*response.formed)) {
                verdict.given = catalog[*taken].lamps;
                // A right main signal may still be found as another aspect in the catalogue; that
                // must not be logged as a mix-up.
                if (!verdict.right) {
                    verdict.takenFor = taken;
                }
            } else {
                const std::string lamps = lampsField(*response.formed);
                verdict.given = lamps.empty() ? "tma" : lamps;
            }
        }
    } else {
        verdict.rightAnswer = question.optionTexts[question.answer];
        // A missing or out-of-range option skips this block, so the index below stays within the
        // options.
        if (response.option && *response.option < kOptionCount) {
            const std::size_t option = *response.option;
            verdict.right = option == question.answer;
            verdict.given = question.optionTexts[option];
            if (!verdict.right) {
                // Holds the aspect's catalogue index, not the option's position, so the practice
                // can look up its id for the log.
                verdict.takenFor = question.options[option];
            }
        }
    }
    // A wrong answer gets the right one quoted first; both outcomes then get the lamp explanation,
    // and a sequence question the chain rule as well.
    verdict.explanation =
        std::string(verdict.right ? "Správně. " : "Chyba. Správně je: ") +
        (verdict.right ? "" : "„" + verdict.rightAnswer + "“. ") +
        lampExplanation(catalog, question.aspect) +
        (question.kind == Kind::Sequence ? std::string(" ") + kChainRuleText : std::string());
    return verdict;
}

} // namespace lumitrak::learn
