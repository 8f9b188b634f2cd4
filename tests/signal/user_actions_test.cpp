// The user layer: which inputs the controls take, and the side panel switched by c9, c10
// and c11.
#include "panel_paths.h"
#include "signal/reachable.h"

#include <gtest/gtest.h>
#include <set>

#include <vector>

namespace lumitrak {
namespace {

using namespace paths;

Panel repetitionShown() {
    return reach({pick(c6, 1), toggle(c8)});
}
Panel distantPanelShown() {
    return reach({toggle(c9)});
}
Panel lockedWithRepeaterShown() {
    return reach({pick(c6, 2), toggle(c9), choose(c11), ClickAbout{}});
}

struct Refusal {
    const char* what;
    Panel (*setup)();
    UserEvent event;
};

const Refusal kRefusals[] = {
    {"disabled box", startPanel, toggle(c8)},
    {"disabled list", startPanel, pick(c3, 1)},
    {"click on a disabled list", startPanel, clickClosed(c3)},
    {"hidden box", startPanel, toggle(CheckBox2)},
    {"hidden box while the distant panel is shown", distantPanelShown, toggle(CheckBox2)},
    {"radio button while the side panel is off", startPanel, choose(c11)},
    {"checked radio button while the side panel is off", startPanel, choose(c10)},
    {"current index", startPanel, pick(c6, 0)},
    {"current index of an enabled c3", [] { return reach({toggle(c4)}); }, pick(c3, 0)},
    {"index below the list", startPanel, pick(c6, -1)},
    {"index past the list", startPanel, pick(c6, kSpeedCount)},
    {"c1 under repetition", repetitionShown, toggle(c1)},
    {"c6 under repetition", repetitionShown, pick(c6, 2)},
    {"closing About while it is not open", startPanel, CloseAbout{}},
    {"locked: main box", lockedWithRepeaterShown, toggle(c1)},
    {"locked: side-panel box", lockedWithRepeaterShown, toggle(c9)},
    {"locked: blue-lamp box", lockedWithRepeaterShown, toggle(CheckBox2)},
    {"locked: list choice", lockedWithRepeaterShown, pick(c6, 3)},
    {"locked: list click", lockedWithRepeaterShown, clickClosed(c6)},
    {"locked: radio button", lockedWithRepeaterShown, choose(c10)},
    {"locked: About again", lockedWithRepeaterShown, ClickAbout{}},
    {"locked: the main window's link", lockedWithRepeaterShown, ClickLink{LinkId::HomePage}},
    {"the About window's home-page link while it is closed", startPanel,
     ClickLink{LinkId::AboutHomePage}},
    {"the About window's contact link while it is closed", startPanel, ClickLink{LinkId::Contact}},
};

TEST(UserActions, RefusedInputChangesNothing) {
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(std::string(refusal.what) + ": " + describe(refusal.event));
        const Panel before = refusal.setup();
        Panel panel = before;
        EXPECT_FALSE(apply(panel, refusal.event));
        EXPECT_EQ(panel, before);
    }
}

TEST(UserActions, LockedWindowTakesOnlyTheAboutWindowsInput) {
    const Panel panel = lockedWithRepeaterShown();
    const std::vector<UserEvent> expected = {CloseAbout{}, ClickLink{LinkId::AboutHomePage},
                                             ClickLink{LinkId::Contact}};
    EXPECT_EQ(acceptedEvents(panel), expected);
}

// A link changes nothing in the panel: opening its target is the front end's.
TEST(UserActions, LinksChangeNothing) {
    Panel panel = reach({pick(c6, 2), fa});
    ASSERT_TRUE(panel.s1.visible);
    const Panel before = panel;
    EXPECT_TRUE(apply(panel, ClickLink{LinkId::HomePage}));
    EXPECT_EQ(panel, before);
}

// The timers run on while About is open: the fast s1 keeps blinking, and closing About
// gives the input back.
// Front ends outside C++ name events by their descriptions: each names one event, and
// nothing else parses.
TEST(UserActions, EveryEventIsParsedBackFromItsDescription) {
    const std::vector<UserEvent> events = allUserEvents();
    std::set<std::string> names;
    for (const UserEvent& event : events) {
        const std::string name = describe(event);
        names.insert(name);
        EXPECT_EQ(parseEvent(name), std::optional<UserEvent>(event)) << name;
    }
    EXPECT_EQ(names.size(), events.size());
    for (const char* text : {"", "toggle", "toggle c3", "choose c3 5", "choose c3 -1", "tick"}) {
        EXPECT_EQ(parseEvent(text), std::nullopt) << text;
    }
}

TEST(UserActions, TicksAreTakenWhileLocked) {
    Panel panel = lockedWithRepeaterShown();
    ASSERT_FALSE(panel.enabled);
    ASSERT_FALSE(panel.s1.visible);
    EXPECT_TRUE(apply(panel, fa));
    EXPECT_TRUE(panel.s1.visible);
    EXPECT_TRUE(apply(panel, fa));
    EXPECT_FALSE(panel.s1.visible);

    EXPECT_TRUE(closeAbout(panel));
    EXPECT_TRUE(panel.enabled);
    EXPECT_TRUE(toggleBox(panel, CheckBox2));
}

struct SideStep {
    UserEvent event;
    bool taken;
    int width;
    bool distantShown, repeaterShown, checkBox2Shown;
    bool radiosEnabled;
    bool c10Chosen;
};

// clang-format off
const SideStep kSideSteps[] = {
    // event              taken  width        GB2    GB3    CB2    radios c10
    {toggle(c9),          true,  WideWidth,   true,  false, false, true,  true},
    {choose(c10),         true,  WideWidth,   true,  false, false, true,  true},
    {choose(c11),         true,  WideWidth,   false, true,  true,  true,  false},
    {choose(c11),         true,  WideWidth,   false, true,  true,  true,  false},
    {choose(c10),         true,  WideWidth,   true,  false, false, true,  true},
    {choose(c11),         true,  WideWidth,   false, true,  true,  true,  false},
    {toggle(c9),          true,  NarrowWidth, false, false, false, false, false},
    {choose(c10),         false, NarrowWidth, false, false, false, false, false},
    {toggle(c9),          true,  WideWidth,   false, true,  true,  true,  false},
    {choose(c10),         true,  WideWidth,   true,  false, false, true,  true},
    {toggle(c9),          true,  NarrowWidth, false, false, false, false, true},
    {toggle(c9),          true,  WideWidth,   true,  false, false, true,  true},
};
// clang-format on

void expectSidePanel(const Panel& panel, int width, bool distant, bool repeater, bool box,
                     bool radios, bool c10Chosen) {
    EXPECT_EQ(panel.width, width);
    EXPECT_EQ(panel.GroupBox2.visible, distant);
    EXPECT_EQ(panel.GroupBox3.visible, repeater);
    EXPECT_EQ(panel.CheckBox2.visible, box);
    EXPECT_EQ(panel.c10.enabled, radios);
    EXPECT_EQ(panel.c11.enabled, radios);
    EXPECT_EQ(panel.c10.checked, c10Chosen);
    EXPECT_EQ(panel.c11.checked, !c10Chosen);
}

// The side panel only shows and hides: the signals stay as they were, whether no handler
// has run yet (all dark, note hidden) or an aspect is shown.
TEST(SidePanel, SwitchesPanelsAndWidthAndNothingElse) {
    const Panel starts[] = {startPanel(), reach({pick(c6, 1), pick(c3, 1)})};
    for (const Panel& start : starts) {
        SCOPED_TRACE(keyText(selectorKey(start)));
        expectSidePanel(start, NarrowWidth, false, false, false, false, true);
        Panel panel = start;
        for (std::size_t i = 0; i < std::size(kSideSteps); ++i) {
            const SideStep& step = kSideSteps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + describe(step.event));
            EXPECT_EQ(apply(panel, step.event), step.taken);
            expectSidePanel(panel, step.width, step.distantShown, step.repeaterShown,
                            step.checkBox2Shown, step.radiosEnabled, step.c10Chosen);
            EXPECT_EQ(signalOutputs(panel), signalOutputs(start));
            EXPECT_EQ(panel.o5, start.o5);
        }
    }
}

