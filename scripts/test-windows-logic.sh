#!/usr/bin/env bash
# Cross-builds the signal logic and its tests for 64-bit Windows with MinGW-w64 and runs the
# tests under Wine, without a display. Installs the Debian packages it needs (through sudo
# when not run as root) and can be run again at any time.
# Extra arguments go to CMake's configure step (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMITRAK_MINGW_BUILD_DIR:-$root/build-mingw}"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

# googletest is Debian's source of GoogleTest, built here with the cross compiler since no
# MinGW build of it is packaged.
"$root/scripts/install-deps.sh" cmake make g++-mingw-w64-x86-64-posix wine64 googletest

echo "-- GoogleTest for MinGW-w64"
gtest_prefix="$build/googletest"
cmake -S /usr/src/googletest -B "$build/googletest-build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=OFF >/dev/null
cmake --build "$build/googletest-build" -j "$jobs" >/dev/null
cmake --install "$build/googletest-build" >/dev/null

echo "-- signal_tests.exe"
# The GoogleTest prefix joins the cross root path, so find_package(GTest) finds it there
# and nothing of the build machine's own GoogleTest.
cmake -S "$root" -B "$build/lumitrak" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
    -DLUMITRAK_GUI=OFF -DLUMITRAK_BENCH=OFF -DLUMITRAK_TESTS=ON "$@" >/dev/null
cmake --build "$build/lumitrak" --target signal_tests -j "$jobs"
exe="$build/lumitrak/tests/signal/signal_tests.exe"

echo "-- signal_tests.exe under Wine"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# A Wine prefix of its own, made anew on every run; no Mono or Gecko, which a console test
# does not need and which Wine would otherwise offer to install.
export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
status=0
"$wine" "$exe" || status=$?
"$wineserver" -w
exit "$status"
