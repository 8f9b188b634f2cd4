/*
 * Turns the states found by exploring the rules into the list of aspects, then answers searches
 * over it. Catalog::build makes the whole list in one pass, in the exploration's order; the
 * searches scan it from the front and return positions in it. lookDistance needs no catalog and
 * compares two sets of outputs directly.
 */
#include "learn/catalog.h"

#include "signal/aspect_names.h"
#include "signal/lamp_descriptions.h"
#include "signal/reachable.h"

namespace lumitrak::learn {
namespace {

std::string aspectId(const SelectorKey& key) {
    std::string id;
    for (std::size_t i = 0; i < key.ticked.size(); ++i) {
        if (key.ticked[i]) {
            id += id.empty() ? "" : "+";
            id += controlName(kMainCheckBoxes[i]);
        }
    }
    // With nothing ticked a dash holds the first place, so a state with both numbers 0 reads
    // "-/0/0". The order of kMainCheckBoxes is part of every id.
    return (id.empty() ? std::string("-") : id) + "/" + std::to_string(key.c3) + "/" +
           std::to_string(key.c6);
}

// What a side signal shows for the state of PANEL, with its panel brought up as a user
// would: the box that shows the side panel ticked and the signal's radio button chosen.
std::string sideReading(Panel panel, RadioId radio, SignalId signal) {
    // The panel is a copy, so the caller's example stays unchanged. The check is needed because
    // toggling a box already ticked would clear it.
    if (!panel.c9.checked) {
        toggleBox(panel, CheckBoxId::c9);
    }
    chooseRadio(panel, radio);
    std::string text = signalDescription(panel, signal);
    if (signal == SignalId::Repeater && panel.Label6.visible) {
        text += std::string("; ") + kVigilanceNote;
    }
    return text;
}

} // namespace

Catalog Catalog::build() {
    Catalog catalog;
    for (ReachableState& state : exploreReachableStates().states) {
        Aspect aspect;
        aspect.id = aspectId(state.key);
        aspect.name = aspectName(state.outputs);
        aspect.meaning = aspectMeaning(state.example);
        aspect.lamps = signalDescription(state.example, SignalId::Main);
        aspect.distant = sideReading(state.example, RadioId::c10, SignalId::Distant);
        aspect.repeater = sideReading(state.example, RadioId::c11, SignalId::Repeater);
        aspect.outputs = state.outputs;
        aspect.example = state.example;
        // The path is moved, not copied, as the state is not used again after this.
        aspect.path = std::move(state.path);
        catalog.aspects_.push_back(std::move(aspect));
    }
    return catalog;
}

std::optional<std::size_t> Catalog::find(std::string_view id) const {
    for (std::size_t i = 0; i < aspects_.size(); ++i) {
        if (aspects_[i].id == id) {
            return i;
        }
    }
    return std::nullopt;
}

// Compares the main signal alone, so aspects that differ only in the side signals count as equal
// and the first one is returned.
std::optional<std::size_t> Catalog::showing(const SignalOutputs& outputs) const {
    for (std::size_t i = 0; i < aspects_.size(); ++i) {
        if (aspects_[i].outputs.main == outputs.main) {
            return i;
        }
    }
    return std::nullopt;
}

std::string Catalog::lampsRead(const SignalOutputs& outputs) const {
    const std::optional<std::size_t> aspect = showing(outputs);
    return aspect ? aspects_[*aspect].lamps : std::string();
}

int lookDistance(const SignalOutputs& a, const SignalOutputs& b) {
    int distance = 0;
    for (std::size_t i = 0; i < a.main.size(); ++i) {
        if (a.main[i] != b.main[i]) {
            // A lamp dark on one side only adds 2, and one lit on both sides but differently adds
            // 1; a pair with one of each is 3 apart.
            distance += a.main[i] == LampDark || b.main[i] == LampDark ? 2 : 1;
        }
    }
    return distance;
}

} // namespace lumitrak::learn
