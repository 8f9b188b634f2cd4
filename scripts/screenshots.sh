#!/usr/bin/env bash
# Renders the main window in a few typical states into docs/screenshots/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target lumitrak-screenshot -j "$(nproc)"
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=offscreen "$root/build/tools/lumitrak-screenshot" "$root/docs/screenshots"
