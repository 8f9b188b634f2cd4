// What assistive technologies get from the windows, through Qt's accessibility interfaces:
// the Czech names and state descriptions of the lamps, the signals and the note, a tree
// without decoration, the lists named by their captions, the links, the check boxes' own
// actions, and the keyboard path through the selectors and the About window.
#include "program_windows.h"
#include "signal/aspect_names.h"
#include "signal/lamps.h"
#include "signal/user_actions.h"
#include "ui/controls.h"
#include "ui/lamp_descriptions.h"
#include "ui/links.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/picture_widget.h"
#include "ui/shape_widget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

// Failure messages show texts as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace lumitrak;
using lumitrak::testing::click;
using lumitrak::ui::TForm1;
using lumitrak::ui::TForm2;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Each signal's lamps are the lamps of the table that belong to it, once each and in the
// table's order: descriptions and the table of states list them so.
TEST(LampDescriptions, EachSignalListsExactlyItsOwnLamps) {
    for (SignalId signal : {SignalId::Main, SignalId::Distant, SignalId::Repeater}) {
        std::vector<Shape Panel::*> expected;
        for (const LampInfo& lamp : kLamps) {
            if (lamp.signal == signal) {
                expected.push_back(lamp.lamp);
            }
        }
        std::vector<Shape Panel::*> listed;
        for (const LampInfo& info : lampsOf(signal)) {
            listed.push_back(info.lamp);
        }
        EXPECT_EQ(listed, expected) << "signal " << static_cast<int>(signal);
    }
}

// Each flash mode of the model belongs to one lamp; it makes that lamp, and no other, read
// as flashing, dark or lit at the moment.
TEST(LampDescriptions, FlashModesBelongToTheirLamps) {
    for (const LampInfo& flashing : kLamps) {
        if (flashing.flash == nullptr) {
            continue;
        }
        const auto lamp = flashing.lamp;
        const auto flash = flashing.flash;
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
    for (const LampInfo& lamp : kLamps) {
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

// What a screen reader's walk meets, from the window down, with the parent each part is
// listed under; each part is listed at the index its parent gives for it.
std::map<QObject*, QObject*> walk(QWidget* window) {
    std::map<QObject*, QObject*> parents;
    std::vector<QAccessibleInterface*> pending = {QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child == nullptr) {
                ADD_FAILURE() << "no child " << i << " of "
                              << node->text(QAccessible::Name).toStdString();
                continue;
            }
            const std::string name = child->text(QAccessible::Name).toStdString();
            EXPECT_EQ(node->indexOfChild(child), i) << name;
            EXPECT_EQ(child->parent(), node) << name;
            if (child->object() != nullptr) { // an item of a list has none
                parents[child->object()] = node->object();
            }
            pending.push_back(child);
        }
    }
    return parents;
}

QAccessible::Role roleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->role();
}

TEST_F(AccessibleWindowTest, WalksMeetLampsAndNoDecoration) {
    const std::map<QObject*, QObject*> heard = walk(&form);
    std::set<QObject*> lamps;
    for (const LampInfo& lamp : kLamps) {
        QWidget* widget = form.lampWidget(lamp.lamp);
        lamps.insert(widget);
        ASSERT_TRUE(heard.count(widget)) << lamp.id;
        EXPECT_EQ(roleOf(widget), QAccessible::Graphic) << lamp.id;
    }
    // A signal holds its lamps (the repeater also its note), in the order they are listed.
    for (auto [box, signal] : {std::pair<QGroupBox*, SignalId>{form.GroupBox1, SignalId::Main},
                               {form.GroupBox2, SignalId::Distant},
                               {form.GroupBox3, SignalId::Repeater}}) {
        std::set<QObject*> children;
        for (auto [child, parent] : heard) {
            if (parent == box) {
                children.insert(child);
            }
        }
        std::set<QObject*> expected;
        for (const LampInfo& lamp : lampsOf(signal)) {
            expected.insert(form.lampWidget(lamp.lamp));
        }
        if (signal == SignalId::Repeater) {
            expected.insert(form.Label6);
        }
        EXPECT_EQ(children, expected) << box->title().toStdString();
        EXPECT_EQ(roleOf(box), QAccessible::Grouping);
    }
    // Every other shape and every picture is decoration: out of the walk, and read as
    // nothing if asked for directly.
    int decorations = 0;
    for (QWidget* part : form.findChildren<QWidget*>()) {
        const bool drawing = dynamic_cast<ui::ShapeWidget*>(part) != nullptr ||
                             dynamic_cast<ui::PictureWidget*>(part) != nullptr;
        if ((drawing && !lamps.count(part)) || part == form.Button2) {
            ++decorations;
            EXPECT_FALSE(heard.count(part)) << part->metaObject()->className();
            EXPECT_EQ(roleOf(part), QAccessible::NoRole);
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(part)->state().invisible);
        }
    }
    EXPECT_GE(decorations, 15); // heads, posts, bases, plates, the ring's centre, Button2
    ASSERT_TRUE(heard.count(form.mezikruh) == 0);
    for (auto [part, parent] : heard) {
        EXPECT_NE(roleOf(part), QAccessible::Client) << "a filler under " << parent;
        EXPECT_NE(roleOf(part), QAccessible::NoRole);
    }
}

