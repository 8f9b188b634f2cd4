#include "signal/panel_view.h"

#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/user_actions.h"

#include <cstdio>

namespace lumitrak {
namespace {

// Writes one JSON object, member by member; texts are UTF-8 and escaped as JSON needs.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonObject() { out_ += '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    void member(const char* key, bool value) { key_(key) += value ? "true" : "false"; }
    void member(const char* key, int value) { key_(key) += std::to_string(value); }
    void member(const char* key, const std::string& value) { quoted(key_(key), value); }
    JsonObject object(const char* key) { return JsonObject(key_(key)); }

private:
    std::string& key_(const char* key) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        quoted(out_, key);
        out_ += ':';
        return out_;
    }

    static void quoted(std::string& out, const std::string& text) {
        out += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (c == '\n') {
                out += "\\n";
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
        out += '"';
    }

    std::string& out_;
    bool first_ = true;
};

} // namespace

std::string panelViewJson(const Panel& panel) {
    std::string out;
    out.reserve(2048);
    {
        JsonObject view(out);
        view.member("width", panel.width);
        view.member("enabled", panel.enabled);
        {
            JsonObject boxes = view.object("boxes");
            for (CheckBoxId id : kAllCheckBoxes) {
                const CheckBox& box = checkBox(panel, id);
                JsonObject entry = boxes.object(controlName(id));
                entry.member("checked", box.checked);
                entry.member("enabled", box.enabled);
                entry.member("visible", box.visible);
            }
        }
        {
            JsonObject lists = view.object("lists");
            for (ListId id : kAllLists) {
                const DropDownList& item = list(panel, id);
                JsonObject entry = lists.object(controlName(id));
                entry.member("index", item.itemIndex);
                entry.member("enabled", item.enabled);
            }
        }
        {
            JsonObject radios = view.object("radios");
            for (RadioId id : kAllRadios) {
                const RadioButton& button = radio(panel, id);
                JsonObject entry = radios.object(controlName(id));
                entry.member("checked", button.checked);
                entry.member("enabled", button.enabled);
            }
        }
        {
            JsonObject lamps = view.object("lamps");
            for (const LampInfo& lamp : kLamps) {
                JsonObject entry = lamps.object(lamp.id);
                entry.member("lit", (panel.*lamp.lamp).visible);
                entry.member("look", static_cast<int>(lampLook(panel, lamp)));
                entry.member("description", lampDescription(panel, lamp));
            }
        }
        {
            JsonObject shown = view.object("shown");
            shown.member("Label6", panel.Label6.visible);
            shown.member("GroupBox2", panel.GroupBox2.visible);
            shown.member("GroupBox3", panel.GroupBox3.visible);
        }
        {
            JsonObject descriptions = view.object("descriptions");
            descriptions.member("GroupBox1", mainSignalDescription(panel));
            descriptions.member("GroupBox2", signalDescription(panel, SignalId::Distant));
            descriptions.member("GroupBox3", signalDescription(panel, SignalId::Repeater));
            descriptions.member("Label6", noteDescription(panel));
        }
        {
            JsonObject toolTips = view.object("toolTips");
            toolTips.member("GroupBox1", mainSignalToolTip(panel));
        }
    }
    return out;
}

} // namespace lumitrak
