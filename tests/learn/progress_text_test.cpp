// The progress in the words every front end shows: the due cards, a tile for each aspect,
// the few confusions to work on first and the leeches.
#include "learn/exam_plan.h"
#include "learn/percent.h"
#include "learn/progress_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumitrak::learn {
namespace {

constexpr Seconds kStart = 1'767'261'600; // 2026-01-01 10:00 UTC

const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

const std::string& name(std::size_t aspect) {
    return catalog()[aspect].name;
}

// Seven pairs confused 1 to 7 times, the aspect of the third pair a leech in its meaning,
// and one right answer to the first aspect's name.
Deck kept() {
    Deck deck(catalog());
    std::vector<Review> log;
    for (std::size_t pair = 0; pair < 7; ++pair) {
        for (std::size_t time = 0; time <= pair; ++time) {
            log.push_back({kStart + static_cast<Seconds>(time),
                           {catalog()[pair].id, Kind::Name},
                           Rating::Again,
                           catalog()[pair + 10].id});
        }
    }
    Card leech;
    leech.key = {catalog()[2].id, Kind::Meaning};
    leech.phase = CardPhase::Relearning;
    leech.memory = {0.5, 9};
    leech.due = kStart;
    leech.lastReview = kStart;
    leech.reps = kLeechLapses + 1;
    leech.lapses = kLeechLapses;
    Card known;
    known.key = {catalog()[0].id, Kind::Name};
    known.phase = CardPhase::Review;
    known.memory = {3, 5};
    known.due = kStart + 3 * kDay;
    known.lastReview = kStart;
    known.reps = 1;
    log.push_back({kStart, known.key, Rating::Good, ""});
    deck.restore(deck.settings(), {leech, known}, log);
    return deck;
}

TEST(ProgressText, ListsTheFewConfusionsToWorkOnAndTheLeeches) {
    const Deck deck = kept();
    const Seconds now = kStart + kDay;
    const ProgressText text = progressText(catalog(), deck, now);
    EXPECT_EQ(text.due, "K opakování nyní: " + std::to_string(deck.dueCount(now)) +
                            ". Nových karet dnes ještě: " + std::to_string(deck.newLeftToday(now)) +
                            ". Odpovědí celkem: 29.");
    ASSERT_EQ(text.confusions.size(), kProgressConfusions);
    for (std::size_t i = 0; i < kProgressConfusions; ++i) {
        const std::size_t pair = 6 - i; // the most frequent first
        EXPECT_EQ(text.confusions[i], "„" + name(pair) + "“ zaměněno za „" + name(pair + 10) +
                                          "“: " + std::to_string(pair + 1) + "×");
    }
    EXPECT_EQ(text.leeches, std::vector<std::string>{name(2) + " (význam)"});
    EXPECT_EQ(text.leechesHeading, "Stále zapomínané karty (zapomenuté " +
                                       std::to_string(kLeechLapses) + "× a vícekrát)");
    EXPECT_EQ(text.retentionPercent, 90);
    EXPECT_EQ(text.fewestRetentionPercent, 80);
    EXPECT_EQ(text.mostRetentionPercent, 97);
}

TEST(ProgressText, ReadsEachTileByItsNumberNameAndShareKnown) {
    const Deck deck = kept();
    const Seconds now = kStart + kDay;
    const ProgressText text = progressText(catalog(), deck, now);
    ASSERT_EQ(text.tiles.size(), catalog().size());
    int known = 0;
    for (std::size_t i = 0; i < catalog().size(); ++i) {
        const int share = percent(deck.knownShare(catalog()[i].id, now));
        known += share > 0 ? 1 : 0;
        EXPECT_EQ(text.tiles[i].percent, std::to_string(share) + " %");
        EXPECT_EQ(text.tiles[i].label,
                  std::to_string(i + 1) + ". " + name(i) + ": známo na " + text.tiles[i].percent);
    }
    EXPECT_EQ(known, 1);
    // A fresh deck lists nothing, and says so.
    const ProgressText fresh = progressText(catalog(), Deck(catalog()), now);
    EXPECT_TRUE(fresh.confusions.empty() && fresh.leeches.empty());
    EXPECT_EQ(fresh.none, "Zatím žádné.");
}

// The exam date and the plan to it, as the deck gives them today; nothing without a date.
TEST(ProgressText, SaysThePlanToTheExamDay) {
    Deck deck(catalog());
    const Seconds now = kStart;
    EXPECT_EQ(progressText(catalog(), deck, now).examDateValue, "");
    EXPECT_EQ(progressText(catalog(), deck, now).examPlan, "");
    deck.setExamDay(*parseExamDate("2026-01-15")); // 14 days ahead
    deck.record(*deck.next(now), true, "", now);
    const ProgressText text = progressText(catalog(), deck, now);
    EXPECT_EQ(text.examDateValue, "2026-01-15");
    // 218 cards (four kinds of 46 aspects, 34 sequence cards) in 11 days: a day for the first
    // review, a day to spare.
    EXPECT_EQ(text.examPlan,
              "Zkouška je 15. 1. 2026, do zkoušky zbývá 14 dní: 20 nových karet denně.");
    EXPECT_NE(text.due.find("Nových karet dnes ještě: 19."), std::string::npos) << text.due;
    EXPECT_EQ(text.newPerDayValue, kDefaultNewPerDay);
}

} // namespace
} // namespace lumitrak::learn
