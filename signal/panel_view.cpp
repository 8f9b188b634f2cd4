#include "signal/panel_view.h"

#include "signal/json_writer.h"
#include "signal/lamp_descriptions.h"
#include "signal/lamps.h"
#include "signal/user_actions.h"

namespace lumitrak {

namespace {

const char* groupBoxOf(SignalId signal) {
    switch (signal) {
    case SignalId::Main:
        return "GroupBox1";
    case SignalId::Distant:
        return "GroupBox2";
    case SignalId::Repeater:
        return "GroupBox3";
    }
    return "";
}

} // namespace

std::string panelViewJson(const Panel& panel, Naming naming) {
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
            descriptions.member(groupBoxOf(SignalId::Main), mainSignalDescription(panel, naming));
            descriptions.member(groupBoxOf(SignalId::Distant),
                                signalDescription(panel, SignalId::Distant));
            descriptions.member(groupBoxOf(SignalId::Repeater),
                                signalDescription(panel, SignalId::Repeater));
            descriptions.member("Label6", noteDescription(panel));
        }
        {
            JsonObject toolTips = view.object("toolTips");
            toolTips.member("GroupBox1", mainSignalToolTip(panel, naming));
        }
    }
    return out;
}

std::string newsJson(const std::vector<News>& news) {
    std::string out;
    {
        JsonArray items(out);
        for (const News& item : news) {
            JsonObject entry = items.object();
            entry.member("about", groupBoxOf(item.signal));
            entry.member("text", item.text);
        }
    }
    return out;
}

} // namespace lumitrak
