// The printing dialog comes from the module that is loaded when the learner first prints: the
// program has nothing of Qt's printing library mapped before, and the dialog opens after.
#include "ui/printing.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPagedPaintDevice>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumitrak::ui {
namespace {

bool printingMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6PrintSupport");
}

TEST(Printing, LoadsItsLibraryWhenFirstAsked) {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) {
        GTEST_SKIP() << "no /proc/self/maps";
    }
    EXPECT_FALSE(printingMapped());
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    bool painted = false;
    const bool printed = printPages(nullptr, QStringLiteral("Zkouška"), [&](QPagedPaintDevice&) {
        painted = true;
        return true;
    });
    EXPECT_EQ(shown, QStringLiteral("QPrintDialog"));
    EXPECT_FALSE(printed); // cancelled
    EXPECT_FALSE(painted);
    EXPECT_TRUE(printingMapped());
}

} // namespace
} // namespace lumitrak::ui

int main(int argc, char** argv) {
    // Listing the cases needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
