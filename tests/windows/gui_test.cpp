// lumitrak.exe under Wine on an X server with no window manager, given real clicks and keys
// and read back from the screen. What it must show comes from the table of reachable states,
// the session's rules and the layout.
#include "layout_pixels.h"
#include "main_window.h"
#include "signal/reachable.h"
#include "wine_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <span>
#include <thread>

namespace lumitrak::wintest {
namespace {

using namespace std::chrono_literals;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

class WineGui : public testing::Test {
protected:
    void TearDown() override {
        // The desktop's close command for the program ends it.
        screen.askToClose(window.id());
        EXPECT_TRUE(program.waitForExit(10s)) << "the program did not end when closed";
    }

    // The window must show the session's panel; checked twice at most, since a paint may
    // still be on its way.
    void expectShown(const std::string& where) {
        const auto watch = [&] {
            for (const LampInfo& lamp : kLamps) {
                if (lamp.flash != nullptr && window.model().*lamp.flash != fmNone) {
                    return kFlashWatch;
                }
            }
            return kSteadyWatch;
        }();
        auto found = window.differences(watch);
        if (!found.empty()) {
            found = window.differences(watch);
        }
        EXPECT_TRUE(found.empty()) << where << ":" << joined(found);
        if (!found.empty()) {
            // The whole screen as it was, beside the test's output.
            const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            screen.grab({0, 0, screen.width(), screen.height()})
                .save(name + "-" + std::to_string(++failures_) + ".ppm");
        }
    }

