#!/usr/bin/env bash
# Cross-builds the signal logic, the learning core, the layout tables and their tests for 64-bit Windows with
# MinGW-w64 (the mingw preset, in build/mingw/) and runs the tests under Wine, without a display. Installs the
# Debian packages it needs (through sudo when not run as root) and can be run again at any
# time.
# Extra arguments go to CMake's configure step (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="$root/build/mingw"
jobs="$(nproc)"

# googletest is Debian's source of GoogleTest, built here with the cross compiler since no
# MinGW build of it is packaged.
scripts/install-deps.sh cmake make g++-mingw-w64-x86-64-posix wine64 googletest nlohmann-json3-dev

echo "-- GoogleTest for MinGW-w64"
# Installed into build/mingw/googletest, which the mingw preset adds to the cross root path
# (CMAKE_FIND_ROOT_PATH), so that find_package(GTest) finds it there and nothing of the build
# machine's own GoogleTest.
gtest_prefix="$build/googletest"
cmake -S /usr/src/googletest -B "$build/googletest-build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null
cmake --build "$build/googletest-build" -j "$jobs" >/dev/null
cmake --install "$build/googletest-build" >/dev/null

echo "-- nlohmann/json for MinGW-w64"
# Header-only: Debian's headers and CMake package files copied into build/mingw/nlohmann-json,
# the preset's other cross root path, whose package files find the headers beside them.
json_prefix="$build/nlohmann-json"
rm -rf "$json_prefix"
mkdir -p "$json_prefix/include" "$json_prefix/share/cmake"
cp -r /usr/include/nlohmann "$json_prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$json_prefix/share/cmake/"

echo "-- signal_tests.exe, learn_tests.exe"
cmake --preset mingw "$@" >/dev/null
cmake --build --preset mingw -j "$jobs"

echo "-- signal_tests.exe, learn_tests.exe under Wine"
# The test preset runs it in a Wine prefix of its own under build/mingw/, made anew here on
# every run, with no Mono or Gecko, which a console test does not need and which Wine would
# otherwise offer to install.
export WINEPREFIX="$build/wine-prefix"
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
status=0
ctest --preset mingw || status=$?
/usr/lib/wine/wineserver -w
exit "$status"
