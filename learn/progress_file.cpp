/*
 * Turns a deck into JSON text and back. Writing walks the deck's cards, log and settings; reading
 * runs cheap checks on the raw text, parses it, then checks format, version, settings, cards and
 * log in that order. The small helpers answer a missing or wrong value with null or an empty
 * optional, and Reader turns that into an error naming the place. The checked parts gather in
 * local lists and enter a fresh deck in one restore at the end, so a refused file yields just its
 * error.
 */
#include "learn/progress_file.h"

#include "learn/exam_plan.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace lumitrak::learn {

namespace {

using nlohmann::json;
using Reason = ProgressError::Reason;

// Reading compares this before the version, so changing it would make files already saved count as
// no progress file at all.
constexpr const char* kFormat = "lumitrak-progress";
// 9999-12-31 23:59:59 UTC: later than any review, early enough for any arithmetic.
constexpr Seconds kLatestTime = 253'402'300'799;
// Fits a 32-bit int, so the casts of reps and lapses in card() lose nothing.
constexpr std::int64_t kMostReps = 10'000'000;
// The file's own nesting is three deep; far deeper text is no file of ours, and refusing it
// before parsing keeps a hostile file from building a huge tree.
constexpr int kMostNesting = 16;

// These words are stored in files and also serve parsePhase; changing one makes older files with
// that phase unreadable.
const char* phaseWord(CardPhase phase) {
    switch (phase) {
    case CardPhase::New:
        return "new";
    case CardPhase::Learning:
        return "learning";
    case CardPhase::Review:
        return "review";
    case CardPhase::Relearning:
        return "relearning";
    }
    return "new";
}

// Only answered cards are kept, so "new" is not among the phases read.
std::optional<CardPhase> parsePhase(const std::string& word) {
    // Matching against phaseWord keeps one table of words for both directions. A file's "new"
    // matches nothing here and ends as a bad phase.
    for (CardPhase phase : {CardPhase::Learning, CardPhase::Review, CardPhase::Relearning}) {
        if (word == phaseWord(phase)) {
            return phase;
        }
    }
    return std::nullopt;
}

// Only UnknownAspect and BadValue put the place into their sentence; the other reasons ignore it.
ProgressError refusal(Reason reason, const std::string& where = {}) {
    switch (reason) {
    case Reason::TooLarge:
        return {reason, "Soubor je na záznam postupu v procvičování příliš velký (přes 16 MB)."};
    case Reason::NotJson:
        return {reason, "Soubor není čitelný JSON, nejspíš je poškozený."};
    case Reason::NotProgress:
        return {reason, "Soubor není záznam postupu v procvičování návěstí."};
    case Reason::Newer:
        return {reason, "Soubor uložila novější verze programu a tato verze ho neumí přečíst."};
    case Reason::UnknownAspect:
        return {reason, "Soubor uvádí návěst nebo druh otázky, které tato verze nezná (položka " +
                            where + ")."};
    case Reason::BadValue:
        return {reason, "Soubor má v položce " + where + " neplatnou hodnotu."};
    }
    return {Reason::NotProgress, "Soubor není záznam postupu v procvičování návěstí."};
}

// Counts open brackets in one pass without building anything. Sixteen levels pass and the
// seventeenth returns true. Whether brackets pair up is left to the parser.
bool nestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets within a string are text, not nesting. The escaped flag covers just one
        // character: in "a\"[" the quote after the backslash does not end the string, so the
        // bracket is not counted, while in "a\\" the second backslash uses up the flag and the
        // quote does end it.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMostNesting) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// The pointer leads into the parsed tree, so the tree must outlive it. Null means the field is
// absent, which the readers below accept as input.
const json* member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Gives the integer when it lies in lo to hi, both included; a missing value, a string or a
// fraction gives nothing. Even 5.0 is refused, as the parser stores it as floating point. hi must
// not be negative, since it is cast to unsigned below.
std::optional<std::int64_t> integerIn(const json* value, std::int64_t lo, std::int64_t hi) {
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        // Compared while still unsigned: a number above the signed range would turn negative in
        // the cast and be tested as a different value.
        if (u > static_cast<std::uint64_t>(hi)) {
            return std::nullopt;
        }
        n = static_cast<std::int64_t>(u);
    } else {
        n = value->get<std::int64_t>();
    }
    if (n < lo || n > hi) {
        return std::nullopt;
    }
    return n;
}

