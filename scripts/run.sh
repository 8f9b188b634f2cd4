#!/usr/bin/env bash
# Builds the simulator with the release preset (in build/release/) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lumitrak -j "$(nproc)"
exec "$root/build/release/app/lumitrak"
