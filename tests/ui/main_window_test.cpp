// The main window through its real widgets: user input reaches the signal logic by the
// rules of the controls, the widgets show exactly what the logic decided, and the window
// draws the signals where and how they belong.
#include "signal/reachable.h"
#include "ui/fonts.h"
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

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace lumitrak;
using lumitrak::ui::TForm1;

namespace {

QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

const QRgb kYellow = rgb(0xEF, 0xEF, 0x2F);
const QRgb kGreen = rgb(0x00, 0xAF, 0x00);
const QRgb kRed = rgb(0xDF, 0x00, 0x00);
const QRgb kBlack = rgb(0, 0, 0);
const QRgb kPanel = rgb(0xA2, 0xC8, 0xE8);

// Window coordinates of a point given in a group box's client area.
QPoint inGroupBox(QPoint groupBox, int x, int y) {
    return groupBox + ui::kGroupBoxClientOffset + QPoint(x, y);
}
const QPoint kGroupBox1{192, 17};
const QPoint kGroupBox3{304, 97};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm1>(fonts);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Ticks come only from the test, so that every step is reproducible.
        form->Fa.stop();
        form->Sl.stop();
    }

    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
    }

    void tick(TimerId timer) { (timer == TimerId::Fa ? form->Fa : form->Sl).timeout({}); }

    QImage image() { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Every selector widget shows the model's state.
    void expectWidgetsShowModel() {
        const Panel& p = form->panel();
        const std::vector<std::pair<QCheckBox*, CheckBox>> boxes = {
            {form->c1, p.c1}, {form->c2, p.c2}, {form->c4, p.c4}, {form->c5, p.c5},
            {form->c7, p.c7}, {form->c8, p.c8}, {form->c9, p.c9}, {form->CheckBox2, p.CheckBox2}};
        for (auto [widget, box] : boxes) {
            SCOPED_TRACE(widget->text().toStdString());
            EXPECT_EQ(widget->isChecked(), box.checked);
            EXPECT_EQ(widget->isEnabled(), box.enabled);
            EXPECT_EQ(widget->isVisible(), box.visible);
        }
        EXPECT_EQ(form->c3->currentIndex(), p.c3.itemIndex);
        EXPECT_EQ(form->c3->isEnabled(), p.c3.enabled);
        EXPECT_EQ(form->c6->currentIndex(), p.c6.itemIndex);
        EXPECT_EQ(form->c6->isEnabled(), p.c6.enabled);
        EXPECT_EQ(form->c10->isChecked(), p.c10.checked);
        EXPECT_EQ(form->c10->isEnabled(), p.c10.enabled);
        EXPECT_EQ(form->c11->isChecked(), p.c11.checked);
        EXPECT_EQ(form->c11->isEnabled(), p.c11.enabled);
        for (Shape Panel::*lamp : {&Panel::s1, &Panel::s2, &Panel::s3, &Panel::s4, &Panel::s5,
                                   &Panel::s6, &Panel::s7, &Panel::s8, &Panel::p1, &Panel::p2,
                                   &Panel::o1, &Panel::o2, &Panel::o3, &Panel::o4, &Panel::o5}) {
            EXPECT_EQ(form->lampWidget(lamp)->isLit(), (p.*lamp).visible);
        }
        EXPECT_EQ(form->Label6->isVisibleTo(form->GroupBox3), p.Label6.visible);
        EXPECT_EQ(form->GroupBox2->isVisible(), p.GroupBox2.visible);
        EXPECT_EQ(form->GroupBox3->isVisible(), p.GroupBox3.visible);
        EXPECT_EQ(form->width(), p.width);
    }

    ui::Fonts fonts;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, StartsNarrowDarkAndUnticked) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Simulátor rychlostní návěstní soustavy"));
    EXPECT_EQ(form->size(), QSize(307, 377));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->Button2->isVisible());
    EXPECT_FALSE(form->c3->isEnabled());
    EXPECT_FALSE(form->c8->isEnabled());
    EXPECT_TRUE(form->c10->isChecked());
    EXPECT_FALSE(form->c10->isEnabled());
    EXPECT_FALSE(form->Label6->isVisibleTo(form->GroupBox3));
    EXPECT_EQ(form->CheckBox2->toolTip(),
              QStringLiteral("Výluka činnosti vybavovače samočinného zabrzdění"));
    EXPECT_EQ(QApplication::focusWidget(), form->c1);
    EXPECT_TRUE(form->panel() == [] {
        Panel start;
        start.width = NarrowWidth;
        return start;
    }());
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, TimersRunPreciselyAtTheirOwnRates) {
    TForm1 fresh(fonts);
    EXPECT_TRUE(fresh.Fa.isActive());
    EXPECT_TRUE(fresh.Sl.isActive());
    EXPECT_EQ(fresh.Fa.interval(), 270);
    EXPECT_EQ(fresh.Sl.interval(), 540);
    EXPECT_EQ(fresh.Fa.timerType(), Qt::PreciseTimer);
    EXPECT_EQ(fresh.Sl.timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindowTest, TabOrderFollowsTheLayout) {
    form->c9->click(); // shows c10, c11 enabled; CheckBox2 needs the repeater
    form->c11->click();
    std::vector<QWidget*> expected = {form->c1,  form->c2, form->c4,       form->c5,      form->c7,
                                      form->c3,  form->c6, form->c8,       form->Button3, form->c10,
                                      form->c11, form->c9, form->CheckBox2};
    QWidget* widget = form->c1;
    for (std::size_t i = 1; i < expected.size(); ++i) {
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus) {
            widget = widget->nextInFocusChain();
        }
        EXPECT_EQ(widget, expected[i]) << "position " << i;
    }
}

