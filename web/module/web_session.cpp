// The signal logic as the web page uses it: one session holds the panel, takes user events
// by their names ("toggle c4", "choose c3 2", "tick Fa") and gives the panel back as JSON.
#include "signal/panel_view.h"
#include "signal/user_actions.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

struct Session {
    lumitrak::Panel panel = lumitrak::startPanel();
    // The panel last written, its panelViewJson (kept alive for the page to read) and how
    // many times the text has changed, so that a tick that changes nothing costs nothing.
    lumitrak::Panel written = panel;
    std::string view = lumitrak::panelViewJson(panel);
    int version = 0;

    void write() {
        if (!(panel == written)) {
            written = panel;
            view = lumitrak::panelViewJson(panel);
            ++version;
        }
    }
};

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* lumitrak_session_new() {
    return new Session;
}

EMSCRIPTEN_KEEPALIVE void lumitrak_session_delete(Session* session) {
    delete session;
}

// 1 when the panel took the event, 0 when it refused it (and nothing changed), -1 for a
// name that is no event.
EMSCRIPTEN_KEEPALIVE int lumitrak_session_handle(Session* session, const char* event) {
    const std::optional<lumitrak::UserEvent> parsed = lumitrak::parseEvent(event);
    if (!parsed) {
        return -1;
    }
    return lumitrak::apply(session->panel, *parsed) ? 1 : 0;
}

// The number of the current view: it changes exactly when the view's text does.
EMSCRIPTEN_KEEPALIVE int lumitrak_session_view_version(Session* session) {
    session->write();
    return session->version;
}

EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_view(Session* session) {
    session->write();
    return session->view.c_str();
}

} // extern "C"