TEST(SidePanel, BlueLampBoxKeepsItsStateWhileHidden) {
    Panel panel = reach({toggle(c9), choose(c11)});

    // Right after start the repeater is dark and the note hidden; the second change of the
    // box is the first to show the note.
    ASSERT_TRUE(toggleBox(panel, CheckBox2));
    EXPECT_TRUE(panel.o5.visible);
    EXPECT_FALSE(panel.Label6.visible);
    ASSERT_TRUE(toggleBox(panel, CheckBox2));
    EXPECT_FALSE(panel.o5.visible);
    EXPECT_TRUE(panel.Label6.visible);

    ASSERT_TRUE(toggleBox(panel, CheckBox2));
    panel = reach({choose(c10), toggle(c9), toggle(c9), choose(c11)}, panel);
    EXPECT_TRUE(panel.CheckBox2.visible);
    EXPECT_TRUE(panel.CheckBox2.checked);
    EXPECT_TRUE(panel.o5.visible);
    EXPECT_FALSE(panel.Label6.visible);

    // Stop would show the note; the lit blue lamp keeps it hidden.
    ASSERT_TRUE(toggleBox(panel, c1));
    EXPECT_TRUE(panel.o2.visible);
    EXPECT_TRUE(panel.o5.visible);
    EXPECT_FALSE(panel.Label6.visible);
}

} // namespace
} // namespace lumitrak
