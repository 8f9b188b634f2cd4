// Any bytes at all as a progress file: the reader accepts them or refuses them with a
// message, never crashing or tripping a sanitizer, and a deck it accepts writes out as a file
// that reads back as the same deck.
#include "learn/catalog.h"
#include "learn/progress_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumitrak::learn;
    static const Catalog catalog = Catalog::build();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = readProgress(text, catalog);
    if (const auto* error = std::get_if<ProgressError>(&read)) {
        if (error->message.empty()) {
            std::abort();
        }
        return 0;
    }
    const Deck& deck = std::get<Deck>(read);
    const auto again = readProgress(progressJson(deck), catalog);
    const Deck* copy = std::get_if<Deck>(&again);
    if (copy == nullptr || copy->settings() != deck.settings() || copy->cards() != deck.cards() ||
        copy->log() != deck.log()) {
        std::abort();
    }
    return 0;
}
