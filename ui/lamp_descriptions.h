// What assistive technologies read of the signals: the Czech name of each lamp and the
// state the signal logic gives it. A flashing lamp reads as flashing whether it happens to
// be lit or dark at the moment, so the texts change with the aspect, not with the timers.
#pragma once

#include "signal/panel.h"

#include <QString>

#include <span>

namespace lumitrak::ui {

enum class SignalId { Main, Distant, Repeater };

struct LampInfo {
    Shape Panel::*lamp;
    SignalId signal;
    FlashMode Panel::*flash; // the lamp's flash mode, or null for a lamp that only shows steady
    const char* name;        // UTF-8
};

// Every lamp of the three signals, each signal's from the top down.
std::span<const LampInfo> lampTable();

QString lampName(Shape Panel::*lamp);
// "svítí", "nesvítí", "bliká pomalu" or "bliká rychle".
QString lampDescription(const Panel& panel, Shape Panel::*lamp);
// The signal's lamps by their state, as "svítí: Červená; bliká pomalu: Zelená", or "tma".
QString signalDescription(const Panel& panel, SignalId signal);
// "zobrazena" or "skryta", for the vigilance note.
QString noteDescription(const Panel& panel);

} // namespace lumitrak::ui
