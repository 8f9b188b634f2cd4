// The line window with real input on a real X server: keys typed and the pointer clicked
// through the server (xdotool), the aspects read back through the window's accessible
// interfaces and its labels and held against a line of the core given the same choices.
// Run on an X server of its own (tests/common/with_x_server.sh) with QT_QPA_PLATFORM=xcb.
#include "program_windows.h"
#include "signal/aspect_names.h"
#include "signal/line_address.h"
#include "signal/line_scenes.h"
#include "ui/line_signal_box.h"
#include "ui/line_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "x_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

using namespace lumitrak;

namespace {

using lumitrak::testing::eventually;
using lumitrak::testing::xdotool;

// The X keyboard focus on the widget's window (there is no window manager to give it),
// the widget focused within it, and then the keys typed.
bool typeInto(QWidget* widget, const QStringList& keys) {
    QWidget* window = widget->window();
    if (!xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                  QString::number(window->winId())}) ||
        !eventually([window] { return window->isActiveWindow(); })) {
        return false;
    }
    widget->setFocus(Qt::TabFocusReason);
    if (!eventually([widget] { return widget->hasFocus(); })) {
        return false;
    }
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys);
}

// A left click through the X server at the widget's centre, once the server has its window
// where Qt has it.
bool clickOn(QWidget* widget) {
    QWidget* window = widget->window();
    const QPoint at = widget->mapTo(window, widget->rect().center());
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QStringLiteral("--window"), QString::number(window->winId()),
                    QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                    QStringLiteral("1")});
}

QString accessible(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face == nullptr ? QString() : face->text(text);
}

// What the window shows of each main signal and the distant one, as a screen reader and a
// sighted learner meet it, against the core's view of the same line.
void expectShows(const ui::LineWindow& window, const LineView& expected) {
    ASSERT_EQ(window.signalBoxes().size(), expected.signals.size());
    for (std::size_t i = 0; i < expected.signals.size(); ++i) {
        const LineSignalView& signal = expected.signals[i];
        SCOPED_TRACE(signal.name);
        EXPECT_EQ(window.aspectLabels()[i]->text().toStdString(), signal.aspect);
        EXPECT_EQ(accessible(window.signalBoxes()[i], QAccessible::Name).toStdString(),
                  signal.name);
        EXPECT_EQ(accessible(window.signalBoxes()[i], QAccessible::Description).toStdString(),
                  signal.description);
    }
    ASSERT_EQ(window.distantBox() != nullptr, expected.distant.has_value());
    if (expected.distant) {
        EXPECT_EQ(accessible(window.distantBox(), QAccessible::Description).toStdString(),
                  expected.distant->description);
    }
    EXPECT_EQ(window.repeaterBox()->parentWidget()->isVisible(), expected.repeater.has_value());
}

class LineWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "needs a real X server";
        }
        ASSERT_TRUE(windows.show());
    }

    ui::LineWindow& open(const char* sceneName) {
        const LineScene* scene = findLineScene(sceneName);
        EXPECT_NE(scene, nullptr);
        ui::LineWindow& window = windows.program.openLineWindow();
        window.openScene(*scene);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window;
    }

    lumitrak::testing::ProgramWindows windows;
    const LineRules rules = LineRules::build();
};

// A setting changed by keys on a signal's list and the train moved by its key: after each,
// every signal shows what the core's line shows for the same choices, and the news names
// the signals that changed, in order along the line.
TEST_F(LineWindowTest, KeysSetASignalAndMoveTheTrain) {
    ui::LineWindow& window = open("vjezd-odbocka-40");
    Line expected(rules, findLineScene("vjezd-odbocka-40")->setup);
    expectShows(window, lineView(expected));

    // S3 from "Stůj" to the next setting down its list: cleared with no restriction.
    const LineView atStart = lineView(expected);
    ASSERT_TRUE(typeInto(window.settingLists()[1], {QStringLiteral("Down")}));
    ASSERT_TRUE(eventually([&] { return window.line().place(1).setting == Setting::Clear; }));
    ASSERT_TRUE(expected.set(1, Setting::Clear));
    expectShows(window, lineView(expected));
    const std::string news = lineNewsText(lineNewsBetween(atStart, lineView(expected)));
    EXPECT_NE(news.find("L: "), std::string::npos) << news; // L now announces S3 cleared
    EXPECT_EQ(window.lastNews().toStdString(), news);

    // The train past L, which returns to "Stůj" behind it.
    const LineView beforeMove = lineView(expected);
    ASSERT_TRUE(typeInto(window.settingLists()[0], {QStringLiteral("ctrl+Right")}));
    ASSERT_TRUE(eventually([&] { return window.line().train() == std::size_t{1}; }));
    ASSERT_TRUE(expected.moveTrain());
    expectShows(window, lineView(expected));
    EXPECT_EQ(window.lastNews().toStdString(),
              lineNewsText(lineNewsBetween(beforeMove, lineView(expected))));
    EXPECT_EQ(window.aspectLabels()[0]->text().toStdString(),
              aspectName(expected.signal(0).panel()));
    EXPECT_EQ(expected.place(0).setting, Setting::Stop);
}

