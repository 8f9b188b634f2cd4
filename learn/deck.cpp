#include "learn/deck.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

namespace lumitrak::learn {

namespace {

// When a card never answered was first answered: never, later than any time.
constexpr Seconds kNever = std::numeric_limits<Seconds>::max();

std::vector<std::string> idsOf(const Catalog& catalog) {
    std::vector<std::string> ids;
    ids.reserve(catalog.size());
    for (const Aspect& aspect : catalog.aspects()) {
        ids.push_back(aspect.id);
    }
    return ids;
}

// The start of the UTC day that holds TIME, also before 1970.
Seconds dayStart(Seconds time) {
    const Seconds day = time / kDay - (time % kDay < 0 ? 1 : 0);
    return day * kDay;
}

// Whole days from one review to the next; a clock set back counts as the same day.
int elapsedDays(Seconds from, Seconds to) {
    return to <= from ? 0 : static_cast<int>(std::min<Seconds>((to - from) / kDay, 1 << 30));
}

} // namespace

Deck::Deck(const Catalog& catalog) : Deck(idsOf(catalog)) {}

Deck::Deck(const std::vector<std::string>& aspectIds) : fsrs_(settings_.retention) {
    cards_.reserve(aspectIds.size() * std::size(kAllKinds));
    for (const std::string& id : aspectIds) {
        for (Kind kind : kAllKinds) {
            Card card;
            card.key = {id, kind};
            cards_.push_back(std::move(card));
        }
    }
    introduced_.assign(cards_.size(), kNever);
}

void Deck::setRetention(double retention) {
    fsrs_ = Fsrs(retention);
    settings_.retention = fsrs_.desiredRetention();
}

void Deck::setNewPerDay(int count) {
    settings_.newPerDay = std::clamp(count, 0, kMaxNewPerDay);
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

bool Deck::inSitting(Seconds now) const {
    return lastAnswer_ && now >= *lastAnswer_ && now - *lastAnswer_ <= kSittingPause;
}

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
        for (const Relearn& entry : relearn_) {
            if (entry.gap <= 0) {
                return cards_[entry.card].key;
            }
        }
    }
    std::optional<std::size_t> mostOverdue;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const Card& card = cards_[i];
        if (card.phase == CardPhase::New || card.due > now || waiting(i, now)) {
            continue;
        }
        if (!mostOverdue || card.due < cards_[*mostOverdue].due) {
            mostOverdue = i;
        }
    }
    if (mostOverdue) {
        return cards_[*mostOverdue].key;
    }
    if (newLeftToday(now) > 0) {
        for (const Card& card : cards_) {
            if (card.phase == CardPhase::New) {
                return card.key;
            }
        }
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
    if (!inSitting(now)) {
        relearn_.clear();
    }
    const auto queued = std::find_if(relearn_.begin(), relearn_.end(),
                                     [&](const Relearn& entry) { return entry.card == *index; });
    const bool repeat = queued != relearn_.end();
    if (repeat) {
        relearn_.erase(queued);
    }
    for (Relearn& entry : relearn_) {
        --entry.gap;
    }

    Card& card = cards_[*index];
    const Rating rating = right ? Rating::Good : Rating::Again;
    if (card.phase == CardPhase::New) {
        card.memory = fsrs_.first(rating);
        introduced_[*index] = now;
    } else {
        card.memory = fsrs_.next(card.memory, elapsedDays(card.lastReview, now), rating);
    }
    if (right) {
        card.phase = CardPhase::Review;
        card.due = now + Seconds{fsrs_.intervalDays(card.memory)} * kDay;
    } else {
        if (card.phase != CardPhase::New && !repeat) {
            ++card.lapses;
        }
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
    return std::max(0, settings_.newPerDay - static_cast<int>(introducedToday));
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
            const double days = static_cast<double>(std::max<Seconds>(0, now - card.lastReview));
            sum += fsrs_.retrievability(card.memory, days / kDay);
        }
    }
    return count == 0 ? 0 : sum / count;
}

void Deck::restore(Settings settings, std::vector<Card> cards, std::vector<Review> log) {
    setRetention(settings.retention);
    setNewPerDay(settings.newPerDay);
    for (Card& card : cards) {
        if (const auto index = indexOf(card.key)) {
            cards_[*index] = std::move(card);
        }
    }
    log_ = std::move(log);
    // A year's log is some 20 000 reviews: look the cards up by key, not one by one.
    std::map<std::pair<std::string_view, Kind>, std::size_t> indices;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        indices.emplace(std::pair<std::string_view, Kind>(cards_[i].key.aspect, cards_[i].key.kind),
                        i);
    }
    introduced_.assign(cards_.size(), kNever);
    for (const Review& review : log_) {
        const auto found = indices.find({review.card.aspect, review.card.kind});
        if (found != indices.end()) {
            Seconds& first = introduced_[found->second];
            first = std::min(first, review.time);
        }
    }
    relearn_.clear();
    lastAnswer_.reset();
}

} // namespace lumitrak::learn
