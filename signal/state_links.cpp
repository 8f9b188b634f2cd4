/*
 * Gives the explored states names fit for an address, and converts links to text, back from text,
 * from a panel and into user events. The constructor fills states_ once, in the exploration's
 * order, and a link holds an index into it, so a link has meaning only for the same exploration.
 * parse turns a fragment into a link and events turns that link into steps for a fresh session;
 * linkOf and fragment go the other way. Names become slugs by decoding UTF-8 and folding letters
 * to ASCII.
 */
#include "signal/state_links.h"

#include "signal/aspect_names.h"
#include "signal/signal_outputs.h"

#include <algorithm>
#include <utility>

namespace lumitrak {
namespace {

// The letters with diacritics that Czech names use, as their ASCII letters.
struct Folded {
    char32_t letter;
    char ascii;
};
constexpr Folded kFolded[] = {
    {U'á', 'a'}, {U'č', 'c'}, {U'ď', 'd'}, {U'é', 'e'}, {U'ě', 'e'}, {U'í', 'i'},
    {U'ň', 'n'}, {U'ó', 'o'}, {U'ř', 'r'}, {U'š', 's'}, {U'ť', 't'}, {U'ú', 'u'},
    {U'ů', 'u'}, {U'ý', 'y'}, {U'ž', 'z'}, {U'Á', 'a'}, {U'Č', 'c'}, {U'Ď', 'd'},
    {U'É', 'e'}, {U'Ě', 'e'}, {U'Í', 'i'}, {U'Ň', 'n'}, {U'Ó', 'o'}, {U'Ř', 'r'},
    {U'Š', 's'}, {U'Ť', 't'}, {U'Ú', 'u'}, {U'Ů', 'u'}, {U'Ý', 'y'}, {U'Ž', 'z'},
};

// The code point starting at TEXT[AT], moving AT past it; U+FFFD for a broken sequence.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at++);
    // The first byte tells how many continuation bytes follow; a continuation byte in first place
    // is refused below.
    const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    if (first >= 0x80 && more == 0) {
        return U'\uFFFD';
    }
    // The mask keeps the first byte's payload bits. For "á", bytes C3 A1, 0xC3 & 0x1F is 3, and (3
    // << 6) | 0x21 gives U+00E1.
    char32_t point = more == 0 ? first : first & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        // The offending byte is not consumed, so the next call starts on it and a letter after a
        // cut sequence survives.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        point = (point << 6) | (byte(at++) & 0x3F);
    }
    return point;
}

// The ASCII letter or digit a code point is written as in a slug; 0 for a word's end.
char slugChar(char32_t point) {
    if ((point >= U'a' && point <= U'z') || (point >= U'0' && point <= U'9')) {
        return static_cast<char>(point);
    }
    if (point >= U'A' && point <= U'Z') {
        return static_cast<char>(point - U'A' + U'a');
    }
    for (const Folded& folded : kFolded) {
        if (folded.letter == point) {
            return folded.ascii;
        }
    }
    return 0;
}

// Indexed by SidePanel, both when writing and when parsing, so the order must match the enum.
constexpr std::string_view kPanelWords[] = {"", "predvest", "opakovac"};

std::string malformed(std::string_view fragment) {
    return "adresa „#" + std::string(fragment) +
           "“ není odkaz na návěst (ten má tvar #navest=NÁZEV, případně s &panel=predvest nebo "
           "&panel=opakovac a &modra=1)";
}

} // namespace

std::string slugOf(std::string_view name) {
    std::string slug;
    bool wordEnded = false;
    for (std::size_t at = 0; at < name.size();) {
        const char c = slugChar(nextCodePoint(name, at));
        if (c == 0) {
            wordEnded = true;
            continue;
        }
        // The hyphen waits for the next letter or digit, so separators at either end leave none
        // and a run of them leaves one: "km/h" gives "km-h".
        if (wordEnded && !slug.empty()) {
            slug += '-';
        }
        wordEnded = false;
        slug += c;
    }
    return slug;
}

StateLinks::StateLinks(const Exploration& exploration) {
    for (const ReachableState& state : exploration.states) {
        const std::string name = aspectName(state.outputs);
        const std::string base = slugOf(name);
        // The count covers the states already stored, so a third state of the same name gets "-3";
        // the first keeps the bare slug.
        const auto earlier = std::count_if(states_.begin(), states_.end(),
                                           [&](const State& s) { return s.name == name; });
        std::string slug = earlier == 0 ? base : base + "-" + std::to_string(earlier + 1);
        states_.push_back({std::move(slug), name, state.key, state.path});
    }
}