TEST_F(MainWindowTest, UserClicksRunTheHandlersAndDisabledControlsIgnoreThem) {
    click(form->c4);
    EXPECT_TRUE(form->panel().c4.checked);
    EXPECT_TRUE(form->panel().s1.visible);
    expectWidgetsShowModel();

    const Panel caution = form->panel();
    click(form->c1); // locked by caution
    click(form->c5);
    EXPECT_TRUE(form->panel() == caution);

    click(form->c8); // repetition leaves c8 the only enabled main selector
    const Panel repetition = form->panel();
    EXPECT_TRUE(repetition.s4.visible);
    click(form->c4);
    click(form->c3);
    QTest::mouseClick(form->c6, Qt::LeftButton);
    EXPECT_TRUE(form->panel() == repetition);
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, ListChoicesByKeyboardRunTheHandlerAndCodeRunsNone) {
    form->c6->setFocus();
    QTest::keyClick(form->c6, Qt::Key_Down);
    EXPECT_EQ(form->panel().c6.itemIndex, 1);
    EXPECT_EQ(form->panel().FlashS1, fmSlow);
    EXPECT_TRUE(form->c3->isEnabled());
    expectWidgetsShowModel();

    // Setting an index from code is no user choice.
    const Panel before = form->panel();
    form->c6->setCurrentIndex(3);
    EXPECT_TRUE(form->panel() == before);
}

TEST_F(MainWindowTest, ClickOnTheClosedListRerunsItsHandler) {
    form->c6->setFocus();
    QTest::keyClick(form->c6, Qt::Key_Down); // 40 km/h expected: s1 flashes slowly
    tick(TimerId::Sl);
    ASSERT_TRUE(form->panel().s1.visible);
    const Panel lit = form->panel();

    QTest::mousePress(form->c6, Qt::LeftButton);
    form->c6->hidePopup();
    // The same aspect again, its flashing lamps restarted dark.
    EXPECT_FALSE(form->panel().s1.visible);
    Panel expected = lit;
    expected.s1.visible = false;
    expected.p2 = form->panel().p2;
    EXPECT_TRUE(form->panel() == expected);
    expectWidgetsShowModel();
}

TEST_F(MainWindowTest, SidePanelSwitchesBetweenWidths) {
    click(form->c9);
    EXPECT_EQ(form->width(), 440);
    EXPECT_TRUE(form->GroupBox2->isVisible());
    EXPECT_FALSE(form->CheckBox2->isVisible());
    const int left = form->x();

    click(form->c11);
    EXPECT_TRUE(form->GroupBox3->isVisible());
    EXPECT_TRUE(form->CheckBox2->isVisible());
    EXPECT_FALSE(form->GroupBox2->isVisible());
    click(form->CheckBox2);
    EXPECT_TRUE(form->panel().o5.visible);

    click(form->c10);
    click(form->c11);
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_TRUE(form->panel().o5.visible);

    click(form->c9);
    EXPECT_EQ(form->width(), 307);
    EXPECT_EQ(form->x(), left);
    EXPECT_FALSE(form->c10->isEnabled());
    EXPECT_FALSE(form->GroupBox3->isVisible());
    expectWidgetsShowModel();
}

