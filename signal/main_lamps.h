// Showing an aspect on the main signal and locking the selectors that may not join it.
#pragma once

#include "signal/lamps.h"
#include "signal/panel.h"

#include <array>

namespace lumitrak {

// Darkens the main signal, lights or marks for flashing the lamps s1..s8 by their codes,
// enables c1..c8 and then disables every selector whose flag is 1. A flashing lamp is left
// dark: the next tick of its timer lights it.
void SetMainLamps(Panel& panel, int s1, int s2, int s3, int s4, int s5, int s6, int s7, int s8,
                  int c1, int c2, int c3, int c4, int c5, int c6, int c7, int c8);

// The same with the codes and flags as arrays, as the aspect tables hold them.
using MainLampCodes = std::array<int, kLampCount<SignalId::Main>>;
using MainSelectorFlags = std::array<int, 8>;
void showMainLamps(Panel& panel, const MainLampCodes& codes, const MainSelectorFlags& disabled);

} // namespace lumitrak
