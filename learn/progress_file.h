// A learner's deck as the JSON file kept between sittings and moved between the desktop and
// the page: a schema version, the settings, every card that has been reviewed, and the log.
// Reading is for untrusted input: nothing is taken until the whole text has been checked.
//   {"format": "lumitrak-progress", "version": 1,
//    "settings": {"retention": 0.9, "newPerDay": 5, "examDate": "2026-01-15"},
//    "cards": [{"aspect": ID, "kind": "name", "phase": "review", "stability": 2.3,
//               "difficulty": 2.1, "due": SECONDS, "lastReview": SECONDS, "reps": 1,
//               "lapses": 0}, ...],
//    "log": [[SECONDS, ID, "name", RATING], [SECONDS, ID, "side", 1, TAKEN_FOR_ID], ...]}
// The exam date is left out when none is set, as files written before it had none.
// Times are seconds since 1970 (UTC); a rating is FSRS's 1 (again) to 4 (easy). The log's
// entries are lists to keep a year of them (some 20 000) small and quick to read.
#pragma once

#include "learn/catalog.h"
#include "learn/deck.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace lumitrak::learn {

inline constexpr int kSchemaVersion = 1;
// A year of daily practice is about 2 MB; anything far larger is no file of ours.
inline constexpr std::size_t kMaxProgressBytes = 16 * 1024 * 1024;

std::string progressJson(const Deck& deck);

struct ProgressError {
    enum class Reason { TooLarge, NotJson, NotProgress, Newer, UnknownAspect, BadValue };
    Reason reason;
    std::string message; // one Czech sentence for the learner
};

// The deck that TEXT keeps, on top of a fresh deck of the catalogue, or why it is refused.
std::variant<Deck, ProgressError> readProgress(std::string_view text, const Catalog& catalog);

} // namespace lumitrak::learn