// A seeded walk of real clicks and key presses over the selectors: after every event the
// widgets show the model, and the model shows what the logic gives for its selectors.
TEST_F(MainWindowTest, WalkOverReachableStatesKeepsWidgetsAndLogicInStep) {
    const Exploration table = exploreReachableStates();
    std::map<std::string, SignalOutputs> rows;
    auto keyText = [](const SelectorKey& key) {
        std::string text;
        for (bool ticked : key.ticked) {
            text += ticked ? '1' : '0';
        }
        return text + std::to_string(key.c3) + std::to_string(key.c6);
    };
    for (const ReachableState& state : table.states) {
        rows[keyText(state.key)] = state.outputs;
    }

    const Panel startPanel = form->panel();
    std::mt19937 random(20261215);
    std::set<std::string> visited;
    const std::vector<QCheckBox*> boxes = {form->c1, form->c2, form->c4,
                                           form->c5, form->c7, form->c8};
    const std::vector<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Home,
                                       Qt::Key_End};
    for (int step = 0; step < 6000 && visited.size() < rows.size(); ++step) {
        const unsigned choice = random() % 10;
        if (choice < boxes.size()) {
            click(boxes[choice]);
        } else {
            QComboBox* list = choice < 8 ? form->c3 : form->c6;
            if (list->isEnabled()) {
                list->setFocus();
                QTest::keyClick(list, keys[random() % keys.size()]);
            }
        }
        if (random() % 3 == 0) {
            tick(random() % 2 ? TimerId::Fa : TimerId::Sl);
        }
        expectWidgetsShowModel();
        if (form->panel() == startPanel) {
            continue; // nothing has been chosen yet: the start state is no row
        }
        const std::string key = keyText(selectorKey(form->panel()));
        ASSERT_TRUE(rows.count(key)) << "left the table at step " << step;
        ASSERT_TRUE(signalOutputs(form->panel()) == rows[key]) << "step " << step;
        visited.insert(key);
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
    EXPECT_GT(visited.size(), 1u);
}

// The shortest model path to every reachable state, replayed through the real widgets:
// boxes by mouse, list items chosen in the opened list by keyboard.
TEST_F(MainWindowTest, EveryReachableStateCanBeFormedThroughTheWidgets) {
    const Exploration table = exploreReachableStates();
    std::vector<std::pair<Panel, std::vector<UserEvent>>> frontier = {{Panel{}, {}}};
    std::vector<std::pair<SelectorKey, std::vector<UserEvent>>> paths;
    std::set<std::vector<int>> seen;
    auto keyOf = [](const SelectorKey& key) {
        std::vector<int> flat(key.ticked.begin(), key.ticked.end());
        flat.push_back(key.c3);
        flat.push_back(key.c6);
        return flat;
    };
    for (std::size_t i = 0; i < frontier.size(); ++i) {
        for (const UserEvent& event : acceptedEvents(frontier[i].first)) {
            const auto* toggle = std::get_if<ToggleBox>(&event);
            if (!std::holds_alternative<ChooseItem>(event) &&
                !(toggle && toggle->box != CheckBoxId::c9 &&
                  toggle->box != CheckBoxId::CheckBox2)) {
                continue;
            }
            Panel next = frontier[i].first;
            apply(next, event);
            if (seen.insert(keyOf(selectorKey(next))).second) {
                std::vector<UserEvent> path = frontier[i].second;
                path.push_back(event);
                paths.emplace_back(selectorKey(next), path);
                frontier.emplace_back(next, path);
            }
        }
    }
    ASSERT_EQ(paths.size(), table.states.size());

    for (const auto& [key, path] : paths) {
        TForm1 window(fonts);
        window.show();
        for (const UserEvent& event : path) {
            if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
                QCheckBox* box = std::map<CheckBoxId, QCheckBox*>{
                    {CheckBoxId::c1, window.c1}, {CheckBoxId::c2, window.c2},
                    {CheckBoxId::c7, window.c7}, {CheckBoxId::c4, window.c4},
                    {CheckBoxId::c5, window.c5}, {CheckBoxId::c8, window.c8}}[toggle->box];
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 6));
            } else {
                const auto& choose = std::get<ChooseItem>(event);
                QComboBox* list = choose.list == ListId::c3 ? window.c3 : window.c6;
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier); // opens the list
                QWidget* popup = list->view();
                QTest::keyClick(popup, Qt::Key_Home);
                for (int step = 0; step < choose.index; ++step) {
                    QTest::keyClick(popup, Qt::Key_Down);
                }
                QTest::keyClick(popup, Qt::Key_Return);
            }
        }
        const auto row = std::find_if(table.states.begin(), table.states.end(),
                                      [&](const ReachableState& s) { return s.key == key; });
        ASSERT_NE(row, table.states.end());
        SCOPED_TRACE("row " + std::to_string(row - table.states.begin() + 1));
        EXPECT_TRUE(selectorKey(window.panel()) == key);
        EXPECT_TRUE(signalOutputs(window.panel()) == row->outputs);
    }
}

