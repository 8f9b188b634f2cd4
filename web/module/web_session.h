// The one object the simulator's module keeps for the page: the session, and the news of its
// last event. The learning mode is a module of its own, loaded when the learner first asks.
#pragma once

#include "signal/session.h"

#include <string>

struct WebSession {
    lumitrak::Session session;
    std::string news = "[]"; // of the last event, as newsJson writes it
    std::string mainLamps;   // as lumitrak_session_main_lamps last gave them
};
