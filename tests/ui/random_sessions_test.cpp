// Long seeded sessions of input on the real windows. After every event the windows must
// have done what the rules predict for it, and show a state of the reference table; a
// failure prints its seed and a shortened sequence of events that reproduces it.
#include "session_driver.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

using namespace lumitrak::sessions;

namespace {

std::size_t eventsPerRun() {
    const char* text = std::getenv("LUMITRAK_SESSION_EVENTS");
    return text != nullptr ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : 12000;
}

std::uint32_t firstSeed() {
    const char* text = std::getenv("LUMITRAK_SESSION_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10))
                           : 20261215u;
}

TEST(RandomSessions, EveryEventDoesWhatTheRulesSayAndNothingElse) {
    // Opened lists ignore clicks for this long after opening; keep the sessions quick.
    QApplication::setDoubleClickInterval(20);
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
