// What assistive technologies get from the main window, through Qt's own accessibility
// interfaces: the Czech names and state descriptions of the lamps, the signals and the
// note, the check boxes' own actions, and the keyboard path through the selectors.
#include "program_windows.h"
#include "signal/aspect_names.h"
#include "signal/lamps.h"
#include "signal/user_actions.h"
#include "ui/lamp_descriptions.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/shape_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

// Failure messages show texts as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace lumitrak;
using lumitrak::testing::click;
using lumitrak::ui::TForm1;

namespace {

struct NamedLamp {
    Shape Panel::*lamp;
    SignalId signal;
    const char* name;
};

// How a user names each lamp: by colour, and by place where a colour repeats; each signal's
// lamps in the order the program lists them, from the top down.
const std::vector<NamedLamp> kNamedLamps = {
    {&Panel::s1, SignalId::Main, "Horní žlutá"},
    {&Panel::s2, SignalId::Main, "Zelená"},
    {&Panel::s3, SignalId::Main, "Červená"},
    {&Panel::s4, SignalId::Main, "Bílá"},
    {&Panel::s5, SignalId::Main, "Dolní žlutá"},
    {&Panel::s6, SignalId::Main, "Žlutý pruh"},
    {&Panel::s7, SignalId::Main, "Horní zelený pruh"},
    {&Panel::s8, SignalId::Main, "Dolní zelený pruh"},
    {&Panel::p1, SignalId::Distant, "Žlutá"},
    {&Panel::p2, SignalId::Distant, "Zelená"},
    {&Panel::o1, SignalId::Repeater, "Žlutá"},
    {&Panel::o2, SignalId::Repeater, "Červená"},
    {&Panel::o3, SignalId::Repeater, "Zelená"},
    {&Panel::o4, SignalId::Repeater, "Žluté mezikruží"},
    {&Panel::o5, SignalId::Repeater, "Modrá"},
};

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

TEST(LampDescriptions, EveryLampOfTheModelHasItsCzechName) {
    ASSERT_EQ(kLamps.size(), kNamedLamps.size());
    for (const NamedLamp& expected : kNamedLamps) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(ui::lampName(expected.lamp), u8(expected.name));
    }
    // Each signal has exactly its own lamps, once each and in order: descriptions and the
    // table of states list them so.
    for (SignalId signal : {SignalId::Main, SignalId::Distant, SignalId::Repeater}) {
        std::vector<Shape Panel::*> expected;
        for (const NamedLamp& lamp : kNamedLamps) {
            if (lamp.signal == signal) {
                expected.push_back(lamp.lamp);
            }
        }
        std::vector<Shape Panel::*> listed;
        for (const LampInfo& info : lampsOf(signal)) {
            listed.push_back(info.lamp);
            EXPECT_EQ(info.signal, signal) << info.id;
        }
        EXPECT_EQ(listed, expected) << "signal " << static_cast<int>(signal);
    }
}

// Each flash mode of the model belongs to one lamp; it makes that lamp, and no other, read
// as flashing, dark or lit at the moment.
TEST(LampDescriptions, FlashModesBelongToTheirLamps) {
    const std::vector<std::pair<Shape Panel::*, FlashMode Panel::*>> pairs = {
        {&Panel::s1, &Panel::FlashS1},
        {&Panel::s2, &Panel::FlashS2},
        {&Panel::s4, &Panel::FlashS4},
        {&Panel::p1, &Panel::FlashP1},
        {&Panel::p2, &Panel::FlashP2}};
    for (auto [lamp, flash] : pairs) {
        for (bool litNow : {false, true}) {
            for (auto [mode, word] :
                 {std::pair{fmSlow, "bliká pomalu"}, std::pair{fmFast, "bliká rychle"}}) {
                Panel panel;
                panel.*flash = mode;
                (panel.*lamp).visible = litNow;
                SCOPED_TRACE(ui::lampName(lamp).toStdString() + " " + word);
                for (const LampInfo& other : kLamps) {
                    EXPECT_EQ(ui::lampDescription(panel, other.lamp),
                              other.lamp == lamp ? u8(word) : u8("nesvítí"))
                        << other.id;
                }
            }
        }
    }
}