// A click on a signal brings the main window to that signal's state, afresh, whatever it
// showed before; and so do Enter on another signal with the keyboard.
TEST_F(LineWindowTest, ASignalOpensTheMainWindowInItsState) {
    ASSERT_TRUE(windows.program.handle(ToggleBox{CheckBoxId::c1})); // something else first
    ui::LineWindow& window = open("prujezd-odbocka-60");
    const auto stateShown = [&] {
        return windows.program.stateLinks().linkOf(windows.program.session.panel());
    };
    for (const std::size_t index : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(index);
        const std::size_t state = window.line().state(index);
        if (index == 0) {
            ASSERT_TRUE(clickOn(window.signalBoxes()[index]));
        } else {
            ASSERT_TRUE(typeInto(window.signalBoxes()[index], {QStringLiteral("Return")}));
        }
        ASSERT_TRUE(eventually([&] {
            const auto shown = stateShown();
            return shown.has_value() && shown->state == state;
        }));
        EXPECT_EQ(aspectName(windows.form1.panel()), window.shownView().signals[index].aspect);
    }
}

// The window's own address, given back as a command line gives it, opens the same line:
// the settings the learner chose and where the train stands.
TEST_F(LineWindowTest, ItsAddressOpensTheSameLine) {
    ui::LineWindow& window = open("oddily-vlak-vpredu");
    ASSERT_TRUE(
        typeInto(window.settingLists()[2], {QStringLiteral("Down"), QStringLiteral("Down")}));
    ASSERT_TRUE(eventually([&] { return window.line().place(2).setting == Setting::Speed40; }));
    ASSERT_TRUE(typeInto(window.settingLists()[0], {QStringLiteral("ctrl+Right")}));
    ASSERT_TRUE(eventually([&] { return window.line().train() == std::size_t{1}; }));

    const LineView shown = window.shownView();
    const auto read = parseLineArgument(shown.address);
    ASSERT_TRUE(std::holds_alternative<LineSetup>(read)) << shown.address;
    ui::LineWindow reopened(windows.fonts);
    reopened.openLine(std::get<LineSetup>(read));
    EXPECT_EQ(reopened.line().setup(), window.line().setup());
    EXPECT_EQ(reopened.shownView(), shown);
}

// A line wider than the screen: the window fits the screen, and the keyboard walking along
// the line by Tab brings each signal it reaches into view, down to the last signal's list;
// the focus given otherwise brings the whole column of its signal into view.
TEST_F(LineWindowTest, ALongLineFitsTheScreenAndScrollsToTheFocus) {
    ui::LineWindow& window = windows.program.openLineWindow();
    ASSERT_EQ(window.openAddress("trat=Pr,1:volno,2:40,3:volno,4:60,5:80,6:volno,7:100,8:60,"
                                 "9:volno,10:stuj&vlak=1"),
              std::nullopt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_LE(window.frameGeometry().width(), window.screen()->availableGeometry().width());
    const auto inView = [](const QWidget* widget) {
        return widget->visibleRegion().boundingRect() == widget->rect();
    };
    QComboBox* last = window.settingLists().back();
    ASSERT_FALSE(inView(last)); // the line is wider than the window
    // From the first signal: its list, then each further signal and its list.
    const QStringList tabs(static_cast<qsizetype>(2 * window.settingLists().size() - 1),
                           QStringLiteral("Tab"));
    ASSERT_TRUE(typeInto(window.signalBoxes().front(), tabs));
    ASSERT_TRUE(eventually([&] { return last->hasFocus(); }));
    EXPECT_TRUE(eventually([&] { return inView(last); }));
    EXPECT_TRUE(inView(window.signalBoxes().back()));
    // A screen reader's focus moved back to the first signal brings its whole column back.
    ASSERT_FALSE(inView(window.signalBoxes().front()));
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(window.signalBoxes()[0]);
    ASSERT_TRUE(first != nullptr && first->actionInterface() != nullptr);
    first->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    ASSERT_TRUE(eventually([&] { return window.signalBoxes().front()->hasFocus(); }));
    EXPECT_TRUE(eventually([&] { return inView(window.signalBoxes().front()); }));
    EXPECT_TRUE(inView(window.aspectLabels().front()));
    EXPECT_TRUE(inView(window.settingLists().front()));
}

} // namespace
