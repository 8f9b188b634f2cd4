/*
 * Copies a Panel into a PanelView and turns views, changes and news into the forms that front ends
 * use. panelView does all the reading of the panel; after that, forEachValue flattens a view into
 * a fixed sequence of values. changesBetween pairs two such sequences by position, and
 * panelViewJson rebuilds the nesting from the group and part of each value. A value added to the
 * walk therefore reaches both the changes and the JSON, and its place in the walk decides where it
 * is written.
 */
#include "signal/panel_view.h"

#include "signal/json_writer.h"
#include "signal/session.h"

#include <cstddef>

namespace lumitrak {

namespace {

// The view's values come in groups, as the JSON writes them: the window's own, the parts
// whose values are members of an object each, and the parts with one value each.
enum class Group { Window, Boxes, Lists, Radios, Lamps, Shown, Descriptions, ToolTips };

// The groups' names, in the order of Group.
constexpr const char* kGroupNames[] = {"",      "boxes", "lists",        "radios",
                                       "lamps", "shown", "descriptions", "toolTips"};

// The enumerator's number is the index, so a new Group needs its name at the same place in
// kGroupNames.
const char* groupName(Group group) {
    return kGroupNames[static_cast<int>(group)];
}

// Whether each part of the group is an object of its values, or one value under its name.
bool partsAreObjects(Group group) {
    return group == Group::Boxes || group == Group::Lists || group == Group::Radios ||
           group == Group::Lamps;
}

enum class Kind { YesNo, Number, Text };

// The kind tells which member of a ViewChange carries the value: text for Text, value for the
// other two.
struct PropertyInfo {
    const char* name;
    Kind kind;
};

// In the order of Property.
constexpr PropertyInfo kProperties[] = {
    {"width", Kind::Number},  {"enabled", Kind::YesNo},    {"checked", Kind::YesNo},
    {"visible", Kind::YesNo}, {"index", Kind::Number},     {"lit", Kind::YesNo},
    {"look", Kind::Number},   {"description", Kind::Text}, {"toolTip", Kind::Text},
};

const PropertyInfo& info(Property property) {
    return kProperties[static_cast<int>(property)];
}

const char* propertyName(Property property) {
    return info(property).name;
}

struct Value {
    Group group;
    ViewChange change;
};

// Every value of the view, in its order: the one walk that the JSON and the changes share.
template <class Visit> void forEachValue(const PanelView& view, Visit&& visit) {
    // A bool passed here becomes 0 or 1, which appendValue turns back into false or true for YesNo
    // properties.
    const auto number = [&](Group group, const char* part, Property property, int value) {
        visit(Value{group, {part, property, value, {}}});
    };
    // The string is taken by reference because the change keeps a string_view of it; it must be a
    // string stored in the view, not a temporary.
    const auto text = [&](Group group, const char* part, Property property,
                          const std::string& value) {
        visit(Value{group, {part, property, 0, value}});
    };
    // The window's values have no part and must come first, because panelViewJson starts out in
    // the Window group.
    number(Group::Window, nullptr, Property::Width, view.width);
    number(Group::Window, nullptr, Property::Enabled, view.enabled);
    for (const BoxState& box : view.boxes) {
        const char* part = controlName(box.id);
        number(Group::Boxes, part, Property::Checked, box.checked);
        number(Group::Boxes, part, Property::Enabled, box.enabled);
        number(Group::Boxes, part, Property::Visible, box.visible);
    }
    for (const ListState& list : view.lists) {
        const char* part = controlName(list.id);
        number(Group::Lists, part, Property::Index, list.index);
        number(Group::Lists, part, Property::Enabled, list.enabled);
    }
    for (const RadioState& radio : view.radios) {
        const char* part = controlName(radio.id);
        number(Group::Radios, part, Property::Checked, radio.checked);
        number(Group::Radios, part, Property::Enabled, radio.enabled);
    }
    // The lamp pointer is followed here, so the view must have been filled by panelView; in a
    // default-made PanelView it is null.
    for (const LampState& lamp : view.lamps) {
        number(Group::Lamps, lamp.lamp->id, Property::Lit, lamp.lit);
        number(Group::Lamps, lamp.lamp->id, Property::Look, lamp.look);
        text(Group::Lamps, lamp.lamp->id, Property::Description, lamp.description);
    }
    for (const ShownState& shown : view.shown) {
        number(Group::Shown, shown.part, Property::Visible, shown.shown);
    }
    for (const PartText& description : view.descriptions) {
        text(Group::Descriptions, description.part, Property::Description, description.text);
    }
    for (const PartText& toolTip : view.toolTips) {
        text(Group::ToolTips, toolTip.part, Property::ToolTip, toolTip.text);
    }
}

void appendValue(std::string& out, const ViewChange& value) {
    switch (info(value.property).kind) {
    case Kind::Text:
        appendJsonString(out, value.text);
        break;
    case Kind::Number:
        out += std::to_string(value.value);
        break;
    case Kind::YesNo:
        out += value.value != 0 ? "true" : "false";
        break;
    }
}

// Both values must be of the same property, as a's kind alone decides what is compared. The unused
// member is ignored.
bool sameValue(const ViewChange& a, const ViewChange& b) {
    return info(a.property).kind == Kind::Text ? a.text == b.text : a.value == b.value;
}

} // namespace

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

PanelView panelView(const Panel& panel, Naming naming) {
    PanelView view;
    view.width = panel.width;
    view.enabled = panel.enabled;
    for (std::size_t i = 0; i < view.boxes.size(); ++i) {
        const CheckBox& box = checkBox(panel, kAllCheckBoxes[i]);
        view.boxes[i] = {kAllCheckBoxes[i], box.checked, box.enabled, box.visible};
    }
    for (std::size_t i = 0; i < view.lists.size(); ++i) {
        const DropDownList& item = list(panel, kAllLists[i]);
        view.lists[i] = {kAllLists[i], item.itemIndex, item.enabled};
    }
    for (std::size_t i = 0; i < view.radios.size(); ++i) {
        const RadioButton& button = radio(panel, kAllRadios[i]);
        view.radios[i] = {kAllRadios[i], button.checked, button.enabled};
    }
    // Each entry keeps the address of its row in kLamps, which is how the walk later finds the
    // lamp's id.
    for (std::size_t i = 0; i < kLamps.size(); ++i) {
        const LampInfo& lamp = kLamps[i];
        view.lamps[i] = {&lamp, (panel.*lamp.lamp).visible, lampLook(panel, lamp),
                         lampDescription(panel, lamp)};
    }
    view.shown = {{
        {"Label6", panel.Label6.visible},
        {groupBoxOf(SignalId::Distant), panel.GroupBox2.visible},
        {groupBoxOf(SignalId::Repeater), panel.GroupBox3.visible},
    }};
    view.descriptions = {{
        {groupBoxOf(SignalId::Main), mainSignalDescription(panel, naming)},
        {groupBoxOf(SignalId::Distant), signalDescription(panel, SignalId::Distant)},
        {groupBoxOf(SignalId::Repeater), signalDescription(panel, SignalId::Repeater)},
        {"Label6", noteDescription(panel)},
    }};
    view.toolTips = {{{groupBoxOf(SignalId::Main), mainSignalToolTip(panel, naming)}}};
    return view;
}

// Works by position: the arrays of a view have fixed sizes, so the i-th value of both walks is the
// same part and property. A walk that skipped values depending on the view's state would break
// this pairing. The texts in was point into *before, which must stay unchanged during the call.
std::vector<ViewChange> changesBetween(const PanelView* before, const PanelView& after) {
    std::vector<ViewChange> was;
    if (before != nullptr) {
        // A starting capacity, not a limit; the vector grows if the walk yields more.
        was.reserve(128);
        forEachValue(*before, [&](const Value& value) { was.push_back(value.change); });
    }
    std::vector<ViewChange> changes;
    std::size_t i = 0;
    forEachValue(after, [&](const Value& value) {
        // The null test has to come first: without a before, was is empty and was[i] must not be
        // read.
        if (before == nullptr || !sameValue(was[i], value.change)) {
            changes.push_back(value.change);
        }
        ++i;
    });
    return changes;
}

std::string panelViewJson(const PanelView& view) {
    std::string out;
    out.reserve(2048);
    out += '{';
    bool first = true;
    Group group = Group::Window;
    const char* part = nullptr;
    // Closes what the last value left open when the next one is of another group or part.
    const auto closePart = [&] {
        if (part != nullptr && partsAreObjects(group)) {
            out += '}';
        }
    };
    // Writes the opening of a group or part when it meets its first value, and the closing when
    // the next one begins. From "enabled":true to c1.checked it writes
    // ,"boxes":{"c1":{"checked":false and from c1.visible to c2.checked it writes
    // },"c2":{"checked":false. The flag first means that no comma is due at the current level.
    forEachValue(view, [&](const Value& value) {
        const ViewChange& change = value.change;
        if (value.group != group) {
            closePart();
            // The window's values sit directly in the outer object, so leaving that group closes
            // nothing.
            if (group != Group::Window) {
                out += '}';
            }
            out += ',';
            appendJsonString(out, groupName(value.group));
            out += ":{";
            group = value.group;
            part = nullptr;
            first = true;
        }
        // Parts are compared by address, not by text. That is enough because the walk passes the
        // same pointer for all values of one part.
        if (group != Group::Window && change.part != part) {
            closePart();
            if (!first) {
                out += ',';
            }
            appendJsonString(out, change.part);
            out += ':';
            if (partsAreObjects(group)) {
                out += '{';
                first = true;
            }
            part = change.part;
        }
        // In the remaining groups the part's name, written above, is already the key, and the
        // value follows it directly.
        if (group == Group::Window || partsAreObjects(group)) {
            if (!first) {
                out += ',';
            }
            appendJsonString(out, propertyName(change.property));
            out += ':';
        }
        appendValue(out, change);
        first = false;
    });
    // Ends a part object if the last group has them; the two braces after it close that group and
    // the whole view.
    closePart();
    out += "}}";
    return out;
}

std::string panelViewJson(const Panel& panel, Naming naming) {
    return panelViewJson(panelView(panel, naming));
}

std::string changesJson(const std::vector<ViewChange>& changes) {
    std::string out;
    out.reserve(64 * changes.size() + 2);
    out += '[';
    for (const ViewChange& change : changes) {
        // More than the opening bracket in out means that an entry has been written, so a comma is
        // due.
        if (out.size() > 1) {
            out += ',';
        }
        out += '[';
        appendJsonString(out, change.part != nullptr ? change.part : "");
        out += ',';
        appendJsonString(out, propertyName(change.property));
        out += ',';
        appendValue(out, change);
        out += ']';
    }
    out += ']';
    return out;
}

std::string newsJson(const std::vector<News>& news) {
    std::string out;
    {
        // The block ends the array's lifetime before out is returned, so anything written on its
        // destruction is still part of the text.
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
