// The line's view as the page reads it, as JSON: each signal with its panel as panelViewJson
// writes it, the choices a main signal may be set to, the scenes, and the news of a change.
#pragma once

#include "signal/line_view.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumitrak {

// {"address":"trat=…","train":1,            (null without a train)
//  "distant":SIGNAL,                         (null without one)
//  "signals":[SIGNAL,...],
//  "repeater":SIGNAL,                        (null once the train has passed the last signal)
//  "track":{"stretches":[{"from":"main","to":"side","speed":"40 km/h","route":true},...],
//           "train":"side"},                 (no "train" without a train)
//  "settings":[{"word":"stuj","title":"Stůj"},...]}
// where SIGNAL is {"name":"L","aspect":"…","description":"…","link":"navest=…",
// "setting":"40","panel":PANEL} (no "setting" for the distant signal and the repeater) and
// PANEL is panelViewJson's. SETUP gives the settings the main signals are set to.
std::string lineViewJson(const LineView& view, const LineSetup& setup);

// [{"name":"vjezd-hlavni","title":"Vjezd na hlavní kolej, odjezd volný"},...]
std::string lineScenesJson();

// [{"about":"L","text":"L: Výstraha"},...], as the page's news are written.
std::string lineNewsJson(const std::vector<LineNews>& news);

} // namespace lumitrak
