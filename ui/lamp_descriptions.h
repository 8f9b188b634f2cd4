// What assistive technologies read of the signals, as the windows' strings: the Czech name
// of each lamp and the state texts of the signal logic.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"

#include <QString>

namespace lumitrak::ui {

QString lampName(Shape Panel::*lamp);
// "svítí", "nesvítí", "bliká pomalu" or "bliká rychle".
QString lampDescription(const Panel& panel, Shape Panel::*lamp);
// The signal's lamps by their state, as "svítí: Červená; bliká pomalu: Zelená", or "tma".
QString signalDescription(const Panel& panel, SignalId signal);
// "zobrazena" or "skryta", for the vigilance note.
QString noteDescription(const Panel& panel);

} // namespace lumitrak::ui
