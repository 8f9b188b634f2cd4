/*
 * Gathers what a window draws for a line into one LineView, taking each signal's session from the
 * Line and keeping only that signal's lamps on its panel. Two such views, from before and after a
 * change, go to lineNewsBetween, and lineNewsText joins what it finds into one text.
 */
#include "signal/line_view.h"

#include "signal/aspect_names.h"
#include "signal/lamp_descriptions.h"
#include "signal/line_address.h"

namespace lumitrak {
namespace {

// The panel's view with the lamps of SHOWN alone: the others, of signals the line does not
// draw from this panel, left dark, so that their flashing is no change to a window.
PanelView lampsOf(PanelView view, SignalId shown) {
    for (LampState& lamp : view.lamps) {
        if (lamp.lamp->signal != shown) {
            lamp.lit = false;
            lamp.look = LampDark;
            lamp.description.clear();
        }
    }
    return view;
}

// A main signal has a named aspect of its own, and its link opens the state with no side panel.
LineSignalView mainSignalView(const LineRules& rules, const std::string& name,
                              const Session& session, std::size_t state) {
    return {name, aspectName(session.panel()), session.mainSignalDescription(),
            lampsOf(session.view(), SignalId::Main),
            rules.links().fragment(StateLink{state, SidePanel::None, false})};
}

// The lamp description serves as the aspect here, and again after the signal's name as the
// description. The link opens the side panel that PANEL names.
LineSignalView sideView(const LineRules& rules, const std::string& name, SignalId signal,
                        const Session& session, std::size_t state, SidePanel panel) {
    const std::string lamps = signalDescription(session.panel(), signal);
    return {name, lamps, std::string(signalName(signal)) + ": " + lamps,
            lampsOf(session.view(), signal),
            rules.links().fragment(StateLink{state, panel, false})};
}

void addIfChanged(std::vector<LineNews>& news, const std::optional<LineSignalView>& before,
                  const std::optional<LineSignalView>& after) {
    // A signal missing from AFTER is no news, and one missing from BEFORE always is. Descriptions
    // are compared, not panels, because a panel also differs when a lamp is merely in another
    // phase of its flashing.
    if (after && (!before || before->description != after->description)) {
        news.push_back({after->name, after->name + ": " + after->aspect});
    }
}

} // namespace

LineView lineView(const Line& line) {
    const LineRules& rules = line.rules();
    LineView view;
    if (const Session* distant = line.distant()) {
        // The distant signal's link uses state 0, the same as the first main signal's; only the
        // side panel differs.
        view.distant = sideView(rules, kDistantPlaceName, SignalId::Distant, *distant,
                                line.state(0), SidePanel::Distant);
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        view.signals.push_back(
            mainSignalView(rules, line.place(i).name, line.signal(i), line.state(i)));
    }
    view.train = line.train();
    if (const Session* repeater = line.repeater()) {
        // The train is read without a test: a line with a repeater must also have a train, whose
        // index picks the state of the signal ahead.
        view.repeater = sideView(rules, signalName(SignalId::Repeater), SignalId::Repeater,
                                 *repeater, line.state(*line.train()), SidePanel::Repeater);
    }
    view.address = lineFragment(line.setup());
    view.track = lineTrackPlan(line.setup());
    return view;
}

std::string trainDescription(const LineView& view) {
    // The test for no signals also guards back() below, since a train at 0 on an empty line would
    // count as past the last.
    if (!view.train || view.signals.empty()) {
        return {};
    }
    if (*view.train < view.signals.size()) {
        return "Vlak před návěstidlem " + view.signals[*view.train].name;
    }
    return "Vlak za posledním návěstidlem " + view.signals.back().name;
}

std::vector<LineNews> lineNewsBetween(const LineView& before, const LineView& after) {
    std::vector<LineNews> news;
    addIfChanged(news, before.distant, after.distant);
    for (std::size_t i = 0; i < after.signals.size(); ++i) {
        // An empty BEFORE, which lineSteps passes for its first step, makes every signal news.
        addIfChanged(news,
                     i < before.signals.size() ? std::optional(before.signals[i]) : std::nullopt,
                     after.signals[i]);
    }
    addIfChanged(news, before.repeater, after.repeater);
    return news;
}

std::string lineNewsText(const std::vector<LineNews>& news) {
    std::string text;
    for (const LineNews& item : news) {
        // The separator goes only between items, so the text ends without an added full stop.
        text += (text.empty() ? "" : ". ") + item.text;
    }
    return text;
}

} // namespace lumitrak
