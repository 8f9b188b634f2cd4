/*
 * Keeps one question open at a time, made from the deck's next due card, so that repeated calls
 * show the same question until an answer is judged, recorded and cleared.
 */
#include "learn/practice.h"

namespace lumitrak::learn {

Practice::Practice(const Catalog& catalog, Deck& deck, std::uint64_t seed)
    : catalog_(&catalog), deck_(&deck), random_(seed) {}

const Question* Practice::question(Seconds now) {
    if (!open_) {
        const std::optional<CardKey> card = deck_->next(now);
        if (!card) {
            return nullptr;
        }
        const std::optional<std::size_t> aspect = catalog_->find(card->aspect);
        if (!aspect) {
            return nullptr;
        }
        openCard_ = card;
        open_ = makeQuestion(*catalog_, *aspect, card->kind, random_.below(2) == 1, random_);
    }
    return &*open_;
}

Verdict Practice::answer(const Response& response, Seconds now) {
    if (!open_) {
        return {};
    }
    Verdict verdict = judge(*catalog_, *open_, response);
    // Must run before the resets, as the key comes from openCard_, set together with open_ in
    // question().
    deck_->record(*openCard_, verdict.right,
                  verdict.takenFor ? (*catalog_)[*verdict.takenFor].id : std::string(), now);
    open_.reset();
    openCard_.reset();
    return verdict;
}

} // namespace lumitrak::learn
