#!/usr/bin/env bash
# Cross-builds the Windows edition, build/windows/lumitrak.exe, with MinGW-w64 (the windows
# preset): statically linked and cut for size. Installs the Debian packages it needs
# (through sudo when not run as root) and can be run again at any time.
# Extra arguments go to CMake's configure step (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-deps.sh cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    python3 python3-fonttools fonts-lato

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset windows "${launcher[@]}" "$@" >/dev/null
cmake --build --preset windows -j "${LUMITRAK_JOBS:-2}"

exe="$root/build/windows/lumitrak.exe"
echo "$exe: $(stat -c %s "$exe") bytes"

# The zip and the installer beside it.
bash scripts/package-windows.sh
