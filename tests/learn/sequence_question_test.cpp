// Questions about two signals in a row: the right option is what the rule of the chain
// gives, and no wrong option is, judged by the rule as its sentences say it.
#include "chain_rule.h"
#include "learn/catalog.h"
#include "learn/question.h"
#include "learn/sequence_question.h"
#include "signal/signal_outputs.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lumitrak::learn {
namespace {

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

std::vector<std::optional<Setting>> settingsOrEnd() {
    std::vector<std::optional<Setting>> settings{std::nullopt};
    settings.insert(settings.end(), std::begin(kAllSettings), std::end(kAllSettings));
    return settings;
}

// The own speed a forward question names, as the index of chain::kSpeedWords.
std::optional<int> speedNamed(const std::string& prompt) {
    if (prompt.find("dovolena traťová rychlost?") != std::string::npos) {
        return 0;
    }
    for (int k = 1; k < 5; ++k) {
        if (prompt.find("dovolena rychlost " + std::string(chain::kSpeedWords[k]) + " km/h?") !=
            std::string::npos) {
            return k;
        }
    }
    return std::nullopt;
}

Setting clearedWith(int k) {
    const Setting speeds[] = {Setting::Clear, Setting::Speed40, Setting::Speed60, Setting::Speed80,
                              Setting::Speed100};
    return speeds[k];
}

// What the rule lets the signal asked about show. Forward: a signal of own speed K before a
// next one showing LAMPS; in reverse: the next signal after one showing LAMPS.
std::set<std::string> allowedNames(const std::string& lamps, std::optional<int> k, bool reverse) {
    std::set<std::string> names;
    for (Setting own : kAllSettings) {
        if (!chain::cleared(own) || (!reverse && own != clearedWith(*k))) {
            continue;
        }
        for (Setting next : kAllSettings) {
            for (std::optional<Setting> after : settingsOrEnd()) {
                const chain::Expected first = chain::expected(own, next);
                const chain::Expected second = chain::expected(next, after);
                if (!reverse && second.lamps == lamps) {
                    names.insert(first.aspect);
                }
                if (reverse && first.lamps == lamps) {
                    names.insert(second.aspect);
                }
            }
        }
    }
    return names;
}

// What the signal asked about could show at all, so that a wrong option is no giveaway:
// forward, anything a signal of own speed K shows; in reverse, anything a line's signal shows.
std::set<std::string> possibleNames(std::optional<int> k, bool reverse) {
    std::set<std::string> names;
    for (Setting own : kAllSettings) {
        if (reverse || own == clearedWith(*k)) {
            for (std::optional<Setting> next : settingsOrEnd()) {
                names.insert(chain::expected(own, next).aspect);
            }
        }
    }
    return names;
}

TEST(SequenceQuestions, TheRightOptionObeysTheChainAndNoWrongOneDoes) {
    for (bool reverse : {false, true}) {
        const std::vector<std::size_t> aspects = sequenceAspects(catalog(), reverse);
        // Forward every aspect a cleared signal shows by the chain; in reverse those and
        // the four of a signal whose route is not cleared.
        std::set<std::string> names;
        for (std::size_t aspect : aspects) {
            names.insert(catalog()[aspect].name);
        }
        std::set<std::string> cleared;
        for (Setting own : kAllSettings) {
            for (std::optional<Setting> next : settingsOrEnd()) {
                if (reverse || chain::cleared(own)) {
                    cleared.insert(chain::expected(own, next).aspect);
                }
            }
        }
        EXPECT_EQ(names, cleared);
        EXPECT_EQ(names.size(), aspects.size());
        for (std::uint64_t seed : {1u, 7u, 2024u}) {
            Random random(seed);
            for (std::size_t aspect : aspects) {
                const Question q = makeQuestion(catalog(), aspect, Kind::Sequence, reverse, random);
                SCOPED_TRACE(catalog()[aspect].name + (reverse ? " reverse" : "") + " seed " +
                             std::to_string(seed));
                ASSERT_TRUE(q.shown);
                ASSERT_TRUE(q.hasOptions());
                EXPECT_FALSE(q.optionsAreSignals());
                const std::optional<int> k = reverse ? std::optional(0) : speedNamed(q.prompt);
                ASSERT_TRUE(k) << q.prompt;
                const std::string lamps = lampsField(*q.shown);
                const std::set<std::string> allowed = allowedNames(lamps, k, reverse);
                const std::set<std::string> possible = possibleNames(k, reverse);
                std::set<std::string> texts(q.optionTexts.begin(), q.optionTexts.end());
                EXPECT_EQ(texts.size(), kOptionCount);
                EXPECT_EQ(q.options[q.answer], aspect);
                for (std::size_t i = 0; i < kOptionCount; ++i) {
                    const std::string& text = q.optionTexts[i];
                    EXPECT_EQ(text, catalog()[q.options[i]].name);
                    EXPECT_TRUE(possible.contains(text)) << text;
                    EXPECT_EQ(allowed.contains(text), i == q.answer) << text << " after " << lamps;
                    // The verdict follows the option.
                    EXPECT_EQ(judge(catalog(), q, {i, std::nullopt}).right, i == q.answer);
                }
                EXPECT_EQ(q.prompt.find(catalog()[aspect].name), std::string::npos);
            }
        }
    }
}

// A sequence card is had by every aspect that a signal of a line shows, cleared or not, and
// by no other; drawn either way, its question asks about it, the aspects that only the next
// signal shows in reverse.
TEST(SequenceQuestions, EveryAspectALineShowsHasACardAskedWhicheverWayIsDrawn) {
    std::set<std::string> shown;
    std::set<std::string> shownCleared;
    for (Setting own : kAllSettings) {
        for (std::optional<Setting> next : settingsOrEnd()) {
            shown.insert(chain::expected(own, next).aspect);
            if (chain::cleared(own)) {
                shownCleared.insert(chain::expected(own, next).aspect);
            }
        }
    }
    const std::vector<std::size_t> aspects = cardAspects(catalog(), Kind::Sequence);
    std::set<std::string> names;
    for (std::size_t aspect : aspects) {
        EXPECT_TRUE(names.insert(catalog()[aspect].name).second) << catalog()[aspect].name;
    }
    EXPECT_EQ(names, shown);
    EXPECT_LT(aspects.size(), catalog().size());
    Random random(5);
    for (std::size_t aspect : aspects) {
        const bool onlyNext = !shownCleared.contains(catalog()[aspect].name);
        for (bool reverse : {false, true}) {
            const Question q = makeQuestion(catalog(), aspect, Kind::Sequence, reverse, random);
            SCOPED_TRACE(catalog()[aspect].name + (reverse ? " drawn reverse" : " drawn forward"));
            ASSERT_TRUE(q.shown);
            EXPECT_EQ(q.options[q.answer], aspect);
            EXPECT_EQ(q.reverse, reverse || onlyNext);
        }
    }
}

} // namespace
} // namespace lumitrak::learn
