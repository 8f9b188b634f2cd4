#!/usr/bin/env bash
# The simulated learner of bench/exam_run_up.cpp against this tree's scheduler and another
# revision's (main unless given), each built the same way, and their figures side by side.
#   bash bench/exam_run_up.sh [REVISION]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
revision="${1:-main}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build() { # SOURCE_ROOT OUTPUT
    g++ -std=c++20 -O2 -I "$1" "$root/bench/exam_run_up.cpp" "$1"/signal/*.cpp \
        "$1"/learn/*.cpp -o "$2"
}
mkdir -p "$work/other"
git -C "$root" archive "$revision" signal learn | tar -x -C "$work/other"
build "$root" "$work/this" &
build "$work/other" "$work/older" &
wait
echo "== $revision"
"$work/older"
echo "== this tree ($(git -C "$root" rev-parse --short HEAD)$(git -C "$root" diff --quiet || echo ', changed'))"
"$work/this"
