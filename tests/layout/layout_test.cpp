// The layout tables hold together: each window's names are unique, children hang from
// group boxes, every lamp and control of the panel has its component, the Tab order is one
// order, and the start states are the panel's as laid out.
#include "layout/window_layout.h"
#include "signal/lamps.h"
#include "signal/panel.h"
#include "signal/user_actions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lumitrak::layout {
namespace {

// The addresses are taken before the first test runs, so both functions must return objects that
// last for the whole run.
const WindowLayout* const kWindows[] = {&mainWindow(), &aboutWindow()};

// Walks each table once in its own order, so it checks the order of the rows as well as their
// contents. A failed ASSERT ends the whole test, which leaves the rows after it and the next
// window unchecked.
TEST(LayoutTables, NamesAreUniqueParentsAreGroupBoxesAndWindowsHoldTheirComponents) {
    for (const WindowLayout* window : kWindows) {
        SCOPED_TRACE(window->name);
        std::set<std::string> seen;
        for (const Component& component : window->components) {
            EXPECT_TRUE(seen.insert(component.name).second) << "twice: " << component.name;
            if (component.parent != nullptr) {
                const Component* parent = find(*window, component.parent);
                ASSERT_NE(parent, nullptr) << component.name;
                EXPECT_EQ(parent->kind, Kind::GroupBox) << component.name;
                // The set holds only the names met so far. A parent listed after its child is
                // found by find() but fails here, which keeps parents ahead of their children in
                // the table.
                EXPECT_TRUE(seen.contains(parent->name)) << component.name << " before its parent";
            } else {
                // Only components without a parent are held to the client area. An edge may lie
                // exactly on the limit: a right edge equal to clientWidth passes.
                EXPECT_GE(component.box.left, 0) << component.name;
                EXPECT_GE(component.box.top, 0) << component.name;
                EXPECT_LE(component.box.right(), window->clientWidth) << component.name;
                EXPECT_LE(component.box.bottom(), window->clientHeight) << component.name;
            }
        }
        // A window may name no initial focus. If it names one, that component must exist and have
        // a place in the Tab order.
        if (window->initialFocus != nullptr) {
            const Component* focus = find(*window, window->initialFocus);
            ASSERT_NE(focus, nullptr);
            EXPECT_GE(focus->tab, 0);
        }
    }
}

TEST(LayoutTables, TabPositionsAreUniqueAndOnlyWindowedComponentsTakeThem) {
    for (const WindowLayout* window : kWindows) {
        SCOPED_TRACE(window->name);
        // A fresh set for each window, so the two windows may use the same positions. Gaps between
        // positions are allowed too.
        std::set<int> tabs;
        for (const Component& component : window->components) {
            // A negative position means that the component takes no part in the Tab order, and
            // many components may share it.
            if (component.tab < 0) {
                continue;
            }
            EXPECT_TRUE(isWindowed(component.kind)) << component.name;
            EXPECT_TRUE(tabs.insert(component.tab).second)
                << component.name << " shares Tab position " << component.tab;
        }
    }
}

// Goes from the lamp list to the table: each lamp's id must name a shape in the main window,
// inside the group box of its signal, and must not occur in the About window.
TEST(LayoutTables, EveryLampIsARoundOrFlatShapeOfItsColourAndStartsDark) {
    const auto colourOf = [](LampColour colour) {
        switch (colour) {
        case LampColour::Yellow:
            return kClYellow;
        case LampColour::Green:
            return kClLime;
        case LampColour::Red:
            return kClRed;
        case LampColour::White:
            return kClWhite;
        case LampColour::Blue:
            return kClBlue;
        }
        // Reached only by a value that the switch does not name. A new lamp colour needs its own
        // case above.
        return kClNone;
    };
    // Indexed by the numeric value of the lamp's signal, so the order must follow that
    // enumeration: value 0 means GroupBox1. A fourth signal would need a fourth entry, or the
    // lookup below would read past the end.
    const char* const panels[] = {"GroupBox1", "GroupBox2", "GroupBox3"};
    for (const LampInfo& lamp : kLamps) {
        SCOPED_TRACE(lamp.id);
        const Component* component = find(mainWindow(), lamp.id);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->kind, Kind::Shape);
        EXPECT_EQ(component->colour, colourOf(lamp.colour));
        EXPECT_FALSE(component->visible);
        ASSERT_NE(component->parent, nullptr);
        EXPECT_STREQ(component->parent, panels[static_cast<int>(lamp.signal)]);
        EXPECT_EQ(find(aboutWindow(), lamp.id), nullptr);
    }
}