TEST(LampDescriptions, SignalsSummariseTheirLampsByState) {
    struct Case {
        const char* what;
        std::function<void(Panel&)> set;
        SignalId signal;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"all dark", [](Panel&) {}, SignalId::Main, "tma"},
        {"stop", [](Panel& p) { p.s3.visible = true; }, SignalId::Main, "svítí: Červená"},
        {"steady, then slow, in the signal's order",
         [](Panel& p) {
             p.s6.visible = true;
             p.s3.visible = true;
             p.FlashS4 = fmSlow;
         },
         SignalId::Main, "svítí: Červená, Žlutý pruh; bliká pomalu: Bílá"},
        {"a flashing lamp dark at the moment",
         [](Panel& p) {
             p.FlashS1 = fmFast;
             p.s5.visible = true;
         },
         SignalId::Main, "svítí: Dolní žlutá; bliká rychle: Horní žlutá"},
        {"slow before fast",
         [](Panel& p) {
             p.FlashP2 = fmFast;
             p.FlashP1 = fmSlow;
         },
         SignalId::Distant, "bliká pomalu: Žlutá; bliká rychle: Zelená"},
        {"lamps of other signals do not count",
         [](Panel& p) {
             p.s2.visible = true;
             p.o3.visible = true;
         },
         SignalId::Distant, "tma"},
        {"repeater", [](Panel& p) { p.o4.visible = p.o5.visible = true; }, SignalId::Repeater,
         "svítí: Žluté mezikruží, Modrá"},
    };
    for (const Case& c : cases) {
        Panel panel;
        c.set(panel);
        EXPECT_EQ(ui::signalDescription(panel, c.signal), u8(c.expected)) << c.what;
    }
}

class AccessibleWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    static QString text(QObject* object, QAccessible::Text which) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
        return iface != nullptr ? iface->text(which) : QStringLiteral("(no interface)");
    }

    // Every lamp, signal and the note read as the model says.
    void expectDescriptionsFollowTheModel() {
        const Panel& panel = form.panel();
        for (const LampInfo& lamp : kLamps) {
            EXPECT_EQ(text(form.lampWidget(lamp.lamp), QAccessible::Description),
                      ui::lampDescription(panel, lamp.lamp))
                << lamp.id;
        }
        // The main signal is read by its aspect's name first.
        EXPECT_EQ(text(form.GroupBox1, QAccessible::Description),
                  QString::fromStdString(aspectName(panel)) + u8("; ") +
                      ui::signalDescription(panel, SignalId::Main));
        for (auto [box, signal] : {std::pair<QWidget*, SignalId>{form.GroupBox2, SignalId::Distant},
                                   {form.GroupBox3, SignalId::Repeater}}) {
            EXPECT_EQ(text(box, QAccessible::Description), ui::signalDescription(panel, signal));
        }
        EXPECT_EQ(text(form.Label6, QAccessible::Description), ui::noteDescription(panel));
    }

    lumitrak::testing::ProgramWindows windows;
    TForm1& form = windows.form1;
};

TEST_F(AccessibleWindowTest, LampsSignalsAndTheNoteAreNamed) {
    for (const NamedLamp& lamp : kNamedLamps) {
        EXPECT_EQ(text(form.lampWidget(lamp.lamp), QAccessible::Name), u8(lamp.name));
    }
    EXPECT_EQ(text(form.GroupBox1, QAccessible::Name), u8("Hlavní lumitrak"));
    EXPECT_EQ(text(form.GroupBox2, QAccessible::Name), u8("Samostatná předvěst"));
    EXPECT_EQ(text(form.GroupBox3, QAccessible::Name), u8("Návěstní opakovač"));
    EXPECT_EQ(text(form.Label6, QAccessible::Name), u8("Vyžaduje obsluhu TB"));
    expectDescriptionsFollowTheModel();
    EXPECT_EQ(text(form.GroupBox1, QAccessible::Description), u8("Návěstidlo nesvítí; tma"));
}

// The descriptions follow the model through a series of choices; timer ticks, which blink
// the flashing lamps, leave them as they are.
TEST_F(AccessibleWindowTest, DescriptionsFollowEachChoiceAndNotTheTimers) {
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"stop", [&] { click(form.c1); }},
        {"calling-on: white flashes slowly", [&] { click(form.c2); }},
        {"side panel", [&] { click(form.c9); }},
        {"repeater", [&] { click(form.c11); }},
        {"calling-on off", [&] { click(form.c2); }},
        {"stop off", [&] { click(form.c1); }},
        {"100 km/h expected: fast flashing",
         [&] {
             form.c6->setFocus();
             QTest::keyClick(form.c6, Qt::Key_End);
         }},
        {"distant signal", [&] { click(form.c10); }},
    };
    int blinks = 0;
    for (const auto& [what, act] : steps) {
        SCOPED_TRACE(what);
        act();
        expectDescriptionsFollowTheModel();
        for (int tick = 0; tick < 3; ++tick) {
            const Panel before = form.panel();
            form.handle(TimerTick{TimerId::Fa});
            form.handle(TimerTick{TimerId::Sl});
            blinks += before != form.panel();
            expectDescriptionsFollowTheModel();
        }
    }
    EXPECT_GT(blinks, 0);
}

