// The one object the simulator's module keeps for the page: the session, and the news of its
// last event. The learning mode is a module of its own, loaded when the learner first asks.
#pragma once

#include "signal/panel_view.h"
#include "signal/session.h"
#include "signal/state_links.h"

#include <optional>

#include <string>

struct WebSession {
    lumitrak::Session session;
    std::string news = "[]"; // of the last event, as newsJson writes it
    std::string mainLamps;   // as lumitrak_session_main_lamps last gave them
    // The links to the states, explored when a link is first opened or asked for.
    std::optional<lumitrak::StateLinks> links;
    std::string linkText; // as lumitrak_session_link or _open_link last gave it
    // The view the page shows, which the next changes are reckoned from; none when the page
    // is to write everything again. The page starts showing the start, as the site drew it.
    std::optional<lumitrak::PanelView> shown = session.view();
    std::string changes; // as lumitrak_session_changes last gave them

    const lumitrak::StateLinks& stateLinks() {
        if (!links) {
            links.emplace(lumitrak::StateLinks::build());
        }
        return *links;
    }
};
