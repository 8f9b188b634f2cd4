// A practice sitting: the deck's next card asked as a question, the learner's answer judged
// and recorded at once, with its explanation. Every front end shows one of these.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"
#include "learn/question.h"

#include <cstdint>
#include <optional>

namespace lumitrak::learn {

class Practice {
public:
    Practice(const Catalog& catalog, Deck& deck, std::uint64_t seed);

    // The open question, asking the deck for the next one when none is open; none when
    // nothing is due now.
    const Question* question(Seconds now);
    // Judges and records the open question's answer; the question is then closed.
    Verdict answer(const Response& response, Seconds now);

    const Deck& deck() const { return *deck_; }

private:
    const Catalog* catalog_;
    Deck* deck_;
    Random random_;
    std::optional<CardKey> openCard_;
    std::optional<Question> open_;
};

} // namespace lumitrak::learn