// Accepts integers as well, so a whole number may stand for a stability or difficulty. The finite
// test is needed because NaN is neither below lo nor above hi and would pass both comparisons.
std::optional<double> numberIn(const json* value, double lo, double hi) {
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    const auto x = value->get<double>();
    if (!std::isfinite(x) || x < lo || x > hi) {
        return std::nullopt;
    }
    return x;
}

const std::string* stringOf(const json* value) {
    return value != nullptr && value->is_string() ? value->get_ptr<const json::string_t*>()
                                                  : nullptr;
}

// Where in the file a value is, for the message: "cards[3].stability". Written out only for
// the fault, not for every one of a year's reviews.
struct Place {
    const char* list;
    std::size_t index;
    std::string text(const char* field = nullptr) const {
        std::string out = std::string(list) + "[" + std::to_string(index) + "]";
        return field ? out + "." + field : out;
    }
};

// A review's fields in the order the log keeps them: [time, aspect, kind, rating, takenFor],
// the last only for a wrong answer that named another aspect.
enum LogField : std::size_t { LogTime, LogAspect, LogKind, LogRating, LogTakenFor, LogFields };

// Null past the end lets a four-item log entry go through the same code as a five-item one.
const json* at(const json& array, std::size_t index) {
    return index < array.size() ? &array[index] : nullptr;
}

// Reads the file's parts into plain values, stopping at the first fault.
class Reader {
public:
    // The fresh deck decides what a file may name: an aspect must have some card, and an aspect
    // with a kind must be one of the deck's own cards.
    explicit Reader(const Deck& fresh) {
        for (const Card& card : fresh.cards()) {
            aspects_.insert(card.key.aspect);
            cards_.insert({card.key.aspect, card.key.kind});
        }
    }

    // Set whenever a reading method returns nothing, so callers may dereference it right after an
    // empty result.
    std::optional<ProgressError> error;

    std::optional<Settings> settings(const json* value) {
        if (value == nullptr || !value->is_object()) {
            return fail(Reason::BadValue, "settings");
        }
        const auto retention = numberIn(member(*value, "retention"), kMinRetention, kMaxRetention);
        if (!retention) {
            return fail(Reason::BadValue, "settings.retention");
        }
        const auto perDay = integerIn(member(*value, "newPerDay"), 0, kMaxNewPerDay);
        if (!perDay) {
            return fail(Reason::BadValue, "settings.newPerDay");
        }
        // Files from before the exam date have none.
        std::optional<int> examDay;
        // An absent date is fine and leaves examDay empty; one that is present but not a string,
        // or not a date parseExamDate takes, refuses the file.
        if (const json* date = member(*value, "examDate")) {
            const std::string* text = stringOf(date);
            examDay = text ? parseExamDate(*text) : std::nullopt;
            if (!examDay) {
                return fail(Reason::BadValue, "settings.examDate");
            }
        }
        return Settings{*retention, static_cast<int>(*perDay), examDay};
    }

    // Reads all the fields first and reports afterwards, so the order of the checks table, not the
    // order of reading, decides which fault is named.
    std::optional<Card> card(const json& entry, Place place) {
        if (!entry.is_object()) {
            return fail(Reason::BadValue, place.text());
        }
        auto cardKey = key(member(entry, "aspect"), member(entry, "kind"), place);
        if (!cardKey) {
            return std::nullopt;
        }
        Card card;
        card.key = std::move(*cardKey);
        const std::string* phase = stringOf(member(entry, "phase"));
        const auto parsedPhase = phase ? parsePhase(*phase) : std::nullopt;
        const auto stability = numberIn(member(entry, "stability"), kMinStability, kMaxStability);
        const auto difficulty =
            numberIn(member(entry, "difficulty"), kMinDifficulty, kMaxDifficulty);
        const auto last = integerIn(member(entry, "lastReview"), 0, kLatestTime);
        // A card cannot fall due before its last review: with lastReview 1000, a due of 900 is
        // refused. When lastReview is itself bad, 0 stands in as the lower limit, and the table
        // reports lastReview before it reaches due.
        const auto due = integerIn(member(entry, "due"), last.value_or(0), kLatestTime);
        const auto reps = integerIn(member(entry, "reps"), 1, kMostReps);
        // A card cannot be forgotten more often than it was answered: 3 reps allow at most 3
        // lapses. With bad reps the limit drops to 0, but reps comes earlier in the table and is
        // the one named.
        const auto lapses = integerIn(member(entry, "lapses"), 0, reps.value_or(0));
        const std::pair<bool, const char*> checks[] = {{parsedPhase.has_value(), "phase"},
                                                       {stability.has_value(), "stability"},
                                                       {difficulty.has_value(), "difficulty"},
                                                       {last.has_value(), "lastReview"},
                                                       {due.has_value(), "due"},
                                                       {reps.has_value(), "reps"},
                                                       {lapses.has_value(), "lapses"}};
        // The dereferences after this loop rely on it: each optional used there has an entry in
        // the table.
        for (const auto& [ok, name] : checks) {
            if (!ok) {
                return fail(Reason::BadValue, place.text(name));
            }
        }
        card.phase = *parsedPhase;
        card.memory = {*stability, *difficulty};
        card.lastReview = *last;
        card.due = *due;
        card.reps = static_cast<int>(*reps);
        card.lapses = static_cast<int>(*lapses);
        return card;
    }

