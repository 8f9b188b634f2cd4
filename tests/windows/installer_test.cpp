// The installer run silently under Wine: the program and its Start-menu entry in place and
// registered for uninstalling, the program starting from where it was put, and the
// uninstaller, run silently too, taking all of it away again.
#include "main_window.h"
#include "wine_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lumitrak::wintest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kUninstallKey =
    "'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumitrak'";

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Installer, InstallsForTheUserRunsFromThereAndUninstalls) {
    const char* setup = std::getenv("LUMITRAK_WINDOWS_SETUP");
    ASSERT_NE(setup, nullptr);
    const fs::path folder = userFolder("LOCALAPPDATA") / "Programs" / "Lumitrak";
    const fs::path entry = userFolder("APPDATA") / "Microsoft" / "Windows" / "Start Menu" /
                           "Programs" / "Lumitrak.lnk";
    ASSERT_FALSE(fs::exists(folder)) << "installed before the test";

    EXPECT_EQ(runInPrefix(std::string("wine '") + setup + "' /S").status, 0);
    const fs::path installed = folder / "lumitrak.exe";
    ASSERT_TRUE(fs::is_regular_file(installed)) << installed;
    EXPECT_EQ(contents(installed), contents(programUnderTest())) << "not the exe built";
    EXPECT_TRUE(fs::is_regular_file(folder / "LICENSE.txt"));
    EXPECT_TRUE(fs::is_regular_file(folder / "LICENSE-Lato.txt"));
    EXPECT_TRUE(fs::is_regular_file(entry)) << entry;
    const Ran key = runInPrefix(std::string("wine reg query ") + kUninstallKey);
    EXPECT_EQ(key.status, 0) << "no uninstaller registered";
    EXPECT_NE(key.output.find("uninstall.exe"), std::string::npos) << key.output;
    EXPECT_NE(key.output.find("DisplayName"), std::string::npos) << key.output;

    {
        XScreen screen;
        WineProgram program(installed);
        MainWindow window(screen);
        EXPECT_TRUE(window.differences(kSteadyWatch).empty()) << "not as it starts";
        screen.askToClose(window.id());
        EXPECT_TRUE(program.waitForExit(10s));
    }

    // The uninstaller goes on from a copy of itself in a temporary folder, so that it can
    // delete itself: its end is the prefix's last process ending.
    EXPECT_EQ(runInPrefix("wine '" + (folder / "uninstall.exe").string() + "' /S").status, 0);
    EXPECT_FALSE(fs::exists(folder)) << "left behind";
    EXPECT_FALSE(fs::exists(entry)) << "Start-menu entry left behind";
    EXPECT_NE(runInPrefix(std::string("wine reg query ") + kUninstallKey).status, 0)
        << "still registered";
}

} // namespace
} // namespace lumitrak::wintest
