// The one main of the widget test programs: one application object for all tests, on the
// headless platform unless another one is asked for, with the program's own font set-up,
// and without the notices that input aimed at disabled or hidden controls and that platform
// itself print on every event.
#include "ui/font_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

void dropKnownNoise(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg ||
        message.contains(QStringLiteral("not accepted by receiving widget")) ||
        message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, needs no application.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(dropKnownNoise);
    // As the program does, before the application object.
    lumitrak::ui::setUpFonts();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