TEST_F(AccessibleWindowTest, AboutWindowReadsAsPictureDiagramTextAndLinks) {
    TForm2& about = windows.form2;
    const std::map<QObject*, QObject*> heard = walk(&about);
    std::vector<QString> graphics;
    std::vector<QString> texts;
    for (auto [part, parent] : heard) {
        EXPECT_EQ(parent, &about); // nothing in the window nests
        const QAccessible::Role role = roleOf(part);
        const QString name = QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << part->metaObject()->className();
        if (role == QAccessible::Graphic) {
            graphics.push_back(name);
        } else if (role == QAccessible::StaticText) {
            texts.push_back(name);
        } else {
            EXPECT_EQ(role, QAccessible::Link) << name.toStdString();
        }
    }
    std::sort(graphics.begin(), graphics.end());
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[0], u8("Logo Lumitrak"));
    EXPECT_TRUE(graphics[1].startsWith(u8("Schéma umístění návěstidel: předvěst PřL1")))
        << graphics[1].toStdString();
    EXPECT_TRUE(heard.count(about.Image1));
    for (QWidget* shape :
         std::initializer_list<QWidget*>{about.Shape4, about.Shape7, about.Shape13, about.Shape17,
                                         about.Shape23, about.Label9}) {
        EXPECT_FALSE(heard.count(shape));
    }
    // The diagram's own captions are in its name, and heard only there.
    for (const char* part : {"L1", "PřL1", "min. zábrzdná vzdálenost"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), u8(part)), 0) << part;
    }
    // Read from the top down: the picture first, then the program's name.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&about);
    EXPECT_EQ(window->child(0)->object(), about.Image1);
    EXPECT_EQ(window->child(1)->text(QAccessible::Name), u8("Lumitrak"));
    EXPECT_EQ(window->child(window->childCount() - 1)->object(), about.Label14);
}

TEST_F(AccessibleWindowTest, ListsAreNamedByTheirCaptionsAndReadTheirChoice) {
    // The expected speed is chosen from the start; the speed once caution is ticked.
    for (auto [list, caption] :
         {std::pair{form.c6, "Očekávejte (rychlost) ..."}, std::pair{form.c3, "Rychlost ..."}}) {
        SCOPED_TRACE(caption);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        const auto labels = iface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->text(QAccessible::Name), u8(caption));
        EXPECT_EQ(static_cast<QLabel*>(labels[0].first->object())->buddy(), list);
        ASSERT_TRUE(list->isEnabled());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(iface->text(QAccessible::Value), u8("100 km/h"));
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(iface->text(QAccessible::Value), u8("bez omezeni"));
        click(form.c4);
    }
}

// A link's press action is its click: it goes through the main window's way in, which
// refuses the main window's link while the About window is open.
TEST_F(AccessibleWindowTest, LinksReadAsLinksWithTheirAddress) {
    TForm2& about = windows.form2;
    lumitrak::testing::LinkRecorder recorder;
    const auto press = [](QWidget* link) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(link);
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    const std::vector<std::tuple<ui::LinkLabel*, LinkId>> links = {
        {form.Label8, LinkId::HomePage},
        {about.Label14, LinkId::AboutHomePage},
        {about.Label6, LinkId::Contact}};
    for (auto [link, id] : links) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(link);
        EXPECT_EQ(iface->role(), QAccessible::Link);
        EXPECT_EQ(iface->text(QAccessible::Name), link->text());
        EXPECT_EQ(iface->text(QAccessible::Description), ui::linkTarget(id).toString());
        EXPECT_EQ(iface->text(QAccessible::Value), ui::linkTarget(id).toString());
    }
    press(form.Label8);
    click(form.Button3);
    ASSERT_TRUE(about.isVisible());
    press(form.Label8); // the main window is locked
    press(about.Label14);
    press(about.Label6);
    EXPECT_EQ(recorder.opened,
              (std::vector<QUrl>{ui::homePageUrl(), ui::homePageUrl(), ui::contactUrl()}));
}

