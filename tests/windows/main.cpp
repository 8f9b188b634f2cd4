// The Windows edition's tests under Wine: skipped (77) when the edition has not been built.
#include "wine_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path exe = lumitrak::wintest::programUnderTest();
    if (exe.empty() || !std::filesystem::is_regular_file(exe)) {
        std::printf("skipped: no lumitrak.exe at \"%s\" (bash scripts/build-windows.sh)\n",
                    exe.c_str());
        return 77;
    }
    // The installer's test, when it is asked for, needs the installer too.
    if (const char* setup = std::getenv("LUMITRAK_WINDOWS_SETUP");
        setup != nullptr && !std::filesystem::is_regular_file(setup)) {
        std::printf("skipped: no installer at \"%s\" (bash scripts/package-windows.sh)\n", setup);
        return 77;
    }
    return RUN_ALL_TESTS();
}
