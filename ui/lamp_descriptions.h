// What assistive technologies read of the signals: the Czech name of each lamp and the
// state the signal logic gives it. A flashing lamp reads as flashing whether it happens to
// be lit or dark at the moment, so the texts change with the aspect, not with the timers.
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
