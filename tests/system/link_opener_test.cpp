// The links on a real X server, through the desktop's opener as the program really calls
// it: a stand-in xdg-open on PATH records the arguments it was started with, and the
// environment it was given.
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

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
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
        const auto open = windows.program.openLink;
        windows.program.openLink = [this, open](LinkId link) {
            open(link);
            handedOver.push_back(link);
        };
        ASSERT_TRUE(windows.show());
    }

    // Puts a stand-in opener first on PATH that writes out its environment, logs its argument
    // count and arguments and then exits with the given status.
    void installOpener(int status) {
        const QString script = dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nenv > \"$LUMITRAK_OPENER_LOG.env\"\n"
                   "printf '%s\\n' \"$#\" \"$@\" >> \"$LUMITRAK_OPENER_LOG\"\n"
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

// The environment as NAME=VALUE lines, without the variables named.
std::set<std::string> withoutVariables(const QByteArray& variables, char separator,
                                       const std::set<std::string>& names) {
    std::set<std::string> kept;
    for (const QByteArray& variable : variables.split(separator)) {
        const std::string line = variable.toStdString();
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && !names.contains(line.substr(0, equals))) {
            kept.insert(line);
        }
    }
    return kept;
}

// What A holds that B does not.
std::vector<std::string> without(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::vector<std::string> rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

// The program's font set-up is its own: the opener, and whatever it starts, get the
// environment the program was started with (as the kernel keeps it, whatever the process
// set since), with no font configuration of the program's in it.
TEST_F(LinkOpenerTest, OpenerGetsTheEnvironmentTheProgramWasGiven) {
    installOpener(0);
    QFile::remove(log + QStringLiteral(".env"));
    clickLink(form1.Label8);
    ASSERT_EQ(openedLines(2).size(), 2);
    QFile dump(log + QStringLiteral(".env"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    QFile initial(QStringLiteral("/proc/self/environ"));
    ASSERT_TRUE(initial.open(QIODevice::ReadOnly));
    // What the tests set themselves, and what the opener's shell sets of its own.
    const std::set<std::string> set = {"PATH",
                                       "LUMITRAK_OPENER_LOG",
                                       "LUMITRAK_OPENER_STATUS",
                                       "BROWSER",
                                       "QT_QPA_PLATFORM",
                                       "PWD",
                                       "OLDPWD",
                                       "SHLVL",
                                       "_"};
    const std::set<std::string> child = withoutVariables(dump.readAll(), '\n', set);
    const std::set<std::string> given = withoutVariables(initial.readAll(), '\0', set);
    EXPECT_EQ(without(child, given), std::vector<std::string>{}) << "set or changed";
    EXPECT_EQ(without(given, child), std::vector<std::string>{}) << "removed or changed";
    EXPECT_GT(child.size(), 0U);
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
