/*
 * Reads a panel into comparable values, and writes the main signal's lamps as a short text that
 * can be read back. selectorKey takes what the user has set, signalOutputs what the lamps and
 * selectors then show, and neither changes the panel. lampsField and parseLampsField share one
 * lamp table and lookName, so the ids and looks written are the ones accepted.
 */
#include "signal/signal_outputs.h"

namespace lumitrak {
namespace {

template <std::size_t N>
void readLamps(const Panel& panel, SignalId signal, std::array<LampCode, N>& looks) {
    const auto lamps = lampsOf(signal);
    // N comes from the array, so a shorter array reads just the first lamps: the repeater's leaves
    // out the last one.
    for (std::size_t i = 0; i < N; ++i) {
        looks[i] = lampLook(panel, lamps[i]);
    }
}

} // namespace

std::array<bool*, 8> mainSelectorsEnabled(Panel& panel) {
    return {&panel.c1.enabled, &panel.c2.enabled, &panel.c3.enabled, &panel.c4.enabled,
            &panel.c5.enabled, &panel.c6.enabled, &panel.c7.enabled, &panel.c8.enabled};
}

std::array<bool, 8> mainSelectorsEnabled(const Panel& panel) {
    std::array<bool, 8> enabled{};
    // The cast lets one list of the flags serve both overloads; the pointers are only read here,
    // so the panel stays unchanged.
    const auto flags = mainSelectorsEnabled(const_cast<Panel&>(panel));
    for (std::size_t i = 0; i < flags.size(); ++i) {
        enabled[i] = *flags[i];
    }
    return enabled;
}

SelectorKey selectorKey(const Panel& panel) {
    SelectorKey key;
    for (std::size_t i = 0; i < kMainCheckBoxes.size(); ++i) {
        key.ticked[i] = checkBox(panel, kMainCheckBoxes[i]).checked;
    }
    key.c3 = panel.c3.itemIndex;
    key.c6 = panel.c6.itemIndex;
    return key;
}

SignalOutputs signalOutputs(const Panel& panel) {
    SignalOutputs out;
    readLamps(panel, SignalId::Main, out.main);
    out.enabled = mainSelectorsEnabled(panel);
    readLamps(panel, SignalId::Distant, out.distant);
    readLamps(panel, SignalId::Repeater, out.repeater);
    out.label6 = panel.Label6.visible;
    return out;
}

std::string lampsField(const SignalOutputs& outputs) {
    std::string field;
    const auto lamps = lampsOf(SignalId::Main);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        if (outputs.main[i] != LampDark) {
            field += field.empty() ? "" : " ";
            field += std::string(lamps[i].id) + ":" + lookName(outputs.main[i]);
        }
    }
    return field;
}

std::optional<SignalOutputs> parseLampsField(std::string_view field) {
    SignalOutputs outputs;
    const auto lamps = lampsOf(SignalId::Main);
    while (!field.empty()) {
        const std::size_t end = field.find(' ');
        // For the last item END is npos, which substr takes as the rest of the field.
        const std::string_view item = field.substr(0, end);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        std::size_t lamp = 0;
        while (lamp < lamps.size() && lamps[lamp].id != item.substr(0, colon)) {
            ++lamp;
        }
        std::optional<LampCode> look;
        // LampDark is not among the looks tried, so a dark lamp that is written out is refused.
        for (const LampCode each : {LampSteady, LampFast, LampSlow}) {
            if (item.substr(colon + 1) == lookName(each)) {
                look = each;
            }
        }
        // A lamp that already has a look was named before, so "s1:slow s1:steady" fails at its
        // second item.
        if (lamp == lamps.size() || !look || outputs.main[lamp] != LampDark) {
            return std::nullopt;
        }
        outputs.main[lamp] = *look;
        if (end == std::string_view::npos) {
            break;
        }
        field.remove_prefix(end + 1);
        if (field.empty()) {
            return std::nullopt; // a trailing space
        }
    }
    return outputs;
}

} // namespace lumitrak
