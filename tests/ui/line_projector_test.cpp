// A line on the projector with real input on a real X server: opened from the line window by
// its key, its train stepped on with → and PgDn and back with ← and PgUp (xdotool), held at
// both ends; at each step the window's title is the step's, and the line it draws is the
// step's, flashing on the main window's ticks. Each step is left as a PNG to look at.
// Run on an X server of its own (tests/common/with_x_server.sh) with QT_QPA_PLATFORM=xcb.
#include "program_windows.h"
#include "signal/line_scenes.h"
#include "signal/line_steps.h"
#include "signal/line_view.h"
#include "ui/colors.h"
#include "ui/line_window.h"
#include "ui/projector_window.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "x_input.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumitrak;

namespace {

using lumitrak::testing::eventually;
using lumitrak::testing::xdotool;

// The X keyboard focus on WINDOW (there is no window manager to give it), then KEY typed.
bool keyTo(QWidget* window, const QString& key) {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                    QString::number(window->winId())}) &&
           eventually([window] { return window->isActiveWindow(); }) &&
           xdotool({QStringLiteral("key"), key});
}

// How many of the picture's pixels are of the green lamp's colour.
int greenPixels(const QImage& picture) {
    const QRgb green = ui::shownLampColour(layout::kClLime).rgb();
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        count += static_cast<int>(std::count(line, line + image.width(), green));
    }
    return count;
}

class LineProjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "needs a real X server";
        }
        ASSERT_TRUE(windows.show());
    }

    lumitrak::testing::ProgramWindows windows;
    const LineRules rules = LineRules::build();
};

TEST_F(LineProjectorTest, KeysStepTheTrainThroughTheLine) {
    const LineScene& scene = *findLineScene("prujezd-odbocka-60");
    ui::LineWindow& lineWindow = windows.program.openLineWindow();
    lineWindow.openScene(scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lineWindow));
    ASSERT_TRUE(keyTo(&lineWindow, QStringLiteral("F5")));
    ASSERT_TRUE(eventually([&] {
        return windows.program.projector() != nullptr && windows.program.projector()->isVisible();
    }));
    ui::ProjectorWindow& projector = *windows.program.projector();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&projector));
    EXPECT_TRUE(projector.showsLine());

    const std::vector<LineStep> steps = lineSteps(rules, scene.setup);
    ASSERT_EQ(steps.size(), 4u);
    const QDir out(QDir::current().filePath(QStringLiteral("line_projector")));
    ASSERT_TRUE(out.mkpath(QStringLiteral(".")));
    // Where the projector should be, and whether it is: its title and the line it draws.
    const auto at = [&](std::size_t position) {
        return eventually([&] {
                   return projector.windowTitle().toStdString() == steps[position].title;
               }) &&
               windows.program.lineStepper()->line().setup() == steps[position].setup;
    };
    const QStringList forward = {QStringLiteral("Right"), QStringLiteral("Next")};
    const QStringList back = {QStringLiteral("Left"), QStringLiteral("Prior")};
    ASSERT_TRUE(at(0));
    for (std::size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(keyTo(&projector, forward[static_cast<int>(i % 2)]));
        ASSERT_TRUE(at(i)) << "step " << i;
        const QImage picture = projector.grab().toImage();
        ASSERT_TRUE(picture.save(out.filePath(QStringLiteral("step-%1.png").arg(i + 1))));
        // Drawn large: signal 1 shows green until the train has passed it, and none after.
        const int green = greenPixels(picture);
        if (i + 1 < steps.size()) {
            EXPECT_GT(green, picture.width() * picture.height() / 2000) << "step " << i;
        } else {
            EXPECT_EQ(green, 0) << "step " << i;
        }
    }
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Right")));
    // Held at the last step: the key is taken, and the next one still steps back from there.
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Left")));
    ASSERT_TRUE(at(steps.size() - 2));
    for (std::size_t i = steps.size() - 2; i-- > 0;) {
        ASSERT_TRUE(keyTo(&projector, back[static_cast<int>(i % 2)]));
        ASSERT_TRUE(at(i)) << "back to step " << i;
    }
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Prior")));
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Right")));
    ASSERT_TRUE(at(1));

    // The distant signal flashes fast at the first step: a tick of the main window turns it.
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Left")));
    ASSERT_TRUE(at(0));
    const LineView before = lineView(windows.program.lineStepper()->line());
    windows.program.handle(TimerTick{TimerId::Fa});
    EXPECT_NE(lineView(windows.program.lineStepper()->line()).distant, before.distant);
    ASSERT_TRUE(projector.grab().save(out.filePath(QStringLiteral("step-1.png"))));

    // Escape leaves, back to the line window, which the projector left as it was.
    ASSERT_TRUE(keyTo(&projector, QStringLiteral("Escape")));
    ASSERT_TRUE(eventually([&] { return !projector.isVisible(); }));
    EXPECT_EQ(windows.program.lineStepper(), nullptr);
    EXPECT_EQ(lineWindow.line().setup(), scene.setup);
}

} // namespace