    std::optional<Review> review(const json& entry, Place place) {
        // LogTakenFor is 4 and LogFields is 5, so an entry holds four items, or five with the
        // aspect mistaken for the right one.
        if (!entry.is_array() || entry.size() < LogTakenFor || entry.size() > LogFields) {
            return fail(Reason::BadValue, place.text());
        }
        auto cardKey = key(at(entry, LogAspect), at(entry, LogKind), place);
        if (!cardKey) {
            return std::nullopt;
        }
        const auto time = integerIn(at(entry, LogTime), 0, kLatestTime);
        if (!time) {
            return fail(Reason::BadValue, place.text("time"));
        }
        // The range has to hold before the cast to Rating below, which checks nothing itself.
        const auto rating = integerIn(at(entry, LogRating), 1, 4);
        if (!rating) {
            return fail(Reason::BadValue, place.text("rating"));
        }
        std::string takenFor;
        // An empty string is accepted and means the same as a missing item; any other text must be
        // an aspect the deck knows.
        if (const json* value = at(entry, LogTakenFor)) {
            const std::string* text = stringOf(value);
            if (text == nullptr) {
                return fail(Reason::BadValue, place.text("takenFor"));
            }
            if (!text->empty() && !aspects_.contains(*text)) {
                return fail(Reason::UnknownAspect, place.text("takenFor"));
            }
            takenFor = *text;
        }
        return Review{*time, std::move(*cardKey), static_cast<Rating>(*rating),
                      std::move(takenFor)};
    }

private:
    // Shared by cards and log entries. The aspect is settled before the kind, so an entry with
    // both wrong is reported for its aspect. A value that is no string is a bad value; a string
    // with no match is an unknown aspect or kind.
    std::optional<CardKey> key(const json* aspectValue, const json* kindValue, Place place) {
        const std::string* aspect = stringOf(aspectValue);
        if (aspect == nullptr) {
            return fail(Reason::BadValue, place.text("aspect"));
        }
        if (!aspects_.contains(*aspect)) {
            return fail(Reason::UnknownAspect, place.text("aspect"));
        }
        const std::string* word = stringOf(kindValue);
        if (word == nullptr) {
            return fail(Reason::BadValue, place.text("kind"));
        }
        const auto kind = parseKind(*word);
        // A kind the aspect has no card of (a sequence card of a repetition) is as unknown
        // as a kind of no name.
        if (!kind || !cards_.contains({*aspect, *kind})) {
            return fail(Reason::UnknownAspect, place.text("kind"));
        }
        return CardKey{*aspect, *kind};
    }

    // Returning nullopt_t lets one call serve methods with different optional results. An error
    // already set is kept, so the first fault is the one reported.
    std::nullopt_t fail(Reason reason, const std::string& where) {
        if (!error) {
            error = refusal(reason, where);
        }
        return std::nullopt;
    }

    std::set<std::string, std::less<>> aspects_;
    std::set<std::pair<std::string, Kind>> cards_;
};

