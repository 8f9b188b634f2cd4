// What the tests that give input through a real X server share: xdotool run to its end, and
// a wait on a condition that lets the program take its events meanwhile.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>

namespace lumitrak::testing {

// Whether xdotool ran with ARGUMENTS and succeeded.
inline bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Events are delivered while waiting; true once the condition holds, false after a minute.
inline bool eventually(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 60000) {
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

} // namespace lumitrak::testing
