// What a benchmark program tells of itself as it quits: its peak working set, read with
// psapi, which is loaded only here so that neither program links it.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <cstdio>

namespace lumitrak::bench {

inline void printPeakWorkingSet() {
    using Query = BOOL(WINAPI*)(HANDLE, PPROCESS_MEMORY_COUNTERS, DWORD);
    HMODULE psapi = LoadLibraryW(L"psapi.dll");
    const auto query = psapi != nullptr ? reinterpret_cast<Query>(reinterpret_cast<void*>(
                                              GetProcAddress(psapi, "GetProcessMemoryInfo")))
                                        : nullptr;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (query != nullptr && query(GetCurrentProcess(), &counters, sizeof counters)) {
        std::printf("peak working set: %llu KiB\n",
                    static_cast<unsigned long long>(counters.PeakWorkingSetSize / 1024));
        std::fflush(stdout);
    }
}

// Both programs end at once after their first frame, without taking their windows down:
// under Wine with no window manager a shown window's withdrawal waits two seconds for one,
// which would be counted as start.
[[noreturn]] inline void endAfterFirstFrame() {
    printPeakWorkingSet();
    ExitProcess(0);
}

} // namespace lumitrak::bench
