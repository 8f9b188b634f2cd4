/*
 * Writes the line view, the scenes and the news as JSON for the page. lineViewJson mixes
 * hand-written text with the JsonObject and JsonArray writers in one string, so each hand-written
 * piece must leave the commas right for the next; the other two functions use the writers alone.
 */
#include "signal/line_view_json.h"

#include "signal/json_writer.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"

#include <optional>

namespace lumitrak {
namespace {

// Ends with a comma, so another member must always follow: the panel in appendSignal, the train in
// lineViewJson.
void appendMember(std::string& out, std::string_view key, std::string_view text) {
    appendJsonString(out, key);
    out += ':';
    appendJsonString(out, text);
    out += ',';
}

void appendSignal(std::string& out, const std::optional<LineSignalView>& signal,
                  std::optional<Setting> setting) {
    // An absent signal is written as null, so the keys "distant" and "repeater" are there on every
    // line.
    if (!signal) {
        out += "null";
        return;
    }
    out += '{';
    appendMember(out, "name", signal->name);
    appendMember(out, "aspect", signal->aspect);
    appendMember(out, "description", signal->description);
    appendMember(out, "link", signal->link);
    // Passed for main signals only; the distant signal and the repeater come without a setting and
    // get no such member.
    if (setting) {
        appendMember(out, "setting", settingWord(*setting));
    }
    out += "\"panel\":" + panelViewJson(signal->panel) + '}';
}

void appendTrack(std::string& out, const LineTrackPlan& plan) {
    // This writer lives to the end of the function, while the inner block ends the array first, so
    // that "train" is added to the object beside "stretches" and not while the array is open.
    JsonObject track(out);
    {
        JsonArray stretches = track.array("stretches");
        for (const LineStretch& stretch : plan.stretches) {
            JsonObject item = stretches.object();
            item.member("from", trackWord(stretch.from));
            item.member("to", trackWord(stretch.to));
            item.member("speed", stretch.speed);
            item.member("route", stretch.route);
        }
    }
    // Without a train the member is left out here, unlike the "train" of the whole line, which is
    // then null.
    if (plan.train) {
        track.member("train", trackWord(*plan.train));
    }
}

} // namespace

std::string lineViewJson(const LineView& view, const LineSetup& setup) {
    std::string out = "{";
    appendMember(out, "address", view.address);
    // A bare number counted from 0: with two signals, 0 is before the first and 2 is past the
    // last.
    out += "\"train\":" + (view.train ? std::to_string(*view.train) : std::string("null"));
    out += ",\"distant\":";
    appendSignal(out, view.distant, std::nullopt);
    out += ",\"signals\":[";
    for (std::size_t i = 0; i < view.signals.size(); ++i) {
        out += i == 0 ? "" : ",";
        // View and setup are matched by index, so SETUP must be the one the view was made from; a
        // signal beyond its places gets no setting.
        const std::optional<Setting> setting =
            i < setup.places.size() ? std::optional(setup.places[i].setting) : std::nullopt;
        appendSignal(out, view.signals[i], setting);
    }
    out += "],\"repeater\":";
    appendSignal(out, view.repeater, std::nullopt);
    out += ",\"track\":";
    appendTrack(out, view.track);
    out += ",\"settings\":";
    {
        // Lists every setting there is, not just those on this line. The block ends the array
        // before the closing brace is added.
        JsonArray settings(out);
        for (const Setting setting : kAllSettings) {
            JsonObject item = settings.object();
            item.member("word", settingWord(setting));
            item.member("title", settingTitle(setting));
        }
    }
    out += '}';
    return out;
}

std::string lineScenesJson() {
    std::string out;
    {
        // The setup is not written out, since a scene's name is itself an address that stands for
        // the whole line.
        JsonArray scenes(out);
        for (const LineScene& scene : lineScenes()) {
            JsonObject item = scenes.object();
            item.member("name", scene.name);
            item.member("title", scene.title);
        }
    }
    return out;
}

std::string lineNewsJson(const std::vector<LineNews>& news) {
    std::string out;
    {
        // Items keep the order of NEWS, which lineNewsBetween gives along the line with the
        // repeater last.
        JsonArray items(out);
        for (const LineNews& item : news) {
            JsonObject each = items.object();
            each.member("about", item.name);
            each.member("text", item.text);
        }
    }
    return out;
}

} // namespace lumitrak
