// One practice round and one short exam answered with real input on a real X server: the
// pointer moved and clicked and the keys typed through the server (xdotool), into the
// practice window and, for a question answered on the panel, into the main window.
// Run on an X server of its own (tests/common/with_x_server.sh) with QT_QPA_PLATFORM=xcb.
#include "learning_input.h"
#include "program_windows.h"
#include "signal/signal_outputs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "x_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>

using namespace lumitrak;

namespace {

using lumitrak::testing::eventually;
using lumitrak::testing::xdotool;

// Where and how large the X server has the window, as xdotool reads it; nothing if it
// cannot tell.
std::optional<QRect> serverGeometry(QWidget* window) {
    QProcess process;
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                   QString::number(window->winId())});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return std::nullopt;
    }
    QRect at;
    for (const QString& line : QString::fromLatin1(process.readAllStandardOutput()).split('\n')) {
        const int value = line.mid(line.indexOf('=') + 1).toInt();
        if (line.startsWith(QStringLiteral("X="))) {
            at.moveLeft(value);
        } else if (line.startsWith(QStringLiteral("Y="))) {
            at.moveTop(value);
        } else if (line.startsWith(QStringLiteral("WIDTH="))) {
            at.setWidth(value);
        } else if (line.startsWith(QStringLiteral("HEIGHT="))) {
            at.setHeight(value);
        }
    }
    return at;
}

// Where the widget stands: its window as Qt and as the X server have it, and its own place
// and size within the window.
struct Placement {
    QRect window;
    std::optional<QRect> onServer;
    QRect inWindow;
    bool operator==(const Placement&) const = default;
};

Placement placementOf(QWidget* widget) {
    QWidget* window = widget->window();
    return {window->geometry(), serverGeometry(window),
            QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())};
}

// A left click through the X server at a point of the widget, once the widget has stood
// still for a while and the server has the window as Qt has it: a new question lays its
// options out anew, and may make the window grow and stand anew, centred; a click at the old
// places misses. The point is given within the window, which Qt and the server then agree
// on. The point is asked of the widget once it stands still: a button's size before its
// layout is not the size it is clicked at.
bool clickAt(QWidget* widget, const std::function<QPoint(const QWidget&)>& point) {
    QCoreApplication::sendPostedEvents();
    QWidget* window = widget->window();
    if (QLayout* layout = window->layout()) {
        layout->activate();
    }
    Placement last = placementOf(widget);
    int still = 0;
    const bool settled = eventually([&] {
        const Placement now = placementOf(widget);
        still = now == last ? still + 1 : 0;
        last = now;
        return still >= 5 && now.onServer == now.window;
    });
    if (!settled) {
        const QRect server = last.onServer.value_or(QRect());
        ADD_FAILURE() << "the window never stood still as the X server has it: " << server.width()
                      << "x" << server.height() << " at " << server.x() << "," << server.y()
                      << " there, and " << last.window.width() << "x" << last.window.height()
                      << " at " << last.window.x() << "," << last.window.y() << " for Qt";
        return false;
    }
    const QPoint inWindow = widget->mapTo(window, point(*widget));
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QStringLiteral("--window"), QString::number(window->winId()),
                    QString::number(inWindow.x()), QString::number(inWindow.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// Every mouse press the program gets: the widget, and where, in it and on the screen.
class PressLog : public QObject {
public:
    PressLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PressLog() override { QCoreApplication::instance()->removeEventFilter(this); }
    PressLog(const PressLog&) = delete;
    PressLog& operator=(const PressLog&) = delete;

    std::string text() const { return seen_.empty() ? std::string("no press") : seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint local = press->position().toPoint();
            const QPoint global = press->globalPosition().toPoint();
            seen_ += watched->objectName().toStdString() + " at " + std::to_string(local.x()) +
                     "," + std::to_string(local.y()) + " (screen " + std::to_string(global.x()) +
                     "," + std::to_string(global.y()) + "); ";
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::string seen_;
};

// What a missed click met instead: the widget under the pointer and where the pointer was.
std::string underThePointer() {
    const QPoint pointer = QCursor::pos();
    const QWidget* widget = QApplication::widgetAt(pointer);
    return "the pointer at " + std::to_string(pointer.x()) + "," + std::to_string(pointer.y()) +
           " over " +
           (widget == nullptr ? std::string("no widget of the program")
                              : widget->metaObject()->className() + std::string(" \"") +
                                    widget->objectName().toStdString() + "\" in \"" +
                                    widget->window()->windowTitle().toStdString() + "\"");
}

bool clickButton(QWidget* button) {
    return clickAt(button, [](const QWidget& widget) { return widget.rect().center(); });
}

// The X keyboard focus on the window, as a window manager would give it (there is none),
// and then the keys typed.
bool typeInto(QWidget* window, const QStringList& keys) {
    if (!xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                  QString::number(window->winId())})) {
        return false;
    }
    if (!eventually([window] { return window->isActiveWindow(); })) {
        return false;
    }
    return xdotool(
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys);
}

// Forms the aspect on the main window from its start: a click on each box of its path, and
// Down or Up typed on each list.
bool formByInput(ui::TForm1& form, const learn::Aspect& aspect) {
    for (const UserEvent& event : aspect.path) {
        const Panel before = form.panel();
        if (const auto* toggle = std::get_if<ToggleBox>(&event)) {
            const auto views = form.checkBoxViews();
            const auto view = std::find_if(views.begin(), views.end(),
                                           [&](const auto& v) { return v.id == toggle->box; });
            if (view == views.end() || !clickAt(view->widget, [](const QWidget& widget) {
                    return QPoint(4, widget.height() / 2);
                })) {
                return false;
            }
        } else if (const auto* choose = std::get_if<ChooseItem>(&event)) {
            const auto views = form.listViews();
            const auto view = std::find_if(views.begin(), views.end(),
                                           [&](const auto& v) { return v.id == choose->list; });
            if (view == views.end()) {
                return false;
            }
            QComboBox* list = view->widget;
            list->setFocus(Qt::TabFocusReason);
            const int steps = choose->index - list->currentIndex();
            QStringList keys;
            for (int i = 0; i < std::abs(steps); ++i) {
                keys.append(steps > 0 ? QStringLiteral("Down") : QStringLiteral("Up"));
            }
            if (!typeInto(&form, keys) ||
                !eventually([&] { return list->currentIndex() == choose->index; })) {
                return false;
            }
        } else {
            return false;
        }
        if (!eventually([&] { return !(form.panel() == before); })) {
            return false;
        }
    }
    return true;
}

class RealInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(windows.show());
    }

    ui::PracticeWindow& window() { return *windows.program.practiceWindow(); }
    const learn::Catalog& catalog() { return *windows.program.catalog(); }

    bool shownAndExposed() {
        return QTest::qWaitForWindowExposed(&window()) &&
               eventually([this] { return window().geometry().isValid(); });
    }

    // Answers the open question right: an option by its key or by a click on it and on
    // the confirming button; a question for the panel by forming it there and Enter.
    void answerRight(bool byKeys) {
        const learn::Question q = *window().question();
        SCOPED_TRACE(q.prompt);
        if (!q.hasOptions()) {
            ASSERT_TRUE(formByInput(windows.form1, catalog()[q.aspect]));
            ASSERT_TRUE(typeInto(&window(), {QStringLiteral("Return")}));
            return;
        }
        if (byKeys) {
            ASSERT_TRUE(
                typeInto(&window(), {QString::number(q.answer + 1), QStringLiteral("Return")}));
        } else {
            QPushButton* option = window().optionButtons[q.answer];
            const PressLog presses;
            ASSERT_TRUE(clickButton(option));
            ASSERT_TRUE(eventually([&] { return window().chosen() == q.answer; }))
                << underThePointer() << "; the option's top is at y "
                << option->mapTo(&window(), QPoint(0, 0)).y()
                << " in its window; presses: " << presses.text();
            ASSERT_TRUE(clickButton(window().goButton));
        }
    }

    lumitrak::testing::ProgramWindows windows;
};

