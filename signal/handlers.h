// Every operation that changes the panel, under the names the rest of the program uses.
// The handlers act on the panel they are given; none of them keeps state of its own.
#pragma once

#include "signal/panel.h"

namespace lumitrak {

// Stop, calling-on and shunting.
void c1Click(Panel& panel);
void c2Click(Panel& panel);
void c7Click(Panel& panel);

// Caution, clear, repetition and the two speed lists.
void c4Click(Panel& panel);
void c5Click(Panel& panel);
void c8Click(Panel& panel);
void c3Change(Panel& panel);
void c6Change(Panel& panel);

// Distant signal, cab repeater and the vigilance note.
void Button2Click(Panel& panel);
void UpdateRepeater(Panel& panel);
void CheckBox2Click(Panel& panel);
void ApplyNoteRule(Panel& panel);

// Flashing: one tick of the fast (270 ms) and of the slow (540 ms) timer.
void FaTimer(Panel& panel);
void SlTimer(Panel& panel);

// Window width and side panel.
void FormCreate(Panel& panel);
void ShowDistantPanel(Panel& panel, bool show);
void ShowRepeaterPanel(Panel& panel, bool show);
void c9Click(Panel& panel);
void c10Click(Panel& panel);
void c11Click(Panel& panel);

// The About window locks the main window while it is open.
void Button3Click(Panel& panel);
void FormCloseQuery(Panel& panel);

} // namespace lumitrak
