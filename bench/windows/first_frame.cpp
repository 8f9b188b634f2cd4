// The edition as it starts, quitting once its main window and all of its children are first
// painted, with its peak working set told: what the start costs, measured from outside.
#include "bench/windows/peak_memory.h"
#include "win32/program.h"

#include <windows.h>

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);
    lumitrak::win32::Program program;
    program.form1.onFirstFrame = [] { lumitrak::bench::endAfterFirstFrame(); };
    return program.run();
}