std::variant<Deck, ProgressError> readChecked(const json& root, const Catalog& catalog) {
    // The order matters: the object test comes before the lookups, and the string test before the
    // dereference.
    if (!root.is_object() || stringOf(member(root, "format")) == nullptr ||
        *stringOf(member(root, "format")) != kFormat) {
        return refusal(Reason::NotProgress);
    }
    // A missing, zero or negative version means no progress file. The upper limit is left wide so
    // that a higher version, such as 2 while the schema is 1, reaches the Newer answer below.
    const auto version =
        integerIn(member(root, "version"), 1, std::numeric_limits<std::int64_t>::max());
    if (!version) {
        return refusal(Reason::NotProgress);
    }
    if (*version > kSchemaVersion) {
        return refusal(Reason::Newer);
    }

    // Used twice: its cards tell the reader which keys exist, and it then receives the restored
    // parts.
    Deck deck(catalog);
    Reader reader(deck);
    const auto settings = reader.settings(member(root, "settings"));
    if (!settings) {
        return *reader.error;
    }

    const json* cardsJson = member(root, "cards");
    if (cardsJson == nullptr || !cardsJson->is_array()) {
        return refusal(Reason::BadValue, "cards");
    }
    std::vector<Card> cards;
    cards.reserve(cardsJson->size());
    std::set<std::pair<std::string, Kind>> seen;
    for (std::size_t i = 0; i < cardsJson->size(); ++i) {
        auto card = reader.card((*cardsJson)[i], {"cards", i});
        if (!card) {
            return *reader.error;
        }
        // Insert reports false for a key already present. Two entries for one card could carry
        // different schedules, with nothing to choose between them.
        if (!seen.insert({card->key.aspect, card->key.kind}).second) {
            return refusal(Reason::BadValue, Place{"cards", i}.text()); // the same card twice
        }
        cards.push_back(std::move(*card));
    }

    const json* logJson = member(root, "log");
    if (logJson == nullptr || !logJson->is_array()) {
        return refusal(Reason::BadValue, "log");
    }
    std::vector<Review> log;
    log.reserve(logJson->size());
    for (std::size_t i = 0; i < logJson->size(); ++i) {
        auto review = reader.review((*logJson)[i], {"log", i});
        if (!review) {
            return *reader.error;
        }
        log.push_back(std::move(*review));
    }

    // Last on purpose: each earlier fault has already returned, so the deck never holds part of a
    // file.
    deck.restore(*settings, std::move(cards), std::move(log));
    return deck;
}

} // namespace

std::string progressJson(const Deck& deck) {
    json cards = json::array();
    for (const Card& card : deck.cards()) {
        // Unanswered cards are left out because parsePhase does not take "new"; reading gets them
        // back from the fresh deck.
        if (card.phase == CardPhase::New) {
            continue;
        }
        cards.push_back({{"aspect", card.key.aspect},
                         {"kind", kindWord(card.key.kind)},
                         {"phase", phaseWord(card.phase)},
                         {"stability", card.memory.stability},
                         {"difficulty", card.memory.difficulty},
                         {"due", card.due},
                         {"lastReview", card.lastReview},
                         {"reps", card.reps},
                         {"lapses", card.lapses}});
    }
    json log = json::array();
    for (const Review& review : deck.log()) {
        // The items must stay in LogField's order, as reading finds them by position alone.
        json entry = json::array({review.time, review.card.aspect, kindWord(review.card.kind),
                                  static_cast<int>(review.rating)});
        // A right answer thus takes four items and a mix-up five, the two lengths review()
        // accepts.
        if (!review.takenFor.empty()) {
            entry.push_back(review.takenFor);
        }
        log.push_back(std::move(entry));
    }
    json settings = {{"retention", deck.settings().retention},
                     {"newPerDay", deck.settings().newPerDay}};
    // Left out rather than written as null, which settings() would refuse as a bad date.
    if (deck.settings().examDay) {
        settings["examDate"] = examDateText(*deck.settings().examDay);
    }
    const json root = {{"format", kFormat},
                       {"version", kSchemaVersion},
                       {"settings", std::move(settings)},
                       {"cards", std::move(cards)},
                       {"log", std::move(log)}};
    // Replacing bad UTF-8 rather than throwing: the ids come from the catalogue anyway.
    return root.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::variant<Deck, ProgressError> readProgress(std::string_view text, const Catalog& catalog) {
    // Comes before any scan of the text; exactly 16 * 1024 * 1024 bytes are still read.
    if (text.size() > kMaxProgressBytes) {
        return refusal(Reason::TooLarge);
    }
    if (nestedTooDeep(text)) {
        return refusal(Reason::NotProgress);
    }
    try {
        // The last argument turns exceptions for bad syntax off, so a broken file comes back as a
        // discarded value, tested next.
        const json root = json::parse(text, nullptr, false);
        if (root.is_discarded()) {
            return refusal(Reason::NotJson);
        }
        return readChecked(root, catalog);
    } catch (const std::exception&) {
        // Only running out of memory can get here: every value is checked before it is read.
        return refusal(Reason::TooLarge);
    }
}

} // namespace lumitrak::learn
