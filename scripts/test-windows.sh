#!/usr/bin/env bash
# Builds the Windows edition and its packages (scripts/build-windows.sh) and runs its tests
# under Wine (CTest label windows, tests/windows/): real input on an X server of each test's
# own, the screen read back, and the installer installed and uninstalled, in one Wine prefix
# made for the run. Installs the Debian packages it needs (through sudo when not run as root)
# and can be run again at any time.
# Extra arguments go to CMake's configure steps (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh cmake make g++ pkg-config libgtest-dev libx11-dev libxtst-dev \
    wine wine64 xvfb xauth dbus nsis zip
bash scripts/build-windows.sh "$@"

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset dev "${launcher[@]}" "$@" >/dev/null
cmake --build --preset dev -j "${LUMITRAK_JOBS:-2}" --target windows_gui_tests
ctest --preset dev -L windows
