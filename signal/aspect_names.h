// What an aspect of the main signal is called and what it tells the driver, for teaching:
// the official Czech name, read from the lamps the signal shows, and a one-line meaning
// composed from the selectors. Texts are UTF-8.
#pragma once

#include "signal/panel.h"
#include "signal/signal_outputs.h"

#include <optional>
#include <string>
#include <vector>

namespace lumitrak {

// The aspect's name, from the main signal's lamps alone, so that two states showing the
// same lamps always share it; empty for lamps that form no aspect of the system.
std::string aspectName(const SignalOutputs& outputs);
std::string aspectName(const Panel& panel);

// The kind of aspect its name makes it; the speeds shown with it do not change the family.
enum class AspectFamily {
    Dark,
    Stop,
    Clear,
    Caution,
    Expected,         // Očekávejte rychlost
    SpeedAndClear,    // Rychlost … a volno
    SpeedAndCaution,  // Rychlost … a výstraha
    SpeedAndExpected, // Rychlost … a očekávejte …
    CallingOn,
    Shunting,
    Repetition, // every aspect that repeats another's
};
// None for lamps that form no aspect of the system.
std::optional<AspectFamily> aspectFamily(const SignalOutputs& outputs);

// What the aspect orders, as "Traťová rychlost; příští návěstidlo: Stůj": the speed from this
// signal and what the next one shows, or what the aspect allows instead of a train's run.
std::string aspectMeaning(const Panel& panel);

// Which lit lamp says what, in the lamps' order, as "Horní žlutá bliká pomalu: očekávejte
// 40 km/h"; the strips are read together with the lower yellow lamp. Empty when dark.
std::vector<std::string> lampReadings(const SignalOutputs& outputs);

} // namespace lumitrak
