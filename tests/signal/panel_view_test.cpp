#include "signal/lamp_descriptions.h"
#include "signal/panel_view.h"
#include "signal/reachable.h"
#include "signal/session.h"
#include "signal/state_links.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <variant>

namespace lumitrak {
namespace {

// The page reads the panel only through this text: in every state it must be one JSON
// object whose strings carry no raw control characters, with each lamp's light, look and
// description as the panel has them.
TEST(PanelView, EveryReachableStateIsWrittenWithEveryLampAsThePanelHasIt) {
    const Exploration exploration = exploreReachableStates();
    ASSERT_FALSE(exploration.states.empty());
    for (const ReachableState& state : exploration.states) {
        const std::string json = panelViewJson(state.example);
        SCOPED_TRACE(json);
        ASSERT_EQ(json.front(), '{');
        ASSERT_EQ(json.back(), '}');
        for (const char c : json) {
            ASSERT_GE(static_cast<unsigned char>(c), 0x20u);
        }
        for (const LampInfo& lamp : kLamps) {
            const std::string expected =
                std::string("\"") + lamp.id +
                "\":{\"lit\":" + ((state.example.*lamp.lamp).visible ? "true" : "false") +
                ",\"look\":" + std::to_string(lampLook(state.example, lamp)) +
                ",\"description\":\"" + lampDescription(state.example, lamp) + "\"}";
            EXPECT_NE(json.find(expected), std::string::npos) << lamp.id;
        }
    }
}

TEST(PanelView, TextsAreEscapedAsJsonStrings) {
    const Panel panel = startPanel();
    const std::string json = panelViewJson(panel);
    // The tooltip is two lines: the break travels as \n.
    std::string toolTip = mainSignalToolTip(panel);
    ASSERT_NE(toolTip.find('\n'), std::string::npos);
    toolTip.replace(toolTip.find('\n'), 1, "\\n");
    EXPECT_NE(json.find("\"toolTips\":{\"GroupBox1\":\"" + toolTip + "\"}"), std::string::npos);
    EXPECT_NE(json.find("\"width\":307"), std::string::npos);
}

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// What the page read along one link: the news and the view after every step of the way,
// after ticks of both timers, and after the About window is opened.
std::string pageTranscript(const StateLinks& links, const StateLink& link, Naming naming) {
    Session session;
    session.setNaming(naming);
    std::string transcript;
    // Each event is handled before its view is read.
    const auto take = [&](const UserEvent& event) {
        transcript += newsJson(session.handle(event).news);
    };
    for (const UserEvent& event : links.events(link)) {
        take(event);
        transcript += "\n" + session.viewJson() + "\n";
    }
    for (TimerId timer : {TimerId::Sl, TimerId::Fa, TimerId::Fa, TimerId::Sl}) {
        take(TimerTick{timer});
        transcript += session.viewJson() + "\n";
    }
    take(ClickAbout{});
    transcript += session.viewJson();
    return transcript;
}

// The page's JSON and news are exactly as the program wrote them before the view was typed:
// the file holds a hash of each transcript as written then, for every state with each side
// panel, the blue lamp's box and both namings.
TEST(PanelView, ThePageReadsWhatItReadBeforeByteForByte) {
    std::ifstream file(LUMITRAK_PANEL_VIEW_GOLDEN);
    ASSERT_TRUE(file) << LUMITRAK_PANEL_VIEW_GOLDEN;
    std::map<std::string, std::string> expected;
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t hash = line.rfind(' ');
        expected[line.substr(0, hash)] = line.substr(hash + 1);
    }
    const StateLinks links = StateLinks::build();
    const std::pair<SidePanel, const char*> sides[] = {{SidePanel::None, "none"},
                                                       {SidePanel::Distant, "distant"},
                                                       {SidePanel::Repeater, "repeater"}};
    std::size_t compared = 0;
    for (std::size_t state = 0; state < links.size(); ++state) {
        for (auto [side, sideName] : sides) {
            for (bool blue : {false, true}) {
                if (blue && side != SidePanel::Repeater) {
                    continue;
                }
                for (Naming naming : {Naming::LampsOnly, Naming::Named}) {
                    const std::string name = links.slug(state) + " " + sideName +
                                             (blue ? "+blue" : "") +
                                             (naming == Naming::Named ? " named" : " lamps-only");
                    const std::string transcript =
                        pageTranscript(links, {state, side, blue}, naming);
                    char hash[17];
                    std::snprintf(hash, sizeof hash, "%016llx",
                                  static_cast<unsigned long long>(fnv1a(transcript)));
                    ASSERT_EQ(expected.count(name), 1u) << name;
                    EXPECT_EQ(expected[name], hash) << name << "\n" << transcript;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared + 1, expected.size()); // and the start, below
    Session start;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(fnv1a(start.viewJson())));
    EXPECT_EQ(expected["start - -"], hash) << start.viewJson();
}

using Values = std::map<std::pair<std::string, Property>, std::string>;

// A view as its values by part and property, each value written as the page gets it.
void applyChanges(Values& values, const std::vector<ViewChange>& changes) {
    for (const ViewChange& change : changes) {
        values[{change.part != nullptr ? change.part : "", change.property}] =
            changesJson(std::vector<ViewChange>{change});
    }
}

Values valuesOf(const PanelView& view) {
    Values values;
    applyChanges(values, changesBetween(nullptr, view));
    return values;
}

// The changes from one view to the next, applied to the first, give the next; and they are
// exactly the values that differ, so a front end writes nothing more than it must. Every
// state is walked along its path with a tick of each timer after each step.
TEST(PanelView, ChangesTakeEachViewToTheNextAndNoFurther) {
    const StateLinks links = StateLinks::build();
    for (std::size_t state = 0; state < links.size(); ++state) {
        Session session;
        PanelView shown = session.view();
        Values values = valuesOf(shown);
        const auto step = [&](const UserEvent& event) {
            session.handle(event);
            const PanelView next = session.view();
            const std::vector<ViewChange> changes = changesBetween(&shown, next);
            applyChanges(values, changes);
            ASSERT_EQ(values, valuesOf(next)) << links.slug(state) << " " << describe(event);
            const Values before = valuesOf(shown);
            std::size_t differing = 0;
            for (const auto& [key, value] : valuesOf(next)) {
                differing += before.at(key) != value ? 1 : 0;
            }
            EXPECT_EQ(changes.size(), differing) << links.slug(state) << " " << describe(event);
            if (std::holds_alternative<TimerTick>(event)) {
                for (const ViewChange& change : changes) {
                    EXPECT_EQ(change.property, Property::Lit) << change.part;
                }
            }
            shown = next;
        };
        for (const UserEvent& event : links.events({state, SidePanel::Repeater, true})) {
            step(event);
            step(TimerTick{TimerId::Fa});
            step(TimerTick{TimerId::Sl});
        }
    }
}

TEST(PanelView, TheWindowsWidthComesBeforeThePanelItMakesRoomFor) {
    Session session;
    const PanelView narrow = session.view();
    session.handle(ToggleBox{CheckBoxId::c9});
    const std::vector<ViewChange> changes = changesBetween(&narrow, session.view());
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), (ViewChange{nullptr, Property::Width, WideWidth, {}}));
    EXPECT_EQ(changesJson(std::vector<ViewChange>{changes.front()}), "[[\"\",\"width\",440]]");
    const auto distant = std::find_if(changes.begin(), changes.end(), [](const ViewChange& c) {
        return c.part != nullptr && c.part == std::string_view("GroupBox2") &&
               c.property == Property::Visible;
    });
    ASSERT_NE(distant, changes.end());
    EXPECT_EQ(distant->value, 1);
}

} // namespace
} // namespace lumitrak
