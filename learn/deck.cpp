/*
 * Keeps the cards in one fixed vector and refers to them elsewhere by index: sibling ranges,
 * teaching order, first-answer times and the relearn queue all count on cards_ keeping its size
 * and order after construction. next only reads this state and picks a card; record is what
 * changes it, updating the card's memory and due time, the queue, the log and the sitting. The
 * limit on new cards and the retention are worked out afresh from the exam plan at each call, so
 * they follow the time passed in. restore puts saved cards and log back and rebuilds from the log
 * what is not saved itself.
 */
#include "learn/deck.h"

#include "learn/teaching_order.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

namespace lumitrak::learn {

namespace {

// When a card never answered was first answered: never, later than any time.
constexpr Seconds kNever = std::numeric_limits<Seconds>::max();

// The start of the UTC day that holds TIME, also before 1970.
Seconds dayStart(Seconds time) {
    // Division rounds toward zero, so a negative time with a remainder needs one day less: -1
    // gives 0 - 1, day -1, which starts at -86400. Exactly -86400 has no remainder and stays day
    // -1.
    const Seconds day = time / kDay - (time % kDay < 0 ? 1 : 0);
    return day * kDay;
}

int dayNumber(Seconds time) {
    return static_cast<int>(dayStart(time) / kDay);
}

// Kind by kind, each for every aspect in the order given.
std::vector<CardKey> kindByKind(const std::vector<std::string>& aspectIds) {
    std::vector<CardKey> order;
    for (Kind kind : kAllKinds) {
        for (const std::string& id : aspectIds) {
            order.push_back({id, kind});
        }
    }
    return order;
}

// The cards of the catalogue, an aspect's kinds side by side in kAllKinds' order, each kind
// for the aspects that have its card.
std::vector<CardKey> cardsOf(const Catalog& catalog) {
    // Collecting by kind and then writing out by aspect keeps an aspect's cards next to each
    // other, which the constructor's sibling ranges depend on.
    std::vector<std::vector<Kind>> kinds(catalog.size());
    for (Kind kind : kAllKinds) {
        for (std::size_t aspect : cardAspects(catalog, kind)) {
            kinds[aspect].push_back(kind);
        }
    }
    std::vector<CardKey> keys;
    for (std::size_t aspect = 0; aspect < catalog.size(); ++aspect) {
        for (Kind kind : kinds[aspect]) {
            keys.push_back({catalog[aspect].id, kind});
        }
    }
    return keys;
}

// Every kind of each aspect, side by side.
std::vector<CardKey> everyKindOf(const std::vector<std::string>& aspectIds) {
    std::vector<CardKey> keys;
    for (const std::string& id : aspectIds) {
        for (Kind kind : kAllKinds) {
            keys.push_back({id, kind});
        }
    }
    return keys;
}

// Whole days from one review to the next; a clock set back counts as the same day.
int elapsedDays(Seconds from, Seconds to) {
    // Counts full 24-hour spans, not calendar days: 23 hours across midnight are 0 days. The cap
    // keeps the number within an int before the cast.
    return to <= from ? 0 : static_cast<int>(std::min<Seconds>((to - from) / kDay, 1 << 30));
}

} // namespace

Deck::Deck(const Catalog& catalog) : Deck(cardsOf(catalog), teachingOrder(catalog)) {}

Deck::Deck(const std::vector<std::string>& aspectIds)
    : Deck(everyKindOf(aspectIds), kindByKind(aspectIds)) {}

// Cards of one aspect must stand side by side in keys, and every key in teaching must also be in
// keys, or at() throws. fsrs_ can read settings_.retention here because settings_ is declared
// before it.
Deck::Deck(const std::vector<CardKey>& keys, const std::vector<CardKey>& teaching)
    : fsrs_(settings_.retention) {
    cards_.reserve(keys.size());
    for (const CardKey& key : keys) {
        Card card;
        card.key = key;
        cards_.push_back(std::move(card));
    }
    siblings_.reserve(keys.size());
    // Finds each run of equal aspects and gives every card in it the same range. Aspects A, A, A,
    // B, B yield {0, 3} three times and then {3, 5} twice.
    for (std::size_t first = 0; first < keys.size();) {
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].aspect == keys[first].aspect) {
            ++end;
        }
        siblings_.insert(siblings_.end(), end - first, Siblings{first, end});
        first = end;
    }
    // The keys are views into the strings held by cards_, so the map is built only once cards_ has
    // been filled.
    std::map<std::pair<std::string_view, Kind>, std::size_t> indices;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        indices.emplace(std::pair<std::string_view, Kind>(cards_[i].key.aspect, cards_[i].key.kind),
                        i);
    }
    for (const CardKey& key : teaching) {
        teaching_.push_back(indices.at({key.aspect, key.kind}));
    }
    introduced_.assign(cards_.size(), kNever);
}