    int failures_ = 0;
    XScreen screen;
    WineProgram program{programUnderTest()};
    MainWindow window{screen};
};

bool hasKey(const Panel& panel, const SelectorKey& key) {
    return selectorKey(panel) == key;
}

// Every row, visited nearest first from wherever the last one left the panel.
TEST_F(WineGui, EveryReachableRowOnTheMainSignal) {
    const Exploration table = exploreReachableStates();
    ASSERT_FALSE(table.states.empty());
    std::vector<bool> done(table.states.size(), false);
    for (std::size_t visited = 0; visited < table.states.size(); ++visited) {
        const auto path = pathTo(window.model(), [&](const Panel& panel) {
            for (std::size_t row = 0; row < table.states.size(); ++row) {
                if (!done[row] && hasKey(panel, table.states[row].key)) {
                    return true;
                }
            }
            return false;
        });
        ASSERT_TRUE(path) << "rows left that no gesture reaches";
        for (const Gesture& gesture : *path) {
            window.perform(gesture);
        }
        std::size_t row = 0;
        while (done[row] || !hasKey(window.model(), table.states[row].key)) {
            ++row;
        }
        done[row] = true;
        const SignalOutputs& wanted = table.states[row].outputs;
        // The session the window is checked against must agree with the table.
        ASSERT_EQ(signalOutputs(window.model()).main, wanted.main) << "row " << row + 1;
        ASSERT_EQ(signalOutputs(window.model()).enabled, wanted.enabled) << "row " << row + 1;
        expectShown("row " + std::to_string(row + 1));
    }
}

// The side panel for rows that show each of the distant signal's and the repeater's
// readings once at least, and the blue lamp with its check box.
TEST_F(WineGui, DistantSignalAndRepeaterForASampleOfRows) {
    const Exploration table = exploreReachableStates();
    std::set<std::pair<decltype(SignalOutputs::distant), decltype(SignalOutputs::repeater)>> shown;
    window.perform(ToggleBox{CheckBoxId::c9});
    expectShown("the distant signal at start");
    for (std::size_t row = 0; row < table.states.size(); ++row) {
        const SignalOutputs& outputs = table.states[row].outputs;
        if (!shown.emplace(outputs.distant, outputs.repeater).second) {
            continue;
        }
        const std::string where = "row " + std::to_string(row + 1);
        ASSERT_TRUE(window.reach([&](const Panel& panel) {
            return hasKey(panel, table.states[row].key) && panel.c10.checked;
        })) << where;
        ASSERT_EQ(signalOutputs(window.model()).distant, outputs.distant) << where;
        expectShown(where + ", distant signal");
        window.perform(ChooseRadio{RadioId::c11});
        expectShown(where + ", repeater");
        window.perform(ToggleBox{CheckBoxId::CheckBox2});
        expectShown(where + ", repeater, vigilance box toggled");
        window.perform(ChooseRadio{RadioId::c10});
    }
    EXPECT_GE(shown.size(), 4u);
}

// The start, the side panel's three states and the two widths, and the window centred.
TEST_F(WineGui, StartStateAndWidths) {
    ASSERT_EQ(window.model(), startPanel());
    expectShown("at start");
    const Rect area = window.client();
    // With no window manager the frame is not drawn, but the program centres the whole
    // window, frame and all: its client area sits as far right as the frame's left edge is
    // wide, which is the bottom edge's width too, and lower by the title bar.
    EXPECT_NEAR(2 * area.x + area.width, screen.width(), 1);
    const int below = 2 * area.y + area.height - screen.height();
    EXPECT_GE(below, 0);
    EXPECT_LE(below, 40);

    const std::vector<Gesture> steps = {
        {ToggleBox{CheckBoxId::c9}}, {ChooseRadio{RadioId::c11}}, {ToggleBox{CheckBoxId::c9}},
        {ToggleBox{CheckBoxId::c9}}, {ChooseRadio{RadioId::c10}}, {ChooseRadio{RadioId::c10}},
        {ToggleBox{CheckBoxId::c9}}, {ChooseRadio{RadioId::c11}}, {ToggleBox{CheckBoxId::c9}},
    };
    for (const Gesture& step : steps) {
        window.perform(step);
        expectShown("after " + describe(step.front()));
        EXPECT_EQ(window.client().x, area.x) << "the left edge moved";
    }
}

// Opening the About window locks the main window; closing it, by the desktop's close
// command or by Alt+F4, unlocks it; it is centred each time it opens, also after a move; and
// the lamps go on flashing meanwhile.
TEST_F(WineGui, AboutWindowLocksTheMainWindowAndFlashingGoesOn) {
    ASSERT_TRUE(window.reach([](const Panel& panel) {
        return panel.FlashS1 == fmFast || panel.FlashS2 == fmFast || panel.FlashS4 == fmFast;
    }));
    const layout::WindowLayout& about = layout::aboutWindow();
    const std::vector<std::string> closings = {"the desktop's close command", "Alt+F4"};
    for (const std::string& closing : closings) {
        window.perform(ClickAbout{});
        const auto shown = screen.findWindow(about.caption, 10s);
        ASSERT_TRUE(shown) << "the About window did not open";
        const Rect area = screen.geometry(*shown);
        EXPECT_EQ(area.width, about.clientWidth);
        EXPECT_EQ(area.height, about.clientHeight);
        EXPECT_NEAR(2 * area.x + area.width, screen.width(), 1) << "not centred";
        const int below = 2 * area.y + area.height - screen.height();
        EXPECT_GE(below, 0) << "not centred";
        EXPECT_LE(below, 40) << "not centred";
        // Out of the main window's way, so that its lamps can be seen: repainted where the
        // About window was, the controls show the panel again.
        screen.move(*shown, 0, 0);
        EXPECT_TRUE(window.showsSession(10s)) << "not repainted after the move";

        const Panel before = window.model();
        for (const Gesture& gesture : selectorGestures(startPanel())) {
            window.perform(gesture.front()); // a list opens no more than its first click
        }
        window.perform(ClickAbout{});
        EXPECT_EQ(window.model(), before) << "the session took input while locked";
        expectShown("locked, by " + closing);

        if (closing == closings.front()) {
            window.perform(CloseAbout{});
        } else {
            const Rect moved = screen.geometry(*shown);
            screen.movePointer(moved.x + moved.width / 2, moved.y + moved.height / 2);
            screen.pressKeys({"alt", "F4"});
            window.told(CloseAbout{});
        }
        for (auto until = std::chrono::steady_clock::now() + 5s;
             screen.isShown(*shown) && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_FALSE(screen.isShown(*shown)) << "not closed by " << closing;
        window.perform(ToggleBox{CheckBoxId::c1});
        expectShown("unlocked after " + closing);
    }
}

// The three links reach the desktop's opener once each, and the main window's not while the
// About window is open; no click on a link changes the panel.
TEST_F(WineGui, LinksOpenOnceEachAndNotWhileLocked) {
    // Wine's opener writes a web address with no path as its root, with a trailing "/".
    const auto asOpened = [](std::string address) {
        const auto scheme = address.find("://");
        if (scheme != std::string::npos && address.find('/', scheme + 3) == std::string::npos) {
            address += '/';
        }
        return address;
    };
    const std::string home = asOpened(LUMITRAK_HOME_PAGE);
    const std::string contact = "mailto:" LUMITRAK_CONTACT;
    // Everything opened once COUNT addresses are. A click opened twice, or one that opens
    // while locked, shows in a later list: its second address comes before the next click's.
    const auto openedSoon = [&](std::size_t count) {
        for (auto until = std::chrono::steady_clock::now() + 20s;
             program.opened().size() < count && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(50ms);
        }
        return program.opened();
    };
    window.perform(ToggleBox{CheckBoxId::c4});
    window.perform(ClickLink{LinkId::HomePage});
    EXPECT_EQ(openedSoon(1), std::vector<std::string>({home}));
    window.perform(ClickAbout{});
    const auto about = screen.findWindow(layout::aboutWindow().caption, 10s);
    ASSERT_TRUE(about);
    window.perform(ClickLink{LinkId::HomePage});
    EXPECT_EQ(openedSoon(1), std::vector<std::string>({home})) << "opened while locked";
    window.perform(ClickLink{LinkId::AboutHomePage});
    EXPECT_EQ(openedSoon(2), std::vector<std::string>({home, home}));
    window.perform(ClickLink{LinkId::Contact});
    EXPECT_EQ(openedSoon(3), std::vector<std::string>({home, home, contact}));
    window.perform(CloseAbout{});
    for (auto until = std::chrono::steady_clock::now() + 5s;
         screen.isShown(*about) && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(screen.isShown(*about)) << "the About window did not close";
    expectShown("after the links");
    // The last click's own, after which nothing else may have come.
    window.perform(ClickLink{LinkId::HomePage});
    EXPECT_EQ(openedSoon(4), std::vector<std::string>({home, home, contact, home}));
}

// The window box by box against the layout, at start and in the steady row with the most
// lamps lit, with each side panel and the vigilance box's blue lamp.
TEST_F(WineGui, MainWindowPixelsFollowTheLayout) {
    const auto lit = [](const SignalOutputs& outputs) {
        int count = 0;
        // A flashing lamp could be caught either way: such rows are no scene.
        const auto add = [&](std::span<const LampCode> looks) {
            for (const LampCode look : looks) {
                count += look == LampSteady ? 1 : look == LampDark ? 0 : -100;
            }
        };
        add(outputs.main);
        add(outputs.distant);
        add(outputs.repeater);
        return count;
    };
    const Exploration table = exploreReachableStates();
    const auto brightest = std::max_element(
        table.states.begin(), table.states.end(),
        [&](const auto& a, const auto& b) { return lit(a.outputs) < lit(b.outputs); });
    const auto compare = [&](const std::string& scene) {
        // Painted in parts after a change: compared once the window holds still as the layout
        // draws it, or as it is after a while if it never does.
        Rect area = window.client();
        std::vector<std::string> found;
        for (const auto until = std::chrono::steady_clock::now() + 10s;;) {
            area = window.client();
            found = layoutDifferences(screen.grab(area), {area.x, area.y}, window.model());
            if (found.empty() || std::chrono::steady_clock::now() >= until) {
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_TRUE(found.empty()) << scene << ":" << joined(found);
        if (!found.empty()) {
            screen.grab(area).save(std::string("pixels-") + std::to_string(++failures_) + ".ppm");
        }
    };
    compare("at start");
    ASSERT_TRUE(window.reach([&](const Panel& panel) { return hasKey(panel, brightest->key); }));
    compare("row " + std::to_string(brightest - table.states.begin() + 1));
    window.perform(ToggleBox{CheckBoxId::c9});
    compare("with the distant signal");
    window.perform(ChooseRadio{RadioId::c11});
    compare("with the repeater");
    window.perform(ToggleBox{CheckBoxId::CheckBox2});
    compare("with the repeater and its blue lamp");
}

} // namespace
} // namespace lumitrak::wintest
