// The main window through its real widgets: user input reaches the signal logic by the
// rules of the controls, the widgets show exactly what the logic decided, and the window
// draws the signals where and how they belong.
#include "program_windows.h"
#include "reference_table.h"
#include "signal/lamps.h"
#include "signal/reachable.h"
#include "signal/user_actions.h"
#include "ui/main_window.h"
#include "ui/panel_group_box.h"
#include "ui/shape_widget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <variant>

using namespace lumitrak;
using lumitrak::testing::click;
using lumitrak::ui::TForm1;

namespace {

// Drives a real main window with mouse clicks, key presses and timer ticks fed by hand, then
// compares its widgets, its Panel and pixels grabbed from it. The fixture shows the program's
// windows before each test and holds the shared helpers for ticking, grabbing and comparing. Two
// tests measure the window against the explored states of the signal logic, one by a seeded random
// walk, the other by replaying each state's path. Pixel tests bring the window into a state first,
// then grab it, and name their points in group box coordinates.
QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

// Pixels are compared for exact equality with these, so sample points have to lie well inside a
// shape or on an edge of known colour.
const QRgb kYellow = rgb(0xEF, 0xEF, 0x2F);
const QRgb kGreen = rgb(0x00, 0xAF, 0x00);
const QRgb kRed = rgb(0xDF, 0x00, 0x00);
const QRgb kBlack = rgb(0, 0, 0);
// The background that shows wherever the signal head leaves a pixel uncovered.
const QRgb kPanel = rgb(0xA2, 0xC8, 0xE8);

// Window coordinates of a point given in a group box's client area.
QPoint inGroupBox(QPoint groupBox, int x, int y) {
    // With kGroupBox1 at (192, 17), the client point (48, 120) becomes (240, 137) plus the client
    // offset.
    return groupBox + ui::kGroupBoxClientOffset + QPoint(x, y);
}
// Top left corners of the two boxes in the window. They are fixed here, so moving a box in the
// layout makes the pixel tests sample the wrong places.
const QPoint kGroupBox1{192, 17};
const QPoint kGroupBox3{304, 97};

// Gives nullptr for an id without a view. giveThroughWidgets uses the result unchecked, so each
// box an event names needs an entry in checkBoxViews().
QCheckBox* checkBoxWidget(const TForm1& window, CheckBoxId box) {
    for (const ui::CheckBoxView& view : window.checkBoxViews()) {
        if (view.id == box) {
            return view.widget;
        }
    }
    return nullptr;
}

// The same rule as for the boxes: each list an event names needs an entry in listViews().
QComboBox* listWidget(const TForm1& window, ListId list) {
    for (const ui::ListView& view : window.listViews()) {
        if (view.id == list) {
            return view.widget;
        }
    }
    return nullptr;
}

// What a user does to the widgets for an event of the main selectors: a box clicked by
// mouse, an item chosen by keyboard in the opened list, a press on the closed list.
void giveThroughWidgets(TForm1& window, const UserEvent& event) {
    if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
        click(checkBoxWidget(window, toggle->box));
    } else if (const auto* choose = std::get_if<ChooseItem>(&event)) {
        QComboBox* list = listWidget(window, choose->list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier); // opens the list
        QWidget* popup = list->view();
        // Home makes the count start at item 0 whatever was current before: index 3 is Home and
        // three Downs, index 0 is Home alone.
        QTest::keyClick(popup, Qt::Key_Home);
        for (int step = 0; step < choose->index; ++step) {
            QTest::keyClick(popup, Qt::Key_Down);
        }
        QTest::keyClick(popup, Qt::Key_Return);
    } else if (const auto* press = std::get_if<ClickClosedList>(&event)) {
        QComboBox* list = listWidget(window, press->list);
        QTest::mousePress(list, Qt::LeftButton);
        // The press opens the list. Closing it without a choice leaves the index alone and keeps
        // the popup from catching the next input.
        list->hidePopup();
    } else {
        // A kind of event without widget input fails the test instead of passing as if it had been
        // given.
        ADD_FAILURE() << "no widget input for " << describe(event);
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on windows that were not shown.
    void SetUp() override { ASSERT_TRUE(windows.show()); }

    // Goes straight to the window's handler, so a test decides when a lamp flashes and need not
    // wait for a timer.
    void tick(TimerId timer) { form.handle(TimerTick{timer}); }

    // RGB32 pixels read back with full alpha, as qRgb makes them, so they can be compared with the
    // colour constants directly.
    QImage image() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Every selector widget shows the model's state.
    void expectWidgetsShowModel() {
        const Panel& p = form.panel();
        const std::vector<std::pair<QCheckBox*, CheckBox>> boxes = {
            {form.c1, p.c1}, {form.c2, p.c2}, {form.c4, p.c4}, {form.c5, p.c5},
            {form.c7, p.c7}, {form.c8, p.c8}, {form.c9, p.c9}, {form.CheckBox2, p.CheckBox2}};
        for (auto [widget, box] : boxes) {
            // Names the box in a failure message, since the three checks below read alike for all
            // boxes.
            SCOPED_TRACE(widget->text().toStdString());
            EXPECT_EQ(widget->isChecked(), box.checked);
            EXPECT_EQ(widget->isEnabled(), box.enabled);
            EXPECT_EQ(widget->isVisible(), box.visible);
        }
        EXPECT_EQ(form.c3->currentIndex(), p.c3.itemIndex);
        EXPECT_EQ(form.c3->isEnabled(), p.c3.enabled);
        EXPECT_EQ(form.c6->currentIndex(), p.c6.itemIndex);
        EXPECT_EQ(form.c6->isEnabled(), p.c6.enabled);
        EXPECT_EQ(form.c10->isChecked(), p.c10.checked);
        EXPECT_EQ(form.c10->isEnabled(), p.c10.enabled);
        EXPECT_EQ(form.c11->isChecked(), p.c11.checked);
        EXPECT_EQ(form.c11->isEnabled(), p.c11.enabled);
        for (const LampInfo& lamp : kLamps) {
            // kLamps holds pointers to Panel members: the same pointer picks the lamp in the model
            // and finds its widget.
            EXPECT_EQ(form.lampWidget(lamp.lamp)->isLit(), (p.*lamp.lamp).visible) << lamp.id;
        }
        // Asked relative to GroupBox3, because isVisible() would be false whenever that box is
        // hidden, whatever the label's own state.
        EXPECT_EQ(form.Label6->isVisibleTo(form.GroupBox3), p.Label6.visible);
        EXPECT_EQ(form.GroupBox2->isVisible(), p.GroupBox2.visible);
        EXPECT_EQ(form.GroupBox3->isVisible(), p.GroupBox3.visible);
        EXPECT_EQ(form.width(), p.width);
    }

    // Must stay declared before form, which is bound to a window inside it. Each test gets a
    // fixture of its own, and so new windows.
    lumitrak::testing::ProgramWindows windows;
    TForm1& form = windows.form1;
};

TEST_F(MainWindowTest, StartsNarrowDarkAndUnticked) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Simulátor rychlostní návěstní soustavy"));
    EXPECT_EQ(form.size(), QSize(307, 377));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.Button2->isVisible());
    EXPECT_FALSE(form.c3->isEnabled());
    EXPECT_FALSE(form.c8->isEnabled());
    EXPECT_TRUE(form.c10->isChecked());
    EXPECT_FALSE(form.c10->isEnabled());
    EXPECT_FALSE(form.Label6->isVisibleTo(form.GroupBox3));
    EXPECT_EQ(form.CheckBox2->toolTip(),
              QStringLiteral("Výluka činnosti vybavovače samočinného zabrzdění"));
    EXPECT_EQ(QApplication::focusWidget(), form.c1);
    // The model at the start is a default Panel in which only the width has been set; any other
    // difference fails here.
    EXPECT_TRUE(form.panel() == [] {
        Panel start;
        start.width = NarrowWidth;
        return start;
    }());
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, TimersRunPreciselyAtTheirOwnRates) {
    TForm1 fresh(windows.fonts);
    EXPECT_TRUE(fresh.Fa.isActive());
    EXPECT_TRUE(fresh.Sl.isActive());
    EXPECT_EQ(fresh.Fa.interval(), 270);
    // Slow flashing has twice the interval of fast flashing, 540 ms against 270.
    EXPECT_EQ(fresh.Sl.interval(), 540);
    // Qt's default coarse timers may be off by about 5 percent, some 27 ms in 540.
    EXPECT_EQ(fresh.Fa.timerType(), Qt::PreciseTimer);
    EXPECT_EQ(fresh.Sl.timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindowTest, TabOrderFollowsTheLayout) {
    form.c9->click(); // shows c10, c11 enabled; CheckBox2 needs the repeater
    form.c11->click();
    std::vector<QWidget*> expected = {form.c1,  form.c2, form.c4,       form.c5,      form.c7,
                                      form.c3,  form.c6, form.c8,       form.Button3, form.c10,
                                      form.c11, form.c9, form.CheckBox2};
    QWidget* widget = form.c1;
    for (std::size_t i = 1; i < expected.size(); ++i) {
        widget = widget->nextInFocusChain();
        // The focus chain also holds widgets that take no focus, such as labels; they are passed
        // over so that only real tab stops are compared.
        while (widget->focusPolicy() == Qt::NoFocus) {
            widget = widget->nextInFocusChain();
        }
        EXPECT_EQ(widget, expected[i]) << "position " << i;
    }
}

TEST_F(MainWindowTest, UserClicksRunTheHandlersAndDisabledControlsIgnoreThem) {
    click(form.c4);
    EXPECT_TRUE(form.panel().c4.checked);
    EXPECT_TRUE(form.panel().s1.visible);
    expectWidgetsShowModel();

    const Panel caution = form.panel();
    click(form.c1); // locked by caution
    click(form.c5);
    // The whole panel is compared, so a click on a locked box may not leave even a side effect.
    EXPECT_TRUE(form.panel() == caution);

    click(form.c8); // repetition leaves c8 the only enabled main selector
    const Panel repetition = form.panel();
    EXPECT_TRUE(repetition.s4.visible);
    click(form.c4);
    click(form.c3);
    QTest::mouseClick(form.c6, Qt::LeftButton);
    EXPECT_TRUE(form.panel() == repetition);
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, ListChoicesByKeyboardRunTheHandlerAndCodeRunsNone) {
    form.c6->setFocus();
    // On a closed list, Down chooses the next item at once, here from 0 to 1.
    QTest::keyClick(form.c6, Qt::Key_Down);
    EXPECT_EQ(form.panel().c6.itemIndex, 1);
    EXPECT_EQ(form.panel().FlashS1, fmSlow);
    EXPECT_TRUE(form.c3->isEnabled());
    expectWidgetsShowModel();

    // Setting an index from code is no user choice.
    const Panel before = form.panel();
    // The widget now stands at 3 while the model keeps 1, so expectWidgetsShowModel would fail
    // from here on and is not called again.
    form.c6->setCurrentIndex(3);
    EXPECT_TRUE(form.panel() == before);
}

TEST_F(MainWindowTest, ClickOnTheClosedListRerunsItsHandler) {
    form.c6->setFocus();
    QTest::keyClick(form.c6, Qt::Key_Down); // 40 km/h expected: s1 flashes slowly
    // Slow flashing begins dark; one tick lights s1, so that the restart below can be seen to
    // darken it.
    tick(TimerId::Sl);
    ASSERT_TRUE(form.panel().s1.visible);
    const Panel lit = form.panel();

    QTest::mousePress(form.c6, Qt::LeftButton);
    form.c6->hidePopup();
    // The same aspect again, its flashing lamps restarted dark.
    EXPECT_FALSE(form.panel().s1.visible);
    Panel expected = lit;
    expected.s1.visible = false;
    // Taken from the result itself, so p2 is left out of the comparison. Apart from it, s1 going
    // dark is the only change allowed.
    expected.p2 = form.panel().p2;
    EXPECT_TRUE(form.panel() == expected);
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, SidePanelSwitchesBetweenWidths) {
    click(form.c9);
    EXPECT_EQ(form.width(), 440);
    EXPECT_TRUE(form.GroupBox2->isVisible());
    EXPECT_FALSE(form.CheckBox2->isVisible());
    // Remembered to show that narrowing from 440 back to 307 leaves the window's left edge where
    // it was.
    const int left = form.x();

    click(form.c11);
    EXPECT_TRUE(form.GroupBox3->isVisible());
    EXPECT_TRUE(form.CheckBox2->isVisible());
    EXPECT_FALSE(form.GroupBox2->isVisible());
    click(form.CheckBox2);
    EXPECT_TRUE(form.panel().o5.visible);

    // Switching to c10 and back must keep both the tick of CheckBox2 and the lamp it lit.
    click(form.c10);
    click(form.c11);
    EXPECT_TRUE(form.CheckBox2->isChecked());
    EXPECT_TRUE(form.panel().o5.visible);

    click(form.c9);
    EXPECT_EQ(form.width(), 307);
    EXPECT_EQ(form.x(), left);
    EXPECT_FALSE(form.c10->isEnabled());
    EXPECT_FALSE(form.GroupBox3->isVisible());
    expectWidgetsShowModel();
}

// A seeded walk of real clicks and key presses over the selectors: after every event the
// widgets show the model, and the model shows what the logic gives for its selectors.
TEST_F(MainWindowTest, WalkOverReachableStatesKeepsWidgetsAndLogicInStep) {
    const Exploration table = exploreReachableStates();
    std::map<std::string, SignalOutputs> rows;
    auto keyText = [](const SelectorKey& key) {
        // One digit per tick, then the indexes of c3 and c6: with c3 at 2 and c6 at 0 the text
        // ends in "20".
        std::string text;
        for (bool ticked : key.ticked) {
            text += ticked ? '1' : '0';
        }
        return text + std::to_string(key.c3) + std::to_string(key.c6);
    };
    for (const ReachableState& state : table.states) {
        rows[keyText(state.key)] = state.outputs;
    }

    const Panel atStart = form.panel();
    // The fixed seed makes each run take the same walk, so a step number in a failure can be
    // reached again.
    std::mt19937 random(20261215);
    std::set<std::string> visited;
    const std::vector<QCheckBox*> boxes = {form.c1, form.c2, form.c4, form.c5, form.c7, form.c8};
    const std::vector<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home,
                                       Qt::Key_End};
    for (int step = 0; step < 6000 && visited.size() < rows.size(); ++step) {
        // Of ten values, 0 to 5 click a box, 6 and 7 go to c3, and 8 and 9 to c6. Disabled boxes
        // are clicked too, and must ignore it.
        const unsigned choice = random() % 10;
        if (choice < boxes.size()) {
            click(boxes[choice]);
        } else {
            QComboBox* list = choice < 8 ? form.c3 : form.c6;
            if (list->isEnabled()) {
                list->setFocus();
                QTest::keyClick(list, keys[random() % keys.size()]);
            }
        }
        // About one step in three is followed by a tick, so the row has to match in whatever
        // flashing phase the lamps are.
        if (random() % 3 == 0) {
            tick(random() % 2 ? TimerId::Fa : TimerId::Sl);
        }
        expectWidgetsShowModel();
        if (form.panel() == atStart) {
            continue; // nothing has been chosen yet: the start state is no row
        }
        const std::string key = keyText(selectorKey(form.panel()));
        // Has to come before rows[key], which would insert an empty row for an unknown key and so
        // raise the loop's own bound.
        ASSERT_TRUE(rows.count(key)) << "left the table at step " << step;
        ASSERT_TRUE(signalOutputs(form.panel()) == rows[key]) << "step " << step;
        visited.insert(key);
        // The widget checks do not stop a test by themselves; this ends the walk at the first bad
        // step instead of repeating the failure.
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
    // The walk may run out of steps before it has met each row, so only more than one visited
    // state is demanded.
    EXPECT_GT(visited.size(), 1u);
}

// The exploration's shortest path to every reachable state, replayed through the real
// widgets: after each input the window's model is exactly where the logic's own step leads,
// and at the end the window shows the state's row.
TEST_F(MainWindowTest, EveryReachableStateCanBeFormedThroughTheWidgets) {
    const Exploration table = exploreReachableStates();
    ASSERT_EQ(table.states.size(), std::size(kTable));
    for (std::size_t i = 0; i < table.states.size(); ++i) {
        const ReachableState& state = table.states[i];
        SCOPED_TRACE("row " + std::to_string(i + 1));
        ASSERT_FALSE(state.path.empty());
        // Each path begins at the start state, so each one needs newly made windows.
        lumitrak::testing::ProgramWindows fresh;
        ASSERT_TRUE(fresh.show());
        Panel model = startPanel();
        for (const UserEvent& event : state.path) {
            SCOPED_TRACE(describe(event));
            ASSERT_TRUE(apply(model, event));
            giveThroughWidgets(fresh.form1, event);
            // Checked after each input, so a failure points to the event where window and logic
            // part, not just to the final state.
            ASSERT_TRUE(fresh.form1.panel() == model);
        }
        EXPECT_TRUE(selectorKey(fresh.form1.panel()) == state.key);
        EXPECT_TRUE(signalOutputs(fresh.form1.panel()) == state.outputs);
    }
}

TEST_F(MainWindowTest, LampsShowTheirColoursAtTheirPlaces) {
    click(form.c1);
    QImage shot = image();
    // The lamp's box begins at (33, 104); 15 and 16 further on is the middle of its 31 x 33
    // pixels.
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 104 + 16)), kRed);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24 + 16)), kBlack); // s1 dark
    click(form.c1);

    click(form.c4);
    form.c3->setFocus();
    QTest::keyClick(form.c3, Qt::Key_Down); // caution at 40 km/h
    shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24 + 16)), kYellow);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 184 + 16)), kYellow);
    // A 30 px circle one row below the top of its 31 x 33 box.
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24)), kBlack);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24 + 1)), kBlack);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24 + 2)), kYellow);

    // The laid-out colours never reach a lamp.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // An assertion rather than an expectation: a wrong colour stops at its first pixel
            // instead of being reported for each one.
            ASSERT_NE(pixel, rgb(0xFF, 0xFF, 0x00)) << x << "," << y;
            ASSERT_NE(pixel, rgb(0x00, 0xFF, 0x00)) << x << "," << y;
        }
    }
}