// In the About window Tab goes round the two links, Enter or Space opens the focused one,
// and Escape closes the window as its title bar does; the window looks as before until
// the keyboard is used, and the focus goes back to the About button.
TEST_F(AccessibleWindowTest, AboutWindowByKeyboard) {
    TForm2& about = windows.form2;
    lumitrak::testing::LinkRecorder recorder;
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    };
    form.Button3->setFocus();
    key(Qt::Key_Space);
    ASSERT_TRUE(about.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(QApplication::focusWidget(), &about); // no link yet
    const QImage asOpened = about.grab().toImage();

    // A click opens a link and leaves the focus and the looks as they were.
    QTest::mouseClick(about.Label14, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &about);
    EXPECT_EQ(about.grab().toImage(), asOpened);

    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label6);
    EXPECT_TRUE(about.Label6->showsFocusFrame());
    EXPECT_NE(about.grab().toImage(), asOpened);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label14);
    EXPECT_FALSE(about.Label6->showsFocusFrame());
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label6); // round the two links only
    key(Qt::Key_Space);
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), about.Label14);
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(recorder.opened, (std::vector<QUrl>{ui::homePageUrl(), ui::contactUrl(),
                                                  ui::homePageUrl(), ui::homePageUrl()}));

    key(Qt::Key_Escape); // from the focused link, as from the window
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(form.panel().enabled);
    EXPECT_TRUE(form.isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button3);

    // Opened again, the window looks as at its first opening: no frame is left.
    key(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(QApplication::focusWidget(), &about);
    EXPECT_EQ(about.grab().toImage(), asOpened);
    key(Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(recorder.opened.size(), 4u);
}

// Counts the showings of a widget.
class ShowCounter : public QObject {
public:
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show;
        return false;
    }
};

// A user's choice that changes the main signal shows the window's notification anew with
// the new aspect first (screen readers speak a notification as it appears); a side panel
// just chosen is announced with what it shows; timer ticks and refused clicks announce
// nothing. (Offscreen Qt delivers no accessibility events; the AT-SPI test hears them.)
TEST_F(AccessibleWindowTest, ChoicesAreAnnouncedAndTicksAreSilent) {
    QWidget* announcer = nullptr;
    for (auto [part, parent] : walk(&form)) {
        if (roleOf(part) == QAccessible::Notification) {
            ASSERT_EQ(announcer, nullptr) << "two notifications";
            announcer = static_cast<QWidget*>(part);
        }
    }
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->size().isEmpty()); // it paints nothing
    ShowCounter counter;
    announcer->installEventFilter(&counter);
    struct Step {
        const char* what;
        std::function<void()> act;
        int showings;
        const char* announced; // what the notification reads afterwards
    };
    const char* sixty = "Rychlost 60 km/h a výstraha; svítí: Horní žlutá, Dolní žlutá, Žlutý pruh";
    const std::vector<Step> steps = {
        {"caution", [&] { click(form.c4); }, 1, "Výstraha; svítí: Horní žlutá"},
        {"60 km/h by keys",
         [&] {
             form.c3->setFocus();
             QTest::keyClick(form.c3, Qt::Key_Down);
             QTest::keyClick(form.c3, Qt::Key_Down);
         },
         2, sixty},
        {"ticks",
         [&] {
             for (int tick = 0; tick < 8; ++tick) {
                 form.handle(TimerTick{tick % 2 ? TimerId::Fa : TimerId::Sl});
             }
         },
         0, sixty},
        {"a refused click on a disabled box", [&] { click(form.c1); }, 0, sixty},
        {"the distant signal shown", [&] { click(form.c9); }, 1,
         "Samostatná předvěst: bliká rychle: Žlutá"},
        {"the repeater chosen", [&] { click(form.c11); }, 1,
         "Návěstní opakovač: svítí: Žluté mezikruží"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        counter.shown = 0;
        step.act();
        EXPECT_EQ(counter.shown, step.showings);
        EXPECT_TRUE(announcer->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name),
                  u8(step.announced));
    }
    EXPECT_FALSE(form.c1->isEnabled());
}

} // namespace
