// The link to every state on the desktop: the state formed in the main window, the link the
// context menu copies, and a program started from that link, as --navest starts it, showing
// the same state.
#include "app/state_link.h"
#include "program_windows.h"
#include "signal/signal_outputs.h"
#include "signal/state_links.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <array>
#include <variant>
#include <vector>

namespace lumitrak {
namespace {

// What a link promises to bring back, as the main window shows it.
struct Shown {
    SelectorKey key;
    SignalOutputs outputs;
    bool distantPanel;
    bool repeaterPanel;
    bool blueBox;
    bool blueLamp;
    friend bool operator==(const Shown&, const Shown&) = default;
};

Shown shown(const ui::TForm1& form) {
    const Panel& panel = form.panel();
    return {selectorKey(panel),      signalOutputs(panel),    panel.GroupBox2.visible,
            panel.GroupBox3.visible, panel.CheckBox2.checked, panel.o5.visible};
}

// The side panel and the blue lamp's box set first, as a user may, and the aspect after:
// another order of events than a link's own.
std::vector<UserEvent> sideFirst(SidePanel side, bool blue) {
    std::vector<UserEvent> events;
    if (blue) {
        events = {ToggleBox{CheckBoxId::c9}, ChooseRadio{RadioId::c11},
                  ToggleBox{CheckBoxId::CheckBox2}};
        if (side != SidePanel::Repeater) {
            events.push_back(ChooseRadio{RadioId::c10});
        }
        if (side == SidePanel::None) {
            events.push_back(ToggleBox{CheckBoxId::c9});
        }
    } else if (side != SidePanel::None) {
        events.push_back(ToggleBox{CheckBoxId::c9});
        if (side == SidePanel::Repeater) {
            events.push_back(ChooseRadio{RadioId::c11});
        }
    }
    return events;
}

TEST(StateLink, EveryStateShownIsCopiedAsALinkThatOpensIt) {
    const Exploration exploration = exploreReachableStates();
    const StateLinks links(exploration);
    constexpr std::array<SidePanel, 3> kSides = {SidePanel::None, SidePanel::Distant,
                                                 SidePanel::Repeater};
    for (std::size_t i = 0; i < exploration.states.size(); ++i) {
        // Every side panel with either state of the box, in turn over the states.
        const SidePanel side = kSides[i % 3];
        const bool blue = (i / 3) % 2 == 1;
        testing::ProgramWindows formed;
        for (const std::vector<UserEvent>& run :
             {sideFirst(side, blue), exploration.states[i].path}) {
            for (const UserEvent& event : run) {
                ASSERT_TRUE(formed.program.handle(event)) << describe(event);
            }
        }
        QGuiApplication::clipboard()->clear();
        formed.program.linkAction()->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        SCOPED_TRACE(copied.toStdString());
        EXPECT_TRUE(copied.startsWith(app::pageAddress() + QStringLiteral("#navest=") +
                                      QString::fromStdString(links.slug(i))));

        const auto read = app::readStateArgument(links, copied);
        ASSERT_TRUE(std::holds_alternative<StateLink>(read));
        testing::ProgramWindows opened;
        app::openStateLink(opened.program, links, std::get<StateLink>(read));
        EXPECT_EQ(shown(opened.form1), shown(formed.form1));
        EXPECT_EQ(shown(opened.form1).distantPanel, side == SidePanel::Distant);
        EXPECT_EQ(shown(opened.form1).repeaterPanel, side == SidePanel::Repeater);
        EXPECT_EQ(shown(opened.form1).blueBox, blue);
        EXPECT_EQ(opened.program.session.panel(), opened.form1.panel());
    }
}

} // namespace
} // namespace lumitrak
