// Links to the simulator's states on the desktop: the link to the state shown, on the web
// page's address (the build setting LUMITRAK_PAGE_ADDRESS), and the state that a link, a
// slug or an aspect's official name on the command line asks the program to start in.
#pragma once

#include "signal/state_links.h"

#include <QString>

#include <variant>

namespace lumitrak::app {

class Program;

// The page's address the links are built on, as the build was configured.
QString pageAddress();

// The link to what PANEL shows: the page's address with "#navest=…".
QString stateLinkAddress(const StateLinks& links, const Panel& panel);

// TEXT as the user gave it: a whole link (anything with '#' and the fragment after it), a
// fragment ("navest=volno&panel=predvest"), a slug or an official name. The state, or one
// Czech sentence saying why it names none.
std::variant<StateLink, QString> readStateArgument(const StateLinks& links, const QString& text);

// Brings the program to the link's state by the link's events, each through the program's
// one way in, as a user's input would go.
void openStateLink(Program& program, const StateLinks& links, const StateLink& link);

} // namespace lumitrak::app
