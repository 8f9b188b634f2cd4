/*
 * Builds the catalogue once and checks the way from an aspect to a judged answer: makeQuestion
 * draws a question from a seeded generator, and judge turns a response into a verdict with its
 * explanation. A response carries either the index of an option or the lamps formed on a panel,
 * and the tests go through both. The generator is passed by reference and moves on with the
 * questions drawn, so a question depends on the seed and on what was drawn before it.
 */
#include "learn/catalog.h"
#include "learn/question.h"
#include "signal/aspect_names.h"

#include <gtest/gtest.h>

#include <set>

namespace lumitrak::learn {
namespace {

// Built on the first call and kept until the program ends, so an index found in one call means the
// same aspect in the next.
const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// Looks for the exact name. ADD_FAILURE does not stop the test: a misspelt name marks it failed
// and the caller goes on with aspect 0, so further failures after this message may be mere
// consequences.
std::size_t aspectNamed(const std::string& name) {
    for (std::size_t i = 0; i < catalog().size(); ++i) {
        if (catalog()[i].name == name) {
            return i;
        }
    }
    ADD_FAILURE() << "no aspect " << name;
    return 0;
}

TEST(Catalog, HoldsEveryReachableAspectOnceWithItsTexts) {
    ASSERT_EQ(catalog().size(), 46u);
    for (std::size_t i = 0; i < catalog().size(); ++i) {
        const Aspect& aspect = catalog()[i];
        // This also proves the ids unique: if aspects 3 and 7 shared an id, find would give one
        // index for both, and the comparison would fail for the other.
        EXPECT_EQ(catalog().find(aspect.id), i) << aspect.id;
        EXPECT_FALSE(aspect.name.empty()) << aspect.id;
        EXPECT_FALSE(aspect.meaning.empty()) << aspect.id;
        // The lamps are what a learner is shown while asked for the name.
        for (const Aspect& other : catalog().aspects()) {
            EXPECT_EQ(aspect.lamps.find(other.name), std::string::npos) << aspect.lamps;
        }
    }
    EXPECT_EQ(catalog().find("c9/0/0"), std::nullopt);
}

TEST(Catalog, SideSignalsAreReadWithTheirPanelShown) {
    const Aspect& stop = catalog()[aspectNamed("Stůj")];
    EXPECT_EQ(stop.distant, "svítí: Žlutá");
    EXPECT_NE(stop.repeater.find("Červená"), std::string::npos) << stop.repeater;
}

// Every card of the bank, in both directions and under several seeds, asks something that
// has one right answer among three options that read differently.
TEST(Questions, EveryCardHasOneRightOptionAmongDistinctOnes) {
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        // One generator serves all kinds, aspects and directions of a seed. To repeat a failing
        // case, run the loops from the start of that seed; a new generator for that case alone may
        // draw other options.
        Random random(seed);
        for (Kind kind : kAllKinds) {
            for (std::size_t aspect : cardAspects(catalog(), kind)) {
                for (bool reverse : {false, true}) {
                    const Question q = makeQuestion(catalog(), aspect, kind, reverse, random);
                    SCOPED_TRACE(catalog()[aspect].id + " " + kindWord(kind) +
                                 (reverse ? " reverse" : ""));
                    EXPECT_FALSE(q.prompt.empty());
                    // A build question gives the name and asks for the lamps, so showing a signal
                    // would give the answer away. It has no options, hence the jump past the
                    // checks below.
                    if (kind == Kind::Build) {
                        EXPECT_FALSE(q.shown.has_value());
                        EXPECT_NE(q.prompt.find(catalog()[aspect].name), std::string::npos);
                        continue;
                    }
                    EXPECT_EQ(q.options[q.answer], aspect);
                    // A set drops duplicates, so a full count means no two options are equal.
                    // Texts and indexes are checked apart, because two different aspects could
                    // still read the same to the learner.
                    const std::set<std::string> texts(q.optionTexts.begin(), q.optionTexts.end());
                    EXPECT_EQ(texts.size(), kOptionCount);
                    const std::set<std::size_t> aspects(q.options.begin(), q.options.end());
                    EXPECT_EQ(aspects.size(), kOptionCount);
                    for (std::size_t option = 0; option < kOptionCount; ++option) {
                        const Verdict verdict = judge(catalog(), q, {option, std::nullopt});
                        EXPECT_EQ(verdict.right, option == q.answer);
                        EXPECT_EQ(verdict.takenFor.has_value(), option != q.answer);
                    }
                    // A question that shows the signal names nothing in its prompt; a
                    // sequence question shows another signal (sequence_question_test.cpp).
                    if (q.shown) {
                        EXPECT_EQ(q.prompt.find(catalog()[aspect].name), std::string::npos);
                    }
                    if (q.shown && kind != Kind::Sequence) {
                        EXPECT_EQ(q.shown->main, catalog()[aspect].outputs.main);
                    }
                }
            }
        }
    }
}

// The wrong options are the look-alikes: the same lamp at the other rate, a strip more.
TEST(Questions, WrongOptionsAreTheClosestLookAlikes) {
    struct Case {
        const char* right;
        const char* lookAlike;
    };
    const Case cases[] = {
        {"Očekávejte rychlost 40 km/h", "Očekávejte rychlost 60 km/h"},
        {"Rychlost 40 km/h a výstraha", "Rychlost 40 km/h a očekávejte 40 km/h"},
        {"Výstraha", "Očekávejte rychlost 40 km/h"},
        {"Volno", "Očekávejte rychlost 80 km/h"},
    };
    for (const Case& c : cases) {
        // The look-alike has to be among the options under each of the seeds, so a choice that
        // hits it now and then by chance does not pass.
        for (std::uint64_t seed : {3u, 4u, 5u}) {
            Random random(seed);
            const Question q =
                makeQuestion(catalog(), aspectNamed(c.right), Kind::Name, false, random);
            EXPECT_NE(std::find(q.optionTexts.begin(), q.optionTexts.end(), c.lookAlike),
                      q.optionTexts.end())
                << c.right << " without " << c.lookAlike;
        }
    }
}

TEST(Questions, TheSameSeedAsksTheSameAndOthersShuffle) {
    // Both generators start equal and are used in step. If a question took chance from elsewhere,
    // or drew a different number of times, the pair would drift apart and later texts would
    // differ.
    Random a(7), b(7);
    std::set<std::size_t> answers;
    for (std::size_t aspect = 0; aspect < catalog().size(); ++aspect) {
        const Question x = makeQuestion(catalog(), aspect, Kind::Meaning, false, a);
        const Question y = makeQuestion(catalog(), aspect, Kind::Meaning, false, b);
        EXPECT_EQ(x.optionTexts, y.optionTexts);
        // Gathers the places where the right option stood; over the whole catalogue each place
        // must have occurred at least once.
        answers.insert(x.answer);
    }
    EXPECT_EQ(answers.size(), kOptionCount) << "the right option always in one place";
}

// The generator is splitmix64; these are its reference outputs for seed 1234567.
TEST(Random, GivesSplitmixReferenceNumbers) {
    Random random(1234567);
    EXPECT_EQ(random.next(), 6457827717110365317ULL);
    EXPECT_EQ(random.next(), 3203168211198807973ULL);
    EXPECT_EQ(random.next(), 9817491932198370423ULL);
    // A bound of 1 leaves 0 as the single possible result; 46 is the size of the catalogue.
    for (std::size_t bound : {1u, 2u, 3u, 46u}) {
        for (int i = 0; i < 100; ++i) {
            EXPECT_LT(random.below(bound), bound);
        }
    }
}

TEST(Build, AnyPanelShowingTheLampsIsRightAndOthersAreTakenForTheirAspect) {
    const std::size_t clear = aspectNamed("Volno");
    Random random(1);
    const Question q = makeQuestion(catalog(), clear, Kind::Build, false, random);
    for (std::size_t other = 0; other < catalog().size(); ++other) {
        const Verdict verdict = judge(catalog(), q, {std::nullopt, catalog()[other].outputs});
        // The main lamps decide, not the index, so a panel taken from another aspect with the same
        // main lamps is right too. For the same reason takenFor is compared by its lamps below.
        const bool sameLamps = catalog()[other].outputs.main == catalog()[clear].outputs.main;
        EXPECT_EQ(verdict.right, sameLamps) << catalog()[other].id;
        if (!sameLamps) {
            ASSERT_TRUE(verdict.takenFor.has_value());
            EXPECT_EQ(catalog()[*verdict.takenFor].outputs.main, catalog()[other].outputs.main);
        }
    }
    // A response with neither an option nor a panel counts as not right.
    EXPECT_FALSE(judge(catalog(), q, {}).right);
}

TEST(Explanation, SaysWhatEachLitLampOrders) {
    struct Case {
        const char* aspect;
        const char* says;
    };
    const Case cases[] = {
        {"Očekávejte rychlost 40 km/h", "Horní žlutá bliká pomalu: očekávejte 40 km/h"},
        {"Očekávejte rychlost 100 km/h", "Zelená bliká rychle: očekávejte 100 km/h"},
        {"Rychlost 60 km/h a výstraha", "Žlutý pruh svítí: spolu s dolní žlutou rychlost 60 km/h"},
        {"Stůj", "Červená svítí: stůj"},
        {"Posun dovolen", "Bílá svítí: posun dovolen"},
        {"Opakování návěsti Výstraha", "Bílá svítí: opakování návěsti"},
        {"Přivolávací návěst", "Bílá bliká pomalu: přivolávací návěst"},
    };
    for (const Case& c : cases) {
        const std::string text = lampExplanation(catalog(), aspectNamed(c.aspect));
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        // Searching backwards from position 0 can match at the very start alone, so this means
        // that the text begins with the aspect's name.
        EXPECT_EQ(text.rfind(c.aspect, 0), 0u) << text;
    }
    Random random(2);
    const Question q = makeQuestion(catalog(), aspectNamed("Stůj"), Kind::Name, false, random);
    // The next option, wrapping round: with three options, a right answer at 2 gives 0, which is
    // wrong for certain.
    const std::size_t wrong = (q.answer + 1) % kOptionCount;
    EXPECT_EQ(judge(catalog(), q, {q.answer, std::nullopt}).explanation.rfind("Správně.", 0), 0u);
    const Verdict verdict = judge(catalog(), q, {wrong, std::nullopt});
    EXPECT_EQ(verdict.explanation.rfind("Chyba. Správně je: „Stůj“.", 0), 0u)
        << verdict.explanation;
}

} // namespace
} // namespace lumitrak::learn
