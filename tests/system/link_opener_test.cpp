// The links on a real X server, through the desktop's opener as the program really calls
// it: a stand-in xdg-open on PATH records the arguments it was started with.
#include "ui/about_window.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumitrak;

namespace {

// Qt remembers where it found the opener, so all cases share one folder for it.
QTemporaryDir& openerDir() {
    static QTemporaryDir dir;
    return dir;
}

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile::remove(dir.filePath(QStringLiteral("opened.log")));
        log = dir.filePath(QStringLiteral("opened.log"));
        form1.Fa.stop();
        form1.Sl.stop();
        ui::connectWindows(form1, form2);
        form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    }

    // Puts a stand-in opener first on PATH that logs its argument count and arguments and
    // then exits with the given status.
    void installOpener(int status) {
        const QString script = dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$LUMITRAK_OPENER_LOG\"\n"
                   "exit \"$LUMITRAK_OPENER_STATUS\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("LUMITRAK_OPENER_LOG", log.toLocal8Bit());
        qputenv("LUMITRAK_OPENER_STATUS", QByteArray::number(status));
        qputenv("PATH", (dir.path() + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
    }

    QStringList openedLines(int expected) {
        QStringList lines;
        for (int i = 0; i < 100 && lines.size() < expected; ++i) {
            QTest::qWait(50);
            QFile file(log);
            if (file.open(QIODevice::ReadOnly)) {
                lines = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            }
        }
        return lines;
    }

    void clickLink(QWidget* link) {
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }

    QTemporaryDir& dir = openerDir();
    QString log;
    ui::Fonts fonts;
    ui::TForm1 form1{fonts};
    ui::TForm2 form2{fonts, form1};
};

// First, while no opener can be found at all (a found opener is remembered by Qt).
TEST_F(LinkOpenerTest, NoOpenerChangesNothing) {
    qputenv("PATH", dir.path().toLocal8Bit());
    qunsetenv("BROWSER");
    const Panel before = form1.panel();
    clickLink(form1.Label8);
    QTest::qWait(200);
    EXPECT_TRUE(form1.panel() == before);
    EXPECT_TRUE(form1.isEnabled());
    EXPECT_FALSE(form2.isVisible());
}

TEST_F(LinkOpenerTest, OpenerGetsTheAddressAsItsOnlyArgument) {
    installOpener(0);
    clickLink(form1.Label8);
    ASSERT_EQ(openedLines(2),
              (QStringList{QStringLiteral("1"), QStringLiteral(LUMITRAK_HOME_PAGE)}));

    QTest::mouseClick(form1.Button3, Qt::LeftButton);
    ASSERT_TRUE(form2.isVisible());
    clickLink(form2.Label14);
    clickLink(form2.Label6);
    const QStringList lines = openedLines(6);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.mid(2),
              (QStringList{QStringLiteral("1"), QStringLiteral(LUMITRAK_HOME_PAGE),
                           QStringLiteral("1"), QStringLiteral("mailto:" LUMITRAK_CONTACT)}));
}

TEST_F(LinkOpenerTest, FailingOpenerChangesNothing) {
    installOpener(3);
    QTest::mouseClick(form1.c4, Qt::LeftButton, {}, QPoint(4, 6));
    const Panel before = form1.panel();
    clickLink(form1.Label8);
    ASSERT_EQ(openedLines(2).size(), 2);
    QTest::qWait(100);
    EXPECT_TRUE(form1.panel() == before);
    EXPECT_TRUE(form1.isEnabled());
    EXPECT_FALSE(form2.isVisible());
}

} // namespace