TEST_F(MainWindowTest, LampsShowTheirColoursAtTheirPlaces) {
    click(form->c1);
    QImage shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 104 + 16)), kRed);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 33 + 15, 24 + 16)), kBlack); // s1 dark
    click(form->c1);

    click(form->c4);
    form->c3->setFocus();
    QTest::keyClick(form->c3, Qt::Key_Down); // caution at 40 km/h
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
            ASSERT_NE(pixel, rgb(0xFF, 0xFF, 0x00)) << x << "," << y;
            ASSERT_NE(pixel, rgb(0x00, 0xFF, 0x00)) << x << "," << y;
        }
    }
}

TEST_F(MainWindowTest, SpeedStripsOverlapAsDrawnInOrder) {
    const int x = 28 + 20;
    click(form->c4);
    form->c3->setFocus();
    QTest::keyClick(form->c3, Qt::Key_Down);
    QTest::keyClick(form->c3, Qt::Key_Down); // 60 km/h: the yellow strip alone
    QImage shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 240)), kBlack);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 241)), kBlack); // its outline
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 243)), kYellow);
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 246)), kBlack);

    click(form->c4);
    click(form->c5);
    form->c3->setFocus();
    QTest::keyClick(form->c3, Qt::Key_End); // clear at 100 km/h: both green strips
    shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, x, 238)), kGreen);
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
    EXPECT_EQ(shot.pixel(head + QPoint(47, 100)), kBlack); // right edge, W - 2
    EXPECT_EQ(shot.pixel(head + QPoint(48, 100)), kPanel); // W - 1 stays uncovered
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox1, 24 + 48, 240)), kBlack); // the strip box is full
}

TEST_F(MainWindowTest, LitYellowRingShowsAroundTheBlackDisc) {
    click(form->c9);
    click(form->c11);
    click(form->c4);
    form->c3->setFocus();
    QTest::keyClick(form->c3, Qt::Key_Down); // a restriction lights the ring
    ASSERT_TRUE(form->panel().o4.visible);
    const QImage shot = image();
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 55, 113)), kBlack);  // centre of mezikruh
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 48, 113)), kYellow); // ring, left
    EXPECT_EQ(shot.pixel(inGroupBox(kGroupBox3, 62, 113)), kYellow); // ring, right
    EXPECT_EQ(shot.size(), QSize(440, 377));
}

// Counts paint events per widget of the window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* root) {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            widget->installEventFilter(this);
        }
        root->installEventFilter(this);
    }
    std::set<QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.insert(watched);
        }
        return false;
    }
};

TEST_F(MainWindowTest, TickRepaintsOnlyTheLampsThatChanged) {
    form->c6->setFocus();
    QTest::keyClick(form->c6, Qt::Key_Down);
    QTest::keyClick(form->c6, Qt::Key_Down); // 60 km/h expected: s1 flashes fast
    click(form->c9);
    QApplication::processEvents();

    PaintCounter counter(form.get());
    tick(TimerId::Fa);
    QApplication::processEvents();
    EXPECT_EQ(counter.painted, std::set<QObject*>{form->lampWidget(&Panel::s1)});

    counter.painted.clear();
    tick(TimerId::Sl); // nothing flashes slowly
    QApplication::processEvents();
    EXPECT_TRUE(counter.painted.empty());
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheEventLoop) {
    QWidget other; // another window of the program stays open
    other.show();
    QTimer::singleShot(0, form.get(), [this] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

} // namespace
