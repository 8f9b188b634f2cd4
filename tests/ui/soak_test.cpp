// A long run on the real windows: a million timer ticks and a hundred thousand user events,
// with the heap measured before and after. The program must not grow while it runs.
#include "session_driver.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <malloc.h> // glibc's heap statistics; this test runs on Linux only

using namespace lumitrak::sessions;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

std::size_t residentKiB() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// The window's own buffers differ with its width and with the About window shown, so the
// heap is measured with both back as at start: About closed, side panel off.
std::size_t settledHeap(Session& session) {
    if (session.form2().isVisible()) {
        EXPECT_FALSE(session.step({Action::CloseAbout, Target::Button3, 0}).has_value());
    }
    if (session.form1().panel().c9.checked) {
        EXPECT_FALSE(session.step({Action::Click, Target::c9, 0}).has_value());
    }
    QApplication::processEvents();
    return heapInUse();
}

TEST(Soak, HeapStaysFlatOverAMillionTicks) {
    // Under the sanitizers the allocator is theirs and everything is slower: a tenth of the
    // run still finds leaks, which LeakSanitizer reports at exit.
    const std::size_t userEvents = kSanitized ? 10000 : 100000;
    const std::size_t ticksPerEvent = 10;
    Session session;
    std::vector<GuiEvent> events;
    for (std::uint32_t seed = 1; events.size() < userEvents; ++seed) {
        for (const GuiEvent& event : generateSession(seed, 5000)) {
            // Picking by mouse waits for the opened list; keys and clicks cover the lists.
            const bool tick = event.action == Action::TickFa || event.action == Action::TickSl;
            // Qt itself keeps some memory for every window closed after it was activated
            // (about 160 bytes) and for every opened list closed by Escape (96 bytes), the
            // same for a bare QWidget or QComboBox: the soak leaves the About window to the
            // random sessions and closes lists by a click beside them.
            const bool about =
                event.target == Target::Button3 || event.action == Action::CloseAbout;
            if (!tick && !about && event.action != Action::ListPickByMouse &&
                events.size() < userEvents) {
                GuiEvent closedByClick = event;
                closedByClick.arg |= 1;
                events.push_back(closedByClick);
            }
        }
    }

    std::size_t heapBefore = 0;
    std::size_t rssBefore = 0;
    const std::size_t warmUp = userEvents / 10;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i == warmUp) {
            heapBefore = settledHeap(session);
            rssBefore = residentKiB();
        }
        const auto failure = session.step(events[i]);
        ASSERT_FALSE(failure.has_value()) << "event " << i << ": " << *failure;
        for (std::size_t t = 0; t < ticksPerEvent; ++t) {
            session.tickUnchecked(t % 2 == 0 ? lumitrak::TimerId::Fa : lumitrak::TimerId::Sl);
        }
    }
    const std::size_t heapAfter = settledHeap(session);
    const std::size_t rssAfter = residentKiB();
    std::printf("%zu user events, %zu ticks; heap in use %zu -> %zu bytes, RSS %zu -> %zu KiB\n",
                events.size(), events.size() * ticksPerEvent, heapBefore, heapAfter, rssBefore,
                rssAfter);
    if (!kSanitized) {
        // Allowance for allocator noise: a leak of even a few bytes per event is far more.
        EXPECT_LT(heapAfter, heapBefore + 256 * 1024);
    }
}

} // namespace