// The setting is read back from the model, so both hold the same value after clamping.
void Deck::setRetention(double retention) {
    fsrs_ = Fsrs(retention);
    settings_.retention = fsrs_.desiredRetention();
}

void Deck::setNewPerDay(int count) {
    settings_.newPerDay = std::clamp(count, 0, kMaxNewPerDay);
}

void Deck::setExamDay(std::optional<int> day) {
    settings_.examDay = day;
}

void Deck::setSettings(const Settings& settings) {
    setRetention(settings.retention);
    setNewPerDay(settings.newPerDay);
    setExamDay(settings.examDay);
}

// Today's newly met cards are counted along with those still new, so the plan does not shift
// during the day. With 40 new in the morning and 5 answered since, it still sees 35 + 5 = 40, and
// newLeftToday then takes off the 5.
std::optional<ExamPlan> Deck::examPlan(Seconds now) const {
    if (!settings_.examDay) {
        return std::nullopt;
    }
    const Seconds today = dayStart(now);
    const auto newCards =
        std::count_if(cards_.begin(), cards_.end(),
                      [](const Card& card) { return card.phase == CardPhase::New; }) +
        std::count_if(introduced_.begin(), introduced_.end(),
                      [today](Seconds time) { return time != kNever && dayStart(time) == today; });
    // The first argument is the number of days left: exam day 20010 seen from day 20000 gives 10.
    // The last is the interval a new card gets when its first answer is right.
    return planToExam(*settings_.examDay - dayNumber(now), static_cast<int>(newCards),
                      settings_.newPerDay, settings_.retention,
                      fsrs_.intervalDays(fsrs_.first(Rating::Good)));
}

int Deck::newPerDay(Seconds now) const {
    const std::optional<ExamPlan> plan = examPlan(now);
    return plan ? plan->newPerDay : settings_.newPerDay;
}

// The plan's retention goes into a model of its own, so the learner's setting and fsrs_ stay as
// they were.
Fsrs Deck::fsrsAt(Seconds now) const {
    const std::optional<ExamPlan> plan = examPlan(now);
    return plan ? Fsrs(plan->retention) : fsrs_;
}