TEST_F(MainWindowTest, SpeedStripsOverlapAsDrawnInOrder) {
    const int x = 28 + 20;
    click(form.c4);
    form.c3->setFocus();
    QTest::keyClick(form.c3, Qt::Key_Down);
    QTest::keyClick(form.c3, Qt::Key_Down); // 60 km/h: the yellow strip alone
    QImage shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 240)), kBlack);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 241)), kBlack); // its outline
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 243)), kYellow);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 246)), kBlack);

    // Caution locks c5, as the click test shows, so c4 has to be unticked before c5 can be chosen.
    click(form.c4);
    click(form.c5);
    form.c3->setFocus();
    QTest::keyClick(form.c3, Qt::Key_End); // clear at 100 km/h: both green strips
    shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 238)), kGreen);
    // Row 243, yellow in the first picture, must now be black like the rest of the gap between the
    // green strips.
    for (int y = 241; y <= 246; ++y) {
        EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, y)), kBlack) << y;
    }
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 248)), kGreen);
}

TEST_F(MainWindowTest, SignalHeadHasRoundedCornersAndExactEdges) {
    const QImage shot = image();
    const QPoint head = inGroupBox(kGroupBox1, 24, 16);
    EXPECT_EQ(shot.pixel(head), kPanel);                   // corner cut by the rounding
    EXPECT_EQ(shot.pixel(head + QPoint(0, 20)), kBlack);   // left edge
    // The head's box is 49 px wide, so W - 2 is column 47 and W - 1 is column 48.
    EXPECT_EQ(shot.pixel(head + QPoint(47, 100)), kBlack); // right edge, W - 2
    EXPECT_EQ(shot.pixel(head + QPoint(48, 100)), kPanel); // W - 1 stays uncovered
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 24 + 48, 240)), kBlack); // the strip box is full
}

