#include "signal/lamp_descriptions.h"
#include "signal/panel_view.h"
#include "signal/reachable.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace lumitrak
