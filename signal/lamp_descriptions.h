// What assistive technologies read of the signals: the state the signal logic gives each
// lamp, each signal and the vigilance note, in Czech (UTF-8). A flashing lamp reads as
// flashing whether it happens to be lit or dark at the moment, so the texts change with the
// aspect, not with the timers. Every front end reads the same texts from here.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"

#include <string>

namespace lumitrak {

// The note beside the cab repeater while the driver must operate the vigilance device.
inline constexpr const char* kVigilanceNote = "Vyžaduje obsluhu TB";
// The signal as a user calls it: "Samostatná předvěst".
const char* signalName(SignalId signal);
// How a look is said: "nesvítí", "svítí", "bliká pomalu" or "bliká rychle".
const char* lookWord(LampCode look);
// The lamp's look in those words.
std::string lampDescription(const Panel& panel, const LampInfo& lamp);
// The signal's lamps by their state, as "svítí: Červená; bliká pomalu: Zelená", or "tma".
std::string signalDescription(const Panel& panel, SignalId signal);
// Whether the main signal is read with its aspect's name, or by its lamps alone, as it is
// while a learner is asked which aspect it shows.
enum class Naming { Named, LampsOnly };
// The main signal is read by its aspect's name first: "Stůj; svítí: Červená".
std::string mainSignalDescription(const Panel& panel, Naming naming = Naming::Named);
// The main signal's tooltip: the aspect's name, a line break, and what it orders; empty when
// the aspect must not be named.
std::string mainSignalToolTip(const Panel& panel, Naming naming = Naming::Named);
// "zobrazena" or "skryta", for the vigilance note.
std::string noteDescription(const Panel& panel);

} // namespace lumitrak
