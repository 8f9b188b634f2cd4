#!/usr/bin/env bash
# Builds everything with the dev preset (in build/dev/) and runs the whole test suite,
# without a display, the web page's tests in a headless browser among them.
# Extra arguments go to CMake's configure step (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
scripts/install-deps.sh --web
cmake --preset dev "$@" >/dev/null
cmake --build --preset dev -j "$(nproc)"
# Twice as many tests as cores: much of a test's time is spent waiting on a browser, an X
# server or a lamp's flash, and the suite holds at that load.
ctest --preset dev -j "$(( 2 * $(nproc) ))"
