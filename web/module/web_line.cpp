// The line of signals as the web page uses it: a line opened from its address, its signals
// set and its train moved by the page's input, and the line's view and the news of the last
// change as JSON. A module of its own, which the page loads only when the line is first
// opened; its lamps flash on the page's own clock, so it takes no ticks.
#include "signal/line.h"
#include "signal/line_address.h"
#include "signal/line_steps_json.h"
#include "signal/line_view.h"
#include "signal/line_view_json.h"

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

// A line on the rules it is formed from; the rules never move, as the line keeps them by
// reference.
struct WebLine {
    lumitrak::LineRules rules = lumitrak::LineRules::build();
    lumitrak::Line line{rules, lumitrak::LineSetup{}};
    lumitrak::LineView shown = lumitrak::lineView(line); // the view the last news came from
    std::string news = "[]";
    std::string text; // the last text handed to the page

    WebLine() = default;
    WebLine(const WebLine&) = delete;
    WebLine& operator=(const WebLine&) = delete;
};

namespace {

const char* handOver(WebLine& web, std::string text) {
    web.text = std::move(text);
    return web.text.c_str();
}

// After a change: the news between the view shown and the line's, which is shown from now.
int told(WebLine& web, bool changed) {
    lumitrak::LineView now = lumitrak::lineView(web.line);
    web.news = lumitrak::lineNewsJson(lumitrak::lineNewsBetween(web.shown, now));
    web.shown = std::move(now);
    return changed ? 1 : 0;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE WebLine* lumitrak_line_new() {
    return new WebLine;
}

EMSCRIPTEN_KEEPALIVE void lumitrak_line_delete(WebLine* web) {
    delete web;
}

// Puts the line FRAGMENT names ("trat=…&vlak=N") in place of the one shown: "" then, with no
// news (a line opened is no change to speak of), or the sentence saying why the address names
// no line, and the line stays as it was.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_line_open(WebLine* web, const char* fragment) {
    if (auto refused = lumitrak::openLineAddress(web->line, fragment)) {
        return handOver(*web, std::move(*refused));
    }
    web->shown = lumitrak::lineView(web->line);
    web->news = "[]";
    return handOver(*web, "");
}

// Sets the main signal at INDEX to what the address word WORD names ("stuj", "40"...); 1 when
// the line changed, 0 when it did not (or for a word or place that is none).
EMSCRIPTEN_KEEPALIVE int lumitrak_line_set(WebLine* web, int index, const char* word) {
    const auto setting = lumitrak::settingOfWord(word);
    const bool known = setting && index >= 0 && static_cast<std::size_t>(index) < web->line.size();
    return told(*web, known && web->line.set(static_cast<std::size_t>(index), *setting));
}

// The train runs past the signal ahead; 1 when it did, 0 when the signal lets no train past.
EMSCRIPTEN_KEEPALIVE int lumitrak_line_move(WebLine* web) {
    return told(*web, web->line.moveTrain());
}

// Puts the train before the main signal AT (the number of signals: past the last).
EMSCRIPTEN_KEEPALIVE int lumitrak_line_place(WebLine* web, int at) {
    const bool on = at >= 0 && static_cast<std::size_t>(at) <= web->line.size();
    return told(*web, on && web->line.placeTrain(static_cast<std::size_t>(at)));
}

// The news of the last change, [{"about","text"}], in order along the line.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_line_news(WebLine* web) {
    return web->news.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* lumitrak_line_view(WebLine* web) {
    return handOver(*web, lumitrak::lineViewJson(web->shown, web->line.setup()));
}

// The built-in scenes, [{"name","title"}], in the order a menu offers them.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_line_scenes(WebLine* web) {
    return handOver(*web, lumitrak::lineScenesJson());
}

// The projector's steps of the line its list ("trat:…") names, as projectedLineJson writes
// them; each step's address is then opened as any line's.
EMSCRIPTEN_KEEPALIVE const char* lumitrak_line_steps(WebLine* web, const char* list) {
    return handOver(*web, lumitrak::projectedLineJson(web->rules, list));
}

} // extern "C"