// A practice question answered right by keys gets "Správně." at once; Enter then opens the
// next question, answered by clicks; Escape leaves.
TEST_F(RealInputTest, PracticeRound) {
    windows.program.startPractice();
    ASSERT_TRUE(shownAndExposed());
    for (bool byKeys : {true, false}) {
        ASSERT_TRUE(window().questionOpen());
        const std::size_t before = windows.program.deck()->log().size();
        answerRight(byKeys);
        ASSERT_TRUE(eventually([&] { return !window().questionOpen(); }));
        EXPECT_EQ(windows.program.deck()->log().size(), before + 1);
        EXPECT_TRUE(window().feedbackLabel->text().startsWith(QStringLiteral("Správně.")))
            << window().feedbackLabel->text().toStdString();
        ASSERT_TRUE(typeInto(&window(), {QStringLiteral("Return")}));
        ASSERT_TRUE(eventually([&] { return window().questionOpen(); }));
    }
    ASSERT_TRUE(typeInto(&window(), {QStringLiteral("Escape")}));
    EXPECT_TRUE(eventually([&] { return !window().isVisible(); }));
    EXPECT_EQ(windows.program.session.naming(), Naming::Named);
}

// A short exam of every kind, one of them formed on the main window's panel, answered right
// by clicks and keys, ends on a result sheet of full marks.
TEST_F(RealInputTest, ShortExamWithAQuestionAnsweredOnThePanel) {
    constexpr int kQuestions = 4;
    windows.program.startExam({.seed = 11, .questions = kQuestions});
    ASSERT_TRUE(shownAndExposed());
    const learn::Exam& exam = *windows.program.exam();
    ASSERT_TRUE(std::any_of(exam.questions().begin(), exam.questions().end(),
                            [](const learn::Question& q) { return !q.hasOptions(); }));
    for (int i = 0; i < kQuestions; ++i) {
        ASSERT_TRUE(window().questionOpen());
        answerRight(i % 2 == 0);
        ASSERT_TRUE(
            eventually([&] { return exam.verdicts().size() == static_cast<std::size_t>(i + 1); }));
        EXPECT_TRUE(exam.verdicts().back().right)
            << exam.questions()[static_cast<std::size_t>(i)].prompt;
    }
    ASSERT_TRUE(eventually([&] { return window().resultSheet != nullptr; }));
    const auto* score = window().resultSheet->findChild<QLabel*>(QStringLiteral("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->text().startsWith(QStringLiteral("4 z 4 bodů (100 %)")))
        << score->text().toStdString();
}

} // namespace