TEST_F(MainWindowTest, LitYellowRingShowsAroundTheBlackDisc) {
    // GroupBox3 is visible only with the side panel open and c11 chosen; without these clicks the
    // ring would not be in the picture.
    click(form.c9);
    click(form.c11);
    click(form.c4);
    form.c3->setFocus();
    QTest::keyClick(form.c3, Qt::Key_Down); // a restriction lights the ring
    ASSERT_TRUE(form.panel().o4.visible);
    const QImage shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 55, 113)), kBlack);  // centre of mezikruh
    // Both ring points lie 7 px from the centre at x 55, at 48 and 62.
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 48, 113)), kYellow); // ring, left
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 62, 113)), kYellow); // ring, right
    EXPECT_EQ(shot.size(), QSize(440, 377));
}

// Counts paint events per widget of the window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* root) {
        // Only widgets that exist at this moment are watched; one created later would paint
        // unnoticed.
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            widget->installEventFilter(this);
        }
        root->installEventFilter(this);
    }
    // A set keeps which widgets were painted, not how often.
    std::set<QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
        }
        // Lets the event go on to its widget, which still paints as usual.
        return false;
    }
};

TEST_F(MainWindowTest, TickRepaintsOnlyTheLampsThatChanged) {
    form.c6->setFocus();
    QTest::keyClick(form.c6, Qt::Key_Down);
    QTest::keyClick(form.c6, Qt::Key_Down); // 60 km/h expected: s1 flashes fast
    click(form.c9);
    // Paints still pending from the input above must be done before the counter starts, or they
    // would be taken for the tick's.
    QApplication::processEvents();

    PaintCounter counter(&form);
    tick(TimerId::Fa);
    // Repaints asked for by the tick are delivered by the event loop, so the set is complete only
    // after this.
    QApplication::processEvents();
    EXPECT_EQ(counter.painted, std::set<QObject*>{form.lampWidget(&Panel::s1)});

    counter.painted.clear();
    tick(TimerId::Sl); // nothing flashes slowly
    QApplication::processEvents();
    EXPECT_TRUE(counter.painted.empty());
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheEventLoop) {
    // With this window open, Qt's rule of quitting when the last window closes cannot end the
    // loop; closing the main window has to do it.
    QWidget other; // another window of the program stays open
    other.show();
    // Runs only once exec() has started, so that there is a loop to end.
    QTimer::singleShot(0, &form, [this] { form.close(); });
    QTimer guard;
    guard.setSingleShot(true);
    // If closing does not end the loop, it ends after 5 seconds with code 7, and the test fails
    // instead of hanging.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
