// Panels reached the way a user reaches them: from the window as shown at start, through
// the user layer, so that every step obeys the enables and visibilities of the controls.
#pragma once

#include "signal/handlers.h"
#include "signal/reachable.h"
#include "signal/state_table.h"
#include "signal/user_actions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace lumitrak::paths {

using enum CheckBoxId;
using enum ListId;
using enum RadioId;

inline UserEvent toggle(CheckBoxId box) {
    return ToggleBox{box};
}
inline UserEvent pick(ListId id, int index) {
    return ChooseItem{id, index};
}
inline UserEvent clickClosed(ListId id) {
    return ClickClosedList{id};
}
inline UserEvent choose(RadioId id) {
    return ChooseRadio{id};
}
inline constexpr UserEvent fa = TimerTick{TimerId::Fa};
inline constexpr UserEvent sl = TimerTick{TimerId::Sl};

// A refused step means the path itself is wrong, so it is reported, not skipped silently.
inline Panel reach(std::initializer_list<UserEvent> events, Panel panel = startPanel()) {
    for (const UserEvent& event : events) {
        EXPECT_TRUE(apply(panel, event)) << "path step refused: " << describe(event);
    }
    return panel;
}

// A selector key as a trace line: "c4 c8 c3=1 c6=0".
inline std::string keyText(const SelectorKey& key) {
    return tickedCell(key, TableStyle::Csv) + " c3=" + std::to_string(key.c3) +
           " c6=" + std::to_string(key.c6);
}

} // namespace lumitrak::paths