std::optional<std::size_t> Deck::indexOf(const CardKey& key) const {
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        if (cards_[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

const Card* Deck::find(const CardKey& key) const {
    const auto index = indexOf(key);
    return index ? &cards_[*index] : nullptr;
}

// A pause of exactly kSittingPause still belongs to the sitting. A time before the last answer,
// from a clock set back, does not.
bool Deck::inSitting(Seconds now) const {
    return lastAnswer_ && now >= *lastAnswer_ && now - *lastAnswer_ <= kSittingPause;
}

// New cards are passed over because their lastReview of 0 is no real answer. The sitting test
// covers midnight: a sibling answered at 23:55 still counts at 00:05, though the day has changed.
bool Deck::siblingAnswered(std::size_t index, Seconds now) const {
    const bool sitting = inSitting(now);
    for (std::size_t i = siblings_[index].first; i < siblings_[index].end; ++i) {
        const Card& card = cards_[i];
        if (i != index && card.phase != CardPhase::New &&
            (dayStart(card.lastReview) == dayStart(now) ||
             (sitting && card.lastReview >= sittingStart_))) {
            return true;
        }
    }
    return false;
}

// The queue is emptied only by the next record or a restore, so entries left from a sitting that
// has ended must be ignored here.
bool Deck::waiting(std::size_t index, Seconds now) const {
    if (!inSitting(now)) {
        return false;
    }
    return std::any_of(relearn_.begin(), relearn_.end(),
                       [index](const Relearn& entry) { return entry.card == index; });
}

std::optional<CardKey> Deck::next(Seconds now) const {
    const bool sitting = inSitting(now);
    if (sitting) {
        // The queue is in the order of the wrong answers, so of several cards whose gap has run
        // out the earliest comes first.
        for (const Relearn& entry : relearn_) {
            if (entry.gap <= 0) {
                return cards_[entry.card].key;
            }
        }
    }
    const bool planned = examPlan(now).has_value();
    // Before an exam a card not yet reviewed on a day after it was met goes before the
    // others, so that an aspect's other reviews do not keep taking its place.
    const auto rank = [this, planned](std::size_t i) {
        // The smaller pair goes first. Without a plan the first number is 1 for every card and the
        // due time alone decides.
        const bool unreviewed = dayStart(cards_[i].lastReview) == dayStart(introduced_[i]);
        return std::pair(planned && unreviewed ? 0 : 1, cards_[i].due);
    };
    std::optional<std::size_t> mostOverdue;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const Card& card = cards_[i];
        // A card answered wrong is due at once, so without the waiting test it would be asked
        // again before its gap is over.
        if (card.phase == CardPhase::New || card.due > now || waiting(i, now) ||
            siblingAnswered(i, now)) {
            continue;
        }
        if (!mostOverdue || rank(i) < rank(*mostOverdue)) {
            mostOverdue = i;
        }
    }
    std::optional<std::size_t> fresh;
    if (newLeftToday(now) > 0) {
        // A new card held back by a sibling is skipped, not dropped; it keeps its place in the
        // teaching order.
        for (std::size_t i : teaching_) {
            if (cards_[i].phase == CardPhase::New && !siblingAnswered(i, now)) {
                fresh = i;
                break;
            }
        }
    }
    // Before an exam today's new cards come first: a review put off a day is still made in
    // time, while a new card whose aspect is taken by a review every day would never be met.
    const std::optional<std::size_t> first =
        planned ? (fresh ? fresh : mostOverdue) : (mostOverdue ? mostOverdue : fresh);
    if (first) {
        return cards_[*first].key;
    }
    // Nothing else to ask: the card answered wrong comes back sooner than its gap.
    if (sitting && !relearn_.empty()) {
        return cards_[relearn_.front().card].key;
    }
    return std::nullopt;
}

void Deck::record(const CardKey& key, bool right, const std::string& takenFor, Seconds now) {
    const auto index = indexOf(key);
    if (!index) {
        return;
    }
    // Has to come before lastAnswer_ is set below. Clearing the queue also means that a card left
    // wrong in an earlier sitting no longer counts as a repeat, so another wrong answer is a
    // lapse.
    if (!inSitting(now)) {
        relearn_.clear();
        sittingStart_ = now;
    }
    const Fsrs fsrs = fsrsAt(now);
    const auto queued = std::find_if(relearn_.begin(), relearn_.end(),
                                     [&](const Relearn& entry) { return entry.card == *index; });
    const bool repeat = queued != relearn_.end();
    if (repeat) {
        relearn_.erase(queued);
    }
    // Runs before this card is queued, so its own answer does not shorten its gap. A gap of 3 goes
    // 2, 1, 0 over the next three answers to other cards, and then next returns the card.
    for (Relearn& entry : relearn_) {
        --entry.gap;
    }

    Card& card = cards_[*index];
    const Rating rating = right ? Rating::Good : Rating::Again;
    if (card.phase == CardPhase::New) {
        card.memory = fsrs.first(rating);
        introduced_[*index] = now;
    } else {
        // Needs the previous lastReview, which is overwritten further down.
        card.memory = fsrs.next(card.memory, elapsedDays(card.lastReview, now), rating);
    }
    if (right) {
        card.phase = CardPhase::Review;
        card.due = now + Seconds{fsrs.intervalDays(card.memory)} * kDay;
    } else {
        // Tested while the phase is still the old one: a first answer that is wrong is no lapse,
        // nor is a repeat from this sitting's queue.
        if (card.phase != CardPhase::New && !repeat) {
            ++card.lapses;
        }
        // A card that has once reached Review goes to Relearning; one never answered right stays
        // in Learning.
        const bool known = card.phase == CardPhase::Review || card.phase == CardPhase::Relearning;
        card.phase = known ? CardPhase::Relearning : CardPhase::Learning;
        card.due = now;
        relearn_.push_back({*index, kRelearnGap});
    }
    card.lastReview = now;
    ++card.reps;
    log_.push_back({now, key, rating, right ? std::string() : takenFor});
    lastAnswer_ = now;
}

// Also counts cards that next holds back for a sibling, so it can be above zero while next has
// nothing to ask.
int Deck::dueCount(Seconds now) const {
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(), [now](const Card& card) {
        return card.phase != CardPhase::New && card.due <= now;
    }));
}

