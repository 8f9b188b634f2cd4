/*
 * Runs a program under Wine as a child process, and single commands in the same prefix. The child
 * gets a PATH that begins with a fresh work folder holding the opener script, whose log is read
 * back later. Once the child has been reaped its process id is dropped, and destruction kills a
 * child that still runs, waits for the prefix to go idle and only then removes the folder.
 */
#include "wine_program.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lumitrak::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Takes the desktop's opener's place: records its arguments, opens nothing.
constexpr const char* kOpenerScript = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$0.log\"\n";

// mkdtemp writes the final name over the X characters in place, so pattern holds the real path
// afterwards.
fs::path makeWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "lumitrak-wine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the opener");
    }
    return pattern;
}

} // namespace

fs::path programUnderTest() {
    const char* exe = std::getenv("LUMITRAK_WINDOWS_EXE");
    return exe != nullptr ? fs::path(exe) : fs::path();
}

WineProgram::WineProgram(const fs::path& exe, const std::vector<std::string>& arguments)
    : work_(makeWorkFolder()) {
    const fs::path opener = work_ / "xdg-open";
    std::ofstream(opener) << kOpenerScript;
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path =
        work_.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");

    std::vector<std::string> words = {"wine", exe.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of words, which must stay unchanged until execvp; the
    // null entry ends the list.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot start wine");
    }
    if (pid_ == 0) {
        setenv("PATH", path.c_str(), 1);
        execvp(argv[0], argv.data());
        // _exit leaves the parent's buffered output and exit handlers, copied by the fork, alone.
        // A failed start thus shows up as exit status 127.
        _exit(127);
    }
}

WineProgram::~WineProgram() {
    if (pid_ > 0 && !waitForExit(0ms)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    waitForPrefixIdle();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(work_, ignored);
}

// Polls every 20 ms and looks at least once, even with a wait of zero. A death by signal is kept
// as 128 plus its number, so SIGKILL gives 137. After the reaping, further calls return true at
// once.
bool WineProgram::waitForExit(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Before the opener's first call there is no log, and the result is empty.
std::vector<std::string> WineProgram::opened() const {
    std::vector<std::string> lines;
    std::ifstream log(work_ / "xdg-open.log");
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The closing wait covers the whole prefix, so a program still running there holds this call up
// until it ends. A status of -1 means that the command could not be started or did not exit
// normally.
Ran runInPrefix(const std::string& command) {
    Ran ran;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return ran;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        ran.output += buffer;
    }
    const int status = pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    waitForPrefixIdle();
    return ran;
}

fs::path userFolder(const std::string& variable) {
    std::string windows = runInPrefix("wine cmd /c echo %" + variable + "%").output;
    while (!windows.empty() && (windows.back() == '\n' || windows.back() == '\r')) {
        windows.pop_back();
    }
    // The single quotes keep the shell from treating the path's backslashes as escapes.
    std::string unix = runInPrefix("winepath -u '" + windows + "'").output;
    while (!unix.empty() && unix.back() == '\n') {
        unix.pop_back();
    }
    return unix;
}

void waitForPrefixIdle() {
    // The prefix's own server, which exits once its last process has.
    std::system("wineserver -w");
}

} // namespace lumitrak::wintest