// The accessible "toggle" action sets a box without a click: it must run the same logic.
TEST_F(AccessibleWindowTest, AccessibleToggleActsAsAClick) {
    const auto toggle = [](QWidget* widget) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(iface, nullptr);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QApplication::processEvents();
    };
    toggle(form.c1);
    EXPECT_TRUE(form.panel().c1.checked);
    EXPECT_TRUE(form.panel().s3.visible);
    EXPECT_FALSE(form.c4->isEnabled());
    EXPECT_EQ(text(form.GroupBox1, QAccessible::Description), u8("Stůj; svítí: Červená"));

    toggle(form.c9);
    toggle(form.c11);
    EXPECT_TRUE(form.panel().c11.checked);
    EXPECT_TRUE(form.GroupBox3->isVisible());
    EXPECT_EQ(text(form.GroupBox3, QAccessible::Description), u8("svítí: Červená"));

    toggle(form.c1);
    EXPECT_FALSE(form.panel().c1.checked);
    EXPECT_TRUE(form.c4->isEnabled());
    expectDescriptionsFollowTheModel();
}

// The main signal names its aspect and what it orders in its tooltip, at once after each
// choice; a tick, which only blinks lamps, leaves it.
TEST_F(AccessibleWindowTest, MainSignalTooltipNamesTheAspect) {
    const std::vector<std::tuple<const char*, std::function<void()>, const char*>> steps = {
        {"start", [] {}, "Návěstidlo nesvítí\nNesvítící návěstidlo platí jako návěst Stůj"},
        {"caution", [&] { click(form.c4); }, "Výstraha\nTraťová rychlost; příští návěstidlo: Stůj"},
        {"60 km/h",
         [&] {
             form.c3->setFocus();
             QTest::keyClick(form.c3, Qt::Key_Down);
             QTest::keyClick(form.c3, Qt::Key_Down);
         },
         "Rychlost 60 km/h a výstraha\nNejvýše 60 km/h; příští návěstidlo: Stůj"},
        {"a tick", [&] { form.handle(TimerTick{TimerId::Fa}); },
         "Rychlost 60 km/h a výstraha\nNejvýše 60 km/h; příští návěstidlo: Stůj"},
        {"caution off", [&] { click(form.c4); },
         "Návěstidlo nesvítí\nNesvítící návěstidlo platí jako návěst Stůj"},
    };
    for (const auto& [what, act, tooltip] : steps) {
        act();
        EXPECT_EQ(form.GroupBox1->toolTip(), u8(tooltip)) << what;
    }
}

// Tab walks the enabled selectors in the order they are laid out, Space ticks a box, the
// arrows pick a radio button and Alt+Down opens a list.
TEST_F(AccessibleWindowTest, KeyboardReachesAndOperatesEverySelector) {
    const std::vector<QWidget*> layoutOrder = {
        form.c1, form.c2,      form.c4,  form.c5,  form.c7, form.c3,       form.c6,
        form.c8, form.Button3, form.c10, form.c11, form.c9, form.CheckBox2};
    // Where Tab stops now: enabled, shown, and of the two radio buttons only the chosen one.
    const auto tabStops = [&] {
        std::vector<QWidget*> stops;
        for (QWidget* widget : layoutOrder) {
            const auto* radio = qobject_cast<QRadioButton*>(widget);
            if (widget->isEnabled() && widget->isVisible() && (!radio || radio->isChecked())) {
                stops.push_back(widget);
            }
        }
        return stops;
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    struct Step {
        const char* what;
        QWidget* target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<bool()> done;
    };
    const Panel& panel = form.panel();
    const std::vector<Step> steps = {
        {"Space ticks caution",
         form.c4,
         Qt::Key_Space,
         {},
         [&] { return panel.c4.checked && panel.s1.visible; }},
        {"Alt+Down opens the list", form.c3, Qt::Key_Down, Qt::AltModifier,
         [&] { return form.c3->view()->isVisible(); }},
        {"Space shows the side panel",
         form.c9,
         Qt::Key_Space,
         {},
         [&] { return panel.c9.checked && form.GroupBox2->isVisible(); }},
        {"Down picks the repeater",
         form.c10,
         Qt::Key_Down,
         {},
         [&] { return panel.c11.checked && form.GroupBox3->isVisible(); }},
        {"Space ticks the vigilance lock-out",
         form.CheckBox2,
         Qt::Key_Space,
         {},
         [&] { return panel.CheckBox2.checked && panel.o5.visible; }},
        {"Space unticks caution", form.c4, Qt::Key_Space, {}, [&] { return !panel.c4.checked; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::vector<QWidget*> stops = tabStops();
        ASSERT_GE(stops.size(), 2u);
        // Once round, and on to the target.
        stops.front()->setFocus();
        for (std::size_t i = 1; i <= stops.size(); ++i) {
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), stops[i % stops.size()]) << "Tab " << i;
        }
        for (std::size_t i = 0; i < stops.size() && QApplication::focusWidget() != step.target;
             ++i) {
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), step.target);
        press(step.key, step.modifiers);
        EXPECT_TRUE(step.done());
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
    }
}

} // namespace
