// The links on a real X server, through the desktop's opener as the program really calls
// it: a stand-in xdg-open on PATH records the arguments it was started with.
#include "program_windows.h"
#include "signal/user_actions.h"
#include "ui/about_window.h"
#include "ui/controls.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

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
        log = dir.filePath(QStringLiteral("opened.log"));
        QFile::remove(log);
        // Notes each link the main window hands to the opener once the hand-over has
        // returned: the opener is looked up and started within it.
        const auto open = form1.onLinkClicked;
        form1.onLinkClicked = [this, open](LinkId link) {
            open(link);
            handedOver.push_back(link);
        };
        ASSERT_TRUE(windows.show());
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

    QStringList loggedLines() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The opener runs on its own, so its log is awaited: until it has the expected number
    // of lines, for at most five seconds. The caller checks what arrived.
    QStringList openedLines(int expected) {
        QStringList lines;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                lines = loggedLines();
                return lines.size() >= expected;
            },
            5000));
        return lines;
    }

    void clickLink(QWidget* link) {
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    }

    QTemporaryDir& dir = openerDir();
    QString log;
    lumitrak::testing::ProgramWindows windows;
    ui::TForm1& form1 = windows.form1;
    ui::TForm2& form2 = windows.form2;
    std::vector<LinkId> handedOver;
};

// First, while no opener can be found at all (a found opener is remembered by Qt).
TEST_F(LinkOpenerTest, NoOpenerChangesNothing) {
    qputenv("PATH", dir.path().toLocal8Bit());
    qunsetenv("BROWSER");
    const Panel before = form1.panel();
    clickLink(form1.Label8);
    // The whole attempt happens within the click: with no opener on PATH nothing is started
    // that could act later, so there is nothing to wait for once the hand-over has returned.
    EXPECT_EQ(handedOver, std::vector<LinkId>{LinkId::HomePage});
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
    // One at a time: two openers running at once could log in either order.
    clickLink(form2.Label14);
    ASSERT_EQ(openedLines(4).size(), 4);
    clickLink(form2.Label6);
    const QStringList lines = openedLines(6);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.mid(2),
              (QStringList{QStringLiteral("1"), QStringLiteral(LUMITRAK_HOME_PAGE),
                           QStringLiteral("1"), QStringLiteral("mailto:" LUMITRAK_CONTACT)}));
    EXPECT_EQ(handedOver,
              (std::vector<LinkId>{LinkId::HomePage, LinkId::AboutHomePage, LinkId::Contact}));
}

TEST_F(LinkOpenerTest, FailingOpenerChangesNothing) {
    installOpener(3);
    lumitrak::testing::click(form1.c4);
    ASSERT_TRUE(form1.panel().c4.checked);
    const Panel before = form1.panel();
    clickLink(form1.Label8);
    // The opener is started detached, so its exit status never comes back to the program:
    // once it has run, no later event can follow from it, and no wait would see one.
    ASSERT_EQ(openedLines(2).size(), 2);
    EXPECT_EQ(handedOver, std::vector<LinkId>{LinkId::HomePage});
    EXPECT_TRUE(form1.panel() == before);
    EXPECT_TRUE(form1.isEnabled());
    EXPECT_FALSE(form2.isVisible());
}

} // namespace
