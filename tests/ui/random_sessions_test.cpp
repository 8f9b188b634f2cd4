// Long seeded sessions of user input on the real windows. After every event the windows
// must show a state of the reference table; a failure prints its seed and a shortened
// sequence of events that reproduces it.
#include "session_driver.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace lumitrak::sessions;

namespace {

// Input aimed at disabled or hidden controls is refused, which QTest reports every time.
void quietRefusals(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("not accepted by receiving widget")) ||
        message.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    if (type != QtDebugMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

std::size_t eventsPerRun() {
    const char* text = std::getenv("LUMITRAK_SESSION_EVENTS");
    return text != nullptr ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 12000;
}

std::uint32_t firstSeed() {
    const char* text = std::getenv("LUMITRAK_SESSION_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                           : 20261215u;
}

TEST(RandomSessions, EveryStateShownIsARowOfTheTable) {
    LinkRecorder links;
    constexpr std::size_t kSessionLength = 3000;
    const std::size_t total = eventsPerRun();
    std::size_t sent = 0;
    for (std::uint32_t seed = firstSeed(); sent < total; ++seed) {
        const std::vector<GuiEvent> events =
            generateSession(seed, std::min(kSessionLength, total - sent));
        const auto failure = replay(events);
        sent += events.size();
        if (failure) {
            std::ostringstream report;
            report << "seed " << seed << ", event " << failure->index << ": " << failure->message
                   << "\nshortest reproduction found:";
            for (const GuiEvent& event : shrink(events)) {
                report << "\n  " << describe(event);
            }
            FAIL() << report.str();
        }
    }
    std::printf("%zu user events and ticks sent\n", sent);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(quietRefusals);
    QApplication app(argc, argv);
    // Opened lists ignore clicks for this long after opening; keep the sessions quick.
    QApplication::setDoubleClickInterval(20);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