int Deck::newLeftToday(Seconds now) const {
    const Seconds today = dayStart(now);
    const auto introducedToday =
        std::count_if(introduced_.begin(), introduced_.end(),
                      [today](Seconds time) { return time != kNever && dayStart(time) == today; });
    // The limit may be lowered during the day: with 4 cards met and a limit now of 2, the result
    // is 0, not -2.
    return std::max(0, newPerDay(now) - static_cast<int>(introducedToday));
}

std::vector<CardKey> Deck::leeches() const {
    std::vector<CardKey> keys;
    for (const Card& card : cards_) {
        if (card.leech()) {
            keys.push_back(card.key);
        }
    }
    return keys;
}

std::vector<Confusion> Deck::confusions() const {
    // Counts by pair of aspects, whatever the kind of question. The stable sort below leaves equal
    // counts in the map's order, by aspect and then by takenFor.
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const Review& review : log_) {
        if (review.rating == Rating::Again && !review.takenFor.empty()) {
            ++counts[{review.card.aspect, review.takenFor}];
        }
    }
    std::vector<Confusion> out;
    out.reserve(counts.size());
    for (const auto& [pair, count] : counts) {
        out.push_back({pair.first, pair.second, count});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    return out;
}

double Deck::knownShare(const std::string& aspect, Seconds now) const {
    double sum = 0;
    int count = 0;
    for (const Card& card : cards_) {
        if (card.key.aspect != aspect) {
            continue;
        }
        ++count;
        // A card whose last answer was wrong is not known, however recent.
        if (card.phase == CardPhase::Review) {
            // The time is passed on in fractions of a day, and a clock set back counts as no time
            // gone.
            const double days = static_cast<double>(std::max<Seconds>(0, now - card.lastReview));
            sum += fsrs_.retrievability(card.memory, days / kDay);
        }
    }
    // Divides by all of the aspect's cards: one with a recall of 0.9 and one still new give 0.45.
    return count == 0 ? 0 : sum / count;
}

void Deck::restore(Settings settings, std::vector<Card> cards, std::vector<Review> log) {
    setSettings(settings);
    // Each saved card replaces the one with the same key, in its place, so the index ranges and
    // the teaching order stay valid.
    for (Card& card : cards) {
        if (const auto index = indexOf(card.key)) {
            cards_[*index] = std::move(card);
        }
    }
    log_ = std::move(log);
    // A year's log is some 20 000 reviews: look the cards up by key, not one by one.
    std::map<std::pair<std::string_view, Kind>, std::size_t> indices;
    // Built after the saved cards are in place, since its keys are views into their strings.
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        indices.emplace(std::pair<std::string_view, Kind>(cards_[i].key.aspect, cards_[i].key.kind),
                        i);
    }
    introduced_.assign(cards_.size(), kNever);
    for (const Review& review : log_) {
        const auto found = indices.find({review.card.aspect, review.card.kind});
        if (found != indices.end()) {
            Seconds& first = introduced_[found->second];
            // Taking the minimum finds the first answer even if the log is not in time order.
            first = std::min(first, review.time);
        }
    }
    // sittingStart_ needs no reset: without a last answer the next record starts a new sitting and
    // sets it.
    relearn_.clear();
    lastAnswer_.reset();
}

} // namespace lumitrak::learn
