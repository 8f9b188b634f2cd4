// The progress file: what is written reads back as the same deck, and a file that is not
// wholly valid is refused for its first fault, with its reason.
#include "aspect_named.h"
#include "learn/catalog.h"
#include "learn/progress_file.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace lumitrak::learn {
namespace {

using nlohmann::json;
using Reason = ProgressError::Reason;

// Ten in the morning leaves room on both sides of a UTC day: a sitting of a few minutes, or a
// question an hour later, stays on the same day, and adding kDay gives the same hour on the next.
constexpr Seconds kStart = 1'767'261'600; // 2026-01-01 10:00 UTC

// Built on the first call and shared from then on, so the deck that is written and the reader that
// checks the aspect ids work from one catalog.
const Catalog& catalog() {
    static const Catalog built = Catalog::build();
    return built;
}

// A deck after a week of practice, every third answer wrong and taken for the first aspect.
Deck practisedDeck() {
    Deck deck(catalog());
    // The settings come before the first answer because they steer what follows: the retention
    // sets how far ahead each card falls due, and the new cards a day and the exam day bear on how
    // many new ones are asked.
    deck.setRetention(0.85);
    deck.setNewPerDay(8);
    deck.setExamDay(*parseExamDate("2026-01-20"));
    int answer = 0;
    for (int day = 0; day < 7; ++day) {
        Seconds now = kStart + day * kDay;
        // At most 30 answers a day, 15 seconds apart. The day ends sooner when the deck has
        // nothing more to ask.
        for (int i = 0; i < 30; ++i) {
            const auto key = deck.next(now);
            if (!key) {
                break;
            }
            // The count runs on across the days, so answers 1 and 2 are right, 3 is wrong, 4 and 5
            // are right, 6 is wrong. The log therefore opens with two right answers, which the
            // edits of log[0] and log[1] further down build on.
            const bool right = ++answer % 3 != 0;
            deck.record(*key, right, right ? std::string() : catalog()[0].id, now);
            now += 15;
        }
    }
    return deck;
}

// Goes from deck to text to deck to text. The settings, cards and log are compared one by one, and
// the second text against the first, which also catches a difference that shows only in writing.
TEST(ProgressFile, ReadsBackTheDeckItWrote) {
    const Deck original = practisedDeck();
    const std::string text = progressJson(original);
    const auto read = readProgress(text, catalog());
    // The message after << is evaluated only when the assertion fails, so std::get<ProgressError>
    // does not throw while the variant holds a Deck.
    ASSERT_TRUE(std::holds_alternative<Deck>(read)) << std::get<ProgressError>(read).message;
    const Deck& copy = std::get<Deck>(read);
    EXPECT_EQ(copy.settings(), original.settings());
    EXPECT_EQ(copy.cards(), original.cards());
    EXPECT_EQ(copy.log(), original.log());
    // Guards the comparison itself: without a wrong answer in the log, a lost taken-for aspect
    // would go unnoticed.
    EXPECT_FALSE(copy.confusions().empty());
    EXPECT_EQ(progressJson(copy), text);
    // Both ask the same next, counting today's new cards from the log alike.
    const Seconds later = kStart + 6 * kDay + 3600;
    // The last sitting starts at 10:00 on day 6 and is over by 10:07:30 (30 answers of 15
    // seconds). An hour after its start is still the same day, so the new cards met in it count
    // against what is left.
    EXPECT_EQ(copy.newLeftToday(later), original.newLeftToday(later));
    EXPECT_TRUE(copy.next(later) == original.next(later));
}

// A file as the program wrote it before the exam date: read with the defaults, none set.
TEST(ProgressFile, ReadsAFileWithoutAnExamDate) {
    // Empty lists are valid for cards and log, but both keys have to be there: a file without a
    // log is refused below.
    const std::string old = R"({"format":"lumitrak-progress","version":1,)"
                            R"("settings":{"retention":0.88,"newPerDay":7},"cards":[],"log":[]})";
    const auto read = readProgress(old, catalog());
    ASSERT_TRUE(std::holds_alternative<Deck>(read)) << std::get<ProgressError>(read).message;
    const Deck& deck = std::get<Deck>(read);
    EXPECT_EQ(deck.settings(), (Settings{.retention = 0.88, .newPerDay = 7, .examDay = {}}));
    EXPECT_FALSE(deck.examPlan(kStart).has_value());
    // With no exam date set, the key is left out of the written settings altogether, not written
    // as null.
    EXPECT_EQ(json::parse(progressJson(deck))["settings"].count("examDate"), 0u);
}

// A file as the program wrote it before sequence cards: the four other kinds alone. It reads
// as it did, with every sequence card new, and is written back the same.
TEST(ProgressFile, ReadsAFileOfTheKindsBeforeSequences) {
    const std::string stop = named(catalog(), "Stůj");
    const std::string clear = named(catalog(), "Volno");
    // The values the four entries share. They keep the reader's rules: due is not before
    // lastReview, reps is at least 1, and lapses is not above reps.
    const json card = {{"phase", "review"},    {"stability", 3.5},
                       {"difficulty", 5.25},   {"due", kStart + 3 * kDay},
                       {"lastReview", kStart}, {"reps", 2},
                       {"lapses", 1}};
    json cards = json::array();
    // Each pair of aspect and kind occurs once, since the reader refuses the same card twice.
    for (const auto& [aspect, kind] : {std::pair{stop, "name"}, std::pair{stop, "side"},
                                       std::pair{clear, "meaning"}, std::pair{clear, "build"}}) {
        json entry = card;
        entry["aspect"] = aspect;
        entry["kind"] = kind;
        cards.push_back(entry);
    }
    // A log entry is time, aspect, kind and rating, with the aspect it was taken for as a fifth
    // item after a wrong answer. The lists are spelled json::array because nlohmann reads a braced
    // list of pairs that begin with a string as an object, as it does here for the settings.
    const json old = {{"format", "lumitrak-progress"},
                      {"version", 1},
                      {"settings", {{"retention", 0.9}, {"newPerDay", 5}}},
                      {"cards", cards},
                      {"log", json::array({json::array({kStart - kDay, stop, "name", 1, clear}),
                                           json::array({kStart, stop, "name", 3})})}};
    const auto read = readProgress(old.dump(), catalog());
    ASSERT_TRUE(std::holds_alternative<Deck>(read)) << std::get<ProgressError>(read).message;
    const Deck& deck = std::get<Deck>(read);
    // The deck holds a card for every aspect and kind, not just those in the file, so the four
    // that were read are told from the rest by their phase.
    int answered = 0;
    int sequences = 0;
    for (const Card& c : deck.cards()) {
        answered += c.phase == CardPhase::New ? 0 : 1;
        if (c.key.kind == Kind::Sequence) {
            ++sequences;
            EXPECT_EQ(c.phase, CardPhase::New) << c.key.aspect;
        }
    }
    EXPECT_EQ(answered, 4);
    // Without this, a deck with no sequence cards at all would pass the loop above unchecked.
    EXPECT_GT(sequences, 0);
    // Fatal on purpose: the next line dereferences the pointer.
    ASSERT_NE(deck.find({stop, Kind::Side}), nullptr);
    EXPECT_EQ(deck.find({stop, Kind::Side})->lapses, 1);
    EXPECT_EQ(deck.log().size(), 2u);
    // Only the first of the two log entries names an aspect it was taken for.
    EXPECT_EQ(deck.confusions().size(), 1u);
    // Written back the same, the cards in the deck's order.
    json written = json::parse(progressJson(deck));
    // Any fixed order will do, as long as both lists get the same one. nlohmann keeps object keys
    // sorted, so equal cards dump to equal text.
    const auto byDump = [](const json& a, const json& b) { return a.dump() < b.dump(); };
    std::sort(written["cards"].begin(), written["cards"].end(), byDump);
    json expected = old;
    std::sort(expected["cards"].begin(), expected["cards"].end(), byDump);
    // The expected list has just the four answered cards, so this also shows that new cards are
    // not written.
    EXPECT_EQ(written, expected);
}

TEST(ProgressFile, AFreshDeckReadsBackEmpty) {
    const auto read = readProgress(progressJson(Deck(catalog())), catalog());
    ASSERT_TRUE(std::holds_alternative<Deck>(read));
    EXPECT_TRUE(std::get<Deck>(read).log().empty());
}

// The text is a function, not a string, so each file is built only when its case runs.
struct Refusal {
    const char* name;
    std::function<std::string()> text;
    Reason reason;
    const char* where = ""; // the place the message names, where it names one
};

// A valid file of the practised deck, changed by EDIT.
std::function<std::string()> edited(std::function<void(json&)> edit) {
    // The edit is captured by value because the returned function outlives this call. Each run
    // practises and writes a deck afresh, so no case sees another's change, and the edit is the
    // only fault in the file.
    return [edit] {
        json root = json::parse(progressJson(practisedDeck()));
        edit(root);
        return root.dump();
    };
}

std::function<std::string()> literal(std::string text) {
    return [text] { return text; };
}

TEST(ProgressFile, RefusesEachFaultForItsReason) {
    // Some edits index past the end: a right answer's entry has four items, and nlohmann's [] on a
    // non-const array grows it, so assigning to [4] adds the taken-for item.
    const std::vector<Refusal> refusals = {
        {"too large", [] { return std::string(kMaxProgressBytes + 1, ' '); }, Reason::TooLarge},
        {"empty", literal(""), Reason::NotJson},
        {"cut short", [] { return progressJson(practisedDeck()).substr(0, 500); }, Reason::NotJson},
        {"bad UTF-8", literal("{\"format\": \"\xff\"}"), Reason::NotJson},
        {"an array", literal("[]"), Reason::NotProgress},
        {"another format", edited([](json& r) { r["format"] = "anki"; }), Reason::NotProgress},
        {"no version", edited([](json& r) { r.erase("version"); }), Reason::NotProgress},
        {"version as text", edited([](json& r) { r["version"] = "1"; }), Reason::NotProgress},
        {"version 0", edited([](json& r) { r["version"] = 0; }), Reason::NotProgress},
        {"deeply nested", literal(std::string(100, '[') + std::string(100, ']')),
         Reason::NotProgress},
        {"newer", edited([](json& r) { r["version"] = kSchemaVersion + 1; }), Reason::Newer},
        {"unknown aspect", edited([](json& r) { r["cards"][0]["aspect"] = "x9"; }),
         Reason::UnknownAspect, "cards[0].aspect"},
        {"unknown kind", edited([](json& r) { r["cards"][1]["kind"] = "colour"; }),
         Reason::UnknownAspect, "cards[1].kind"},
        {"a sequence card of an aspect without one", edited([](json& r) {
             // The aspect is a known one that has no sequence card, so the fault is reported at
             // the kind and not at the aspect.
             r["cards"][0]["aspect"] = named(catalog(), "Opakování návěsti Výstraha");
             r["cards"][0]["kind"] = "sequence";
         }),
         Reason::UnknownAspect, "cards[0].kind"},
        {"unknown answer", edited([](json& r) { r["log"].back()[4] = "x9"; }),
         Reason::UnknownAspect, "].takenFor"},
        {"retention too low", edited([](json& r) { r["settings"]["retention"] = 0.5; }),
         Reason::BadValue, "settings.retention"},
        {"retention as text", edited([](json& r) { r["settings"]["retention"] = "0.9"; }),
         Reason::BadValue, "settings.retention"},
        {"new cards below 0", edited([](json& r) { r["settings"]["newPerDay"] = -1; }),
         Reason::BadValue, "settings.newPerDay"},
        {"exam date no day", edited([](json& r) { r["settings"]["examDate"] = "2026-02-30"; }),
         Reason::BadValue, "settings.examDate"},
        {"exam date a number", edited([](json& r) { r["settings"]["examDate"] = 20260120; }),
         Reason::BadValue, "settings.examDate"},
        {"no settings", edited([](json& r) { r.erase("settings"); }), Reason::BadValue, "settings"},
        {"cards not a list", edited([](json& r) { r["cards"] = json::object(); }), Reason::BadValue,
         "cards"},
        {"card not an object", edited([](json& r) { r["cards"][0] = 5; }), Reason::BadValue,
         "cards[0]"},
        {"card new", edited([](json& r) { r["cards"][0]["phase"] = "new"; }), Reason::BadValue,
         "cards[0].phase"},
        {"stability 0", edited([](json& r) { r["cards"][0]["stability"] = 0; }), Reason::BadValue,
         "cards[0].stability"},
        {"difficulty 11", edited([](json& r) { r["cards"][2]["difficulty"] = 11; }),
         Reason::BadValue, "cards[2].difficulty"},
        {"due before the review",
         edited([](json& r) { r["cards"][0]["due"] = r["cards"][0]["lastReview"].get<int>() - 1; }),
         Reason::BadValue, "cards[0].due"},
        {"time as a fraction", edited([](json& r) { r["cards"][0]["lastReview"] = 1.5; }),
         Reason::BadValue, "cards[0].lastReview"},
        {"no answers", edited([](json& r) { r["cards"][0]["reps"] = 0; }), Reason::BadValue,
         "cards[0].reps"},
        {"more lapses than answers",
         edited([](json& r) { r["cards"][0]["lapses"] = r["cards"][0]["reps"].get<int>() + 1; }),
         Reason::BadValue, "cards[0].lapses"},
        {"the same card twice", edited([](json& r) { r["cards"].push_back(r["cards"][0]); }),
         Reason::BadValue, "cards["},
        {"no log", edited([](json& r) { r.erase("log"); }), Reason::BadValue, "log"},
        {"review too short", edited([](json& r) { r["log"][1].erase(3); }), Reason::BadValue,
         "log[1]"},
        {"review an object", edited([](json& r) { r["log"][1] = json::object(); }),
         Reason::BadValue, "log[1]"},
        {"rating 5", edited([](json& r) { r["log"].back()[3] = 5; }), Reason::BadValue, "].rating"},
        {"time before 1970", edited([](json& r) { r["log"][0][0] = -1; }), Reason::BadValue,
         "log[0].time"},
        {"time beyond 64 bits", edited([](json& r) { r["log"][0][0] = 18446744073709551615u; }),
         Reason::BadValue, "log[0].time"},
        {"answer not text", edited([](json& r) { r["log"][0][4] = 3; }), Reason::BadValue,
         "log[0].takenFor"},
    };
    for (const Refusal& refusal : refusals) {
        const auto read = readProgress(refusal.text(), catalog());
        // Ends the whole test at the first file that is accepted, since std::get below would
        // throw. The checks after it are not fatal, so a wrong reason in one case still lets the
        // others run.
        ASSERT_TRUE(std::holds_alternative<ProgressError>(read)) << refusal.name;
        const ProgressError& error = std::get<ProgressError>(read);
        EXPECT_EQ(error.reason, refusal.reason) << refusal.name << ": " << error.message;
        // The place is looked for anywhere in the message. That is why "].rating" is enough for an
        // edit of the last log entry, whose index depends on how many answers the practice gave.
        EXPECT_NE(error.message.find(refusal.where), std::string::npos)
            << refusal.name << ": " << error.message;
        EXPECT_EQ(error.message.back(), '.') << refusal.name;
    }
}

} // namespace
} // namespace lumitrak::learn
