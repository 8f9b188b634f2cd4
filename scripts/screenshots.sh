#!/usr/bin/env bash
# Renders the main window in a few typical states into docs/screenshots/, from the release
# build (build/release/, the one scripts/run.sh starts).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lumitrak-screenshot -j "$(nproc)"
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=offscreen "$root/build/release/tools/lumitrak-screenshot" "$root/docs/screenshots"
