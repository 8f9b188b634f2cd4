// The panel as a front end outside C++ reads it: one JSON object with every control's
// state, every lamp's light and look, the panels shown, the window's width and lock, and the
// texts assistive technologies read. Names are the panel's own (c1, s1, GroupBox2...).
#pragma once

#include "signal/lamp_descriptions.h"
#include "signal/panel.h"
#include "signal/session.h"

#include <string>
#include <vector>

namespace lumitrak {

// {"width":307,"enabled":true,
//  "boxes":{"c1":{"checked":false,"enabled":true,"visible":true},...},
//  "lists":{"c3":{"index":0,"enabled":false},...},
//  "radios":{"c10":{"checked":true,"enabled":false},...},
//  "lamps":{"s1":{"lit":false,"look":0,"description":"nesvítí"},...},
//  "shown":{"Label6":false,"GroupBox2":false,"GroupBox3":false},
//  "descriptions":{"GroupBox1":"...","GroupBox2":"...","GroupBox3":"...","Label6":"..."},
//  "toolTips":{"GroupBox1":"..."}}
// A lamp's look is its LampCode: 0 dark, 1 steady, 270 fast, 540 slow.
// With Naming::LampsOnly the main signal's description and tooltip name no aspect.
std::string panelViewJson(const Panel& panel, Naming naming = Naming::Named);

// The news of one event for the page: [{"about":"GroupBox1","text":"..."},...], where
// "about" names the signal's group box.
std::string newsJson(const std::vector<News>& news);

} // namespace lumitrak