StateLinks StateLinks::build() {
    return StateLinks(exploreReachableStates());
}

std::optional<std::size_t> StateLinks::find(std::string_view slugOrName) const {
    const std::string asSlug = slugOf(slugOrName);
    // A full name matches through its folded form, which is the bare slug of the first state
    // bearing it.
    for (const std::string& wanted : {std::string(slugOrName), asSlug}) {
        for (std::size_t i = 0; i < states_.size(); ++i) {
            if (states_[i].slug == wanted) {
                return i;
            }
        }
    }
    return std::nullopt;
}

std::string StateLinks::fragment(const StateLink& link) const {
    std::string text = "navest=" + slug(link.state);
    if (link.panel != SidePanel::None) {
        text += "&panel=" + std::string(kPanelWords[static_cast<std::size_t>(link.panel)]);
    }
    return link.blue ? text + "&modra=1" : text;
}

std::variant<StateLink, std::string> StateLinks::parse(std::string_view fragment) const {
    if (fragment.starts_with('#')) {
        fragment.remove_prefix(1);
    }
    StateLink link;
    std::optional<std::string_view> slugGiven;
    bool panelGiven = false;
    bool blueGiven = false;
    // Every item "key=value", each key once; an empty item (a stray '&') is malformed too.
    std::size_t at = 0;
    // The test is <= so that a trailing '&' yields one more, empty item, which has no '=' and is
    // refused; an empty fragment fails the same way.
    while (at <= fragment.size()) {
        const std::size_t end = std::min(fragment.find('&', at), fragment.size());
        const std::string_view item = fragment.substr(at, end - at);
        at = end + 1;
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return malformed(fragment);
        }
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // A repeated key fails its test here and falls through to the last branch, as an unknown
        // one does. The word for no panel is refused too, since fragment leaves the key out in
        // that case.
        if (key == "navest" && !slugGiven && !value.empty()) {
            slugGiven = value;
        } else if (key == "panel" && !panelGiven && value != kPanelWords[0]) {
            const auto* word = std::find(std::begin(kPanelWords), std::end(kPanelWords), value);
            if (word == std::end(kPanelWords)) {
                return malformed(fragment);
            }
            link.panel = static_cast<SidePanel>(word - std::begin(kPanelWords));
            panelGiven = true;
        } else if (key == "modra" && !blueGiven && (value == "0" || value == "1")) {
            link.blue = value == "1";
            blueGiven = true;
        } else {
            return malformed(fragment);
        }
    }
    if (!slugGiven) {
        return malformed(fragment);
    }
    // Only an exact slug matches here; unlike in find, a name is not folded.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].slug == *slugGiven) {
            link.state = i;
            return link;
        }
    }
    return unknownState(*slugGiven);
}

std::string unknownState(std::string_view given) {
    return "návěst „" + std::string(given) + "“ simulátor nezná";
}

std::string refusedLink(std::string_view reason) {
    return "Odkaz nelze otevřít, protože " + std::string(reason) +
           ", a simulátor proto začíná ve výchozím stavu.";
}

std::optional<StateLink> StateLinks::linkOf(const Panel& panel) const {
    const SelectorKey key = selectorKey(panel);
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].key == key) {
            StateLink link{i, SidePanel::None, panel.CheckBox2.checked};
            if (panel.c9.checked) {
                link.panel = panel.c11.checked ? SidePanel::Repeater : SidePanel::Distant;
            }
            return link;
        }
    }
    return std::nullopt;
}

std::vector<UserEvent> StateLinks::events(const StateLink& link) const {
    // link.state must be an index below size().
    std::vector<UserEvent> events = states_[link.state].path;
    // The blue lamp's box shows with the repeater alone, and stays ticked when hidden.
    if (link.blue) {
        // CheckBox2 can be toggled only while visible, so the repeater is opened first and the
        // wanted panel is set afterwards.
        events.insert(events.end(), {ToggleBox{CheckBoxId::c9}, ChooseRadio{RadioId::c11},
                                     ToggleBox{CheckBoxId::CheckBox2}});
        if (link.panel == SidePanel::Distant) {
            events.push_back(ChooseRadio{RadioId::c10});
        } else if (link.panel == SidePanel::None) {
            events.push_back(ToggleBox{CheckBoxId::c9});
        }
    } else if (link.panel != SidePanel::None) {
        // For Distant, c9 is enough as long as the fresh session starts with c10 checked.
        events.push_back(ToggleBox{CheckBoxId::c9});
        if (link.panel == SidePanel::Repeater) {
            events.push_back(ChooseRadio{RadioId::c11});
        }
    }
    return events;
}

} // namespace lumitrak