// Each control of the panel: its component's kind and its start state, which is the panel's
// as laid out.
TEST(LayoutTables, EveryControlHasItsComponentInThePanelsStartState) {
    // A default-made panel is the measure for the start states. A changed default in Panel
    // therefore needs the same change in the layout table, and the other way round.
    const Panel laidOut{};
    // The ids are listed by hand here and in the two loops below, so a new control is checked only
    // once it is added to its list.
    for (CheckBoxId id : {CheckBoxId::c1, CheckBoxId::c2, CheckBoxId::c7, CheckBoxId::c4,
                          CheckBoxId::c5, CheckBoxId::c8, CheckBoxId::c9, CheckBoxId::CheckBox2}) {
        const Component* component = find(mainWindow(), controlName(id));
        ASSERT_NE(component, nullptr) << controlName(id);
        EXPECT_EQ(component->kind, Kind::CheckBox) << controlName(id);
        const CheckBox& state = checkBox(laidOut, id);
        EXPECT_EQ(component->checked, state.checked) << controlName(id);
        EXPECT_EQ(component->enabled, state.enabled) << controlName(id);
        EXPECT_EQ(component->visible, state.visible) << controlName(id);
        // Controls that start disabled or hidden need a Tab position as well, since the panel can
        // enable and show them later.
        EXPECT_GE(component->tab, 0) << controlName(id);
    }
    for (ListId id : {ListId::c3, ListId::c6}) {
        const Component* component = find(mainWindow(), controlName(id));
        ASSERT_NE(component, nullptr) << controlName(id);
        EXPECT_EQ(component->kind, Kind::DropDownList) << controlName(id);
        EXPECT_EQ(component->enabled, list(laidOut, id).enabled) << controlName(id);
        EXPECT_GE(component->tab, 0) << controlName(id);
    }
    for (RadioId id : {RadioId::c10, RadioId::c11}) {
        const Component* component = find(mainWindow(), controlName(id));
        ASSERT_NE(component, nullptr) << controlName(id);
        EXPECT_EQ(component->kind, Kind::RadioButton) << controlName(id);
        EXPECT_EQ(component->checked, radio(laidOut, id).checked) << controlName(id);
        EXPECT_EQ(component->enabled, radio(laidOut, id).enabled) << controlName(id);
        EXPECT_GE(component->tab, 0) << controlName(id);
    }
    // The parts the panel shows and hides.
    const std::pair<const char*, Shape Panel::*> shown[] = {{"Label6", &Panel::Label6},
                                                            {"GroupBox2", &Panel::GroupBox2},
                                                            {"GroupBox3", &Panel::GroupBox3}};
    // Each pair joins a component's name to the panel member of that part, so one loop body can
    // read the visible flag of all three.
    for (auto [name, member] : shown) {
        const Component* component = find(mainWindow(), name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->visible, (laidOut.*member).visible) << name;
    }
    EXPECT_EQ(mainWindow().clientWidth, laidOut.width);
}

// Uses fixed colours with known bytes, so that swapped red and blue would show: kClRed must give
// 255, 0, 0 and kClBlue 0, 0, 255. The lamp colours are also checked as shown, where red comes out
// as 0xDF instead of 0xFF.
TEST(LayoutTables, ColoursAreSplitIntoTheirBytesAndSystemColoursAreFlagged) {
    struct Case {
        Colour colour;
        int red, green, blue;
    };
    const Case cases[] = {
        {kPanelBlue, 0xA2, 0xC8, 0xE8},
        {kClRed, 0xFF, 0, 0},
        {kClBlue, 0, 0, 0xFF},
        {shownLampColour(kClYellow), 0xEF, 0xEF, 0x2F},
        {shownLampColour(kClLime), 0x00, 0xAF, 0x00},
        {shownLampColour(kClRed), 0xDF, 0x00, 0x00},
        {shownLampColour(kClWhite), 0xFF, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(red(c.colour), c.red) << c.colour;
        EXPECT_EQ(green(c.colour), c.green) << c.colour;
        EXPECT_EQ(blue(c.colour), c.blue) << c.colour;
        EXPECT_FALSE(isSystemColour(c.colour)) << c.colour;
    }
    for (Colour system : {kClWindowText, kClBtnFace, kCl3DLight}) {
        EXPECT_TRUE(isSystemColour(system)) << system;
    }
    // The flag test above would still pass with a wrong index, so one index is pinned to its
    // value.
    EXPECT_EQ(systemColourIndex(kClBtnFace), 15);
    // kClNone stands for the absence of a colour and must not be looked up as a system colour.
    EXPECT_FALSE(isSystemColour(kClNone));
}

} // namespace
} // namespace lumitrak::layout
