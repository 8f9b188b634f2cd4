/*
 * Turns the look of the lamps, as lampLook() derives it from the panel, into the Czech texts that
 * are read out. The texts build on one another: a word for a look, the lamps of a signal grouped
 * by that word, and for the main signal the aspect's name in front. Nothing is stored, so a text
 * reflects the panel at the moment of the call.
 */
#include "signal/lamp_descriptions.h"

#include "signal/aspect_names.h"

#include <vector>

namespace lumitrak {
namespace {

std::string joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& part : parts) {
        // Tests the text built so far, not the position, so a leading empty part would get no
        // separator after it.
        if (!out.empty()) {
            out += separator;
        }
        out += part;
    }
    return out;
}

} // namespace

const char* lookWord(LampCode look) {
    switch (look) {
    case LampDark:
        return "nesvítí";
    case LampSteady:
        return "svítí";
    case LampSlow:
        return "bliká pomalu";
    case LampFast:
        return "bliká rychle";
    }
    return "";
}

const char* signalName(SignalId signal) {
    switch (signal) {
    case SignalId::Main:
        return "Hlavní lumitrak";
    case SignalId::Distant:
        return "Samostatná předvěst";
    case SignalId::Repeater:
        return "Návěstní opakovač";
    }
    return "";
}

std::string lampDescription(const Panel& panel, const LampInfo& lamp) {
    return lookWord(lampLook(panel, lamp));
}

std::string signalDescription(const Panel& panel, SignalId signal) {
    std::vector<std::string> parts;
    // Lit lamps first, then the slow and the fast ones; dark lamps are left out.
    for (LampCode shown : {LampSteady, LampSlow, LampFast}) {
        // A lamp has exactly one look, so it lands in one group at most, and the names keep table
        // order: s1 and s5 both steady give "svítí: Horní žlutá, Dolní žlutá".
        std::vector<std::string> names;
        for (const LampInfo& lamp : lampsOf(signal)) {
            if (lampLook(panel, lamp) == shown) {
                names.emplace_back(lamp.name);
            }
        }
        if (!names.empty()) {
            parts.push_back(std::string(lookWord(shown)) + ": " + joined(names, ", "));
        }
    }
    return parts.empty() ? std::string("tma") : joined(parts, "; ");
}

std::string mainSignalDescription(const Panel& panel, Naming naming) {
    const std::string lamps = signalDescription(panel, SignalId::Main);
    return naming == Naming::Named ? aspectName(panel) + "; " + lamps : lamps;
}

std::string mainSignalToolTip(const Panel& panel, Naming naming) {
    return naming == Naming::Named ? aspectName(panel) + "\n" + aspectMeaning(panel)
                                   : std::string();
}

std::string noteDescription(const Panel& panel) {
    return panel.Label6.visible ? "zobrazena" : "skryta";
}

} // namespace lumitrak
