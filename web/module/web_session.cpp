// The simulator's session as the web page uses it: user events by their names ("toggle c4",
// "choose c3 2", "tick Fa"), the panel back as JSON, and the news of the last event.
#include "web/module/web_session.h"

#include "signal/panel_view.h"
#include "signal/session.h"
#include "signal/signal_outputs.h"
#include "signal/user_actions.h"

#include <emscripten/emscripten.h>

#include <string>
#include <variant>

extern "C" {

EMSCRIPTEN_KEEPALIVE WebSession* lumitrak_session_new() {
    return new WebSession;
}

EMSCRIPTEN_KEEPALIVE void lumitrak_session_delete(WebSession* web) {
    delete web;
}

// 1 when the panel took the event, 0 when it refused it (and nothing changed), -1 for a
// name that is no event.
EMSCRIPTEN_KEEPALIVE int lumitrak_session_handle(WebSession* web, const char* event) {
    const std::optional<lumitrak::UserEvent> parsed = lumitrak::parseEvent(event);
    if (!parsed) {
        return -1;
    }
    const lumitrak::Outcome outcome = web->session.handle(*parsed);
    web->news = lumitrak::newsJson(outcome.news);
    return outcome.taken ? 1 : 0;
}

// What a screen reader should now hear, from the last event: "[]" when nothing.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_news(WebSession* web) {
    return web->news.c_str();
}

// The number of the current view: it changes exactly when the view's text does.
EMSCRIPTEN_KEEPALIVE int lumitrak_session_view_version(WebSession* web) {
    return web->session.version();
}

EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_view(WebSession* web) {
    return web->session.viewJson().c_str();
}

// What the page must write to show the session's panel, from what it shows, as changesJson
// writes them: "[]" when nothing changed. The page shows the panel so from then on.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_changes(WebSession* web) {
    const lumitrak::PanelView& view = web->session.view();
    web->changes =
        lumitrak::changesJson(lumitrak::changesBetween(web->shown ? &*web->shown : nullptr, view));
    web->shown = view;
    return web->changes.c_str();
}

// The page's controls may show otherwise than the panel (a control changes itself on input
// that the rules refuse): the next changes are everything.
EMSCRIPTEN_KEEPALIVE void lumitrak_session_forget(WebSession* web) {
    web->shown.reset();
}

// The main signal's lamps in the paper form, "s1:slow s5:steady", for judging a question
// answered on the panel.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_main_lamps(WebSession* web) {
    web->mainLamps = lumitrak::lampsField(lumitrak::signalOutputs(web->session.panel()));
    return web->mainLamps.c_str();
}

// LAMPS_ONLY 1 while a learning question is open: the main signal is then read by its lamps
// alone, so that nothing names the answer; 0 names the aspect again.
EMSCRIPTEN_KEEPALIVE void lumitrak_session_set_naming(WebSession* web, int lampsOnly) {
    web->session.setNaming(lampsOnly != 0 ? lumitrak::Naming::LampsOnly : lumitrak::Naming::Named);
}

// The link to the state shown, as the address's fragment ("navest=volno&panel=predvest").
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_link(WebSession* web) {
    const lumitrak::StateLinks& links = web->stateLinks();
    const auto link = links.linkOf(web->session.panel());
    web->linkText = link ? links.fragment(*link) : std::string();
    return web->linkText.c_str();
}

// Starts the session afresh and brings it to the state FRAGMENT names along its shortest
// path; "" then, or the sentence that says why the address names no state, and the session
// stays at the start. The session's naming is kept.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_open_link(WebSession* web, const char* fragment) {
    const lumitrak::StateLinks& links = web->stateLinks();
    const auto parsed = links.parse(fragment);
    const lumitrak::Naming naming = web->session.naming();
    web->session = lumitrak::Session();
    web->session.setNaming(naming);
    web->news = "[]";
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        web->linkText = lumitrak::refusedLink(*error);
        return web->linkText.c_str();
    }
    for (const lumitrak::UserEvent& event : links.events(std::get<lumitrak::StateLink>(parsed))) {
        web->session.handle(event);
    }
    web->linkText.clear();
    return web->linkText.c_str();
}

// Starts afresh in the state that SLUG names (or its official name), with the side panel and
// the blue lamp's box as the session shows them now; "" then, or the sentence that says why
// there is no such state, and the session is at the start.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_open_state(WebSession* web, const char* slug) {
    const lumitrak::StateLinks& links = web->stateLinks();
    lumitrak::StateLink link = links.linkOf(web->session.panel()).value_or(lumitrak::StateLink{});
    if (const auto state = links.find(slug)) {
        link.state = *state;
        return lumitrak_session_open_link(web, links.fragment(link).c_str());
    }
    lumitrak_session_open_link(web, "");
    web->linkText = lumitrak::refusedLink(lumitrak::unknownState(slug));
    return web->linkText.c_str();
}

// The states' slugs in table order, one a line.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_session_slugs(WebSession* web) {
    const lumitrak::StateLinks& links = web->stateLinks();
    web->linkText.clear();
    for (std::size_t i = 0; i < links.size(); ++i) {
        web->linkText += links.slug(i) + "\n";
    }
    return web->linkText.c_str();
}

} // extern "C"
