// lumitrak.exe started under Wine in the prefix of the test run ($WINEPREFIX), with a
// stand-in for the desktop's opener first on PATH that writes each address it is handed to
// a file of its own, one line each.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace lumitrak::wintest {

class WineProgram {
public:
    // EXE is started at once; ARGUMENTS are the program's own.
    explicit WineProgram(const std::filesystem::path& exe,
                         const std::vector<std::string>& arguments = {});
    ~WineProgram();
    WineProgram(const WineProgram&) = delete;
    WineProgram& operator=(const WineProgram&) = delete;

    // Whether the process ended within WAIT; its status is then kept.
    bool waitForExit(std::chrono::milliseconds wait);
    bool running() const { return pid_ > 0; }
    int exitStatus() const { return status_; }

    // The addresses the opener has been handed so far, in order.
    std::vector<std::string> opened() const;

private:
    std::filesystem::path work_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// The executable the tests run: $LUMITRAK_WINDOWS_EXE.
std::filesystem::path programUnderTest();

// Waits until every process of the prefix has ended and its wineserver is gone.
void waitForPrefixIdle();

// Runs a command of the prefix to its end (and every process it started with it); what it
// printed, and its exit status.
struct Ran {
    std::string output;
    int status = -1;
};
Ran runInPrefix(const std::string& command);

// Where a folder of the prefix's user lies: %LOCALAPPDATA%, %APPDATA%.
std::filesystem::path userFolder(const std::string& variable);

} // namespace lumitrak::wintest
