#!/usr/bin/env bash
# Builds the simulator and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target lumitrak -j "$(nproc)"
exec "$root/build/app/lumitrak"
