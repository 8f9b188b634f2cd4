#!/usr/bin/env bash
# The Windows edition's weight and start: the size of lumitrak.exe, and the time and memory
# from the start to the first painted frame under Wine, against a bare window built with the
# same flags (bench/windows/). Both run in turn, ROUNDS times each (10 unless set), after one
# warm-up each, on an X server of their own, in a Wine prefix of their own whose server is
# kept running across the runs so that neither pays its start. Prints the medians: wall
# time, the largest resident set of the process (max RSS, GNU time) and the peak working
# set that each program reads of itself, and the edition's ratios to the bare window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="$root/build/windows-bench"
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ -z "${LUMITRAK_BENCH_X:-}" ]; then
    scripts/install-deps.sh cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
        python3 python3-fonttools fonts-lato wine wine64 xvfb dbus time
    bash scripts/build-windows.sh >/dev/null
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake --preset windows -B "$build" -DLUMITRAK_BENCH=ON "${launcher[@]}" "$@" >/dev/null
    cmake --build "$build" -j "${LUMITRAK_JOBS:-2}" \
        --target lumitrak-bare-window lumitrak-first-frame >/dev/null
    if [ ! -d "$WINEPREFIX" ]; then
        echo "-- Wine prefix"
        (unset DISPLAY; wineboot -i >/dev/null 2>&1; wineserver -w)
    fi
    exec env LUMITRAK_BENCH_X=1 bash tests/common/with_x_server.sh bash "$0"
fi

rounds="${ROUNDS:-10}"
edition="$build/bench/lumitrak-first-frame.exe"
bare="$build/bench/lumitrak-bare-window.exe"
work="$(mktemp -d)"
wineserver -p
trap 'wineserver -k; rm -rf "$work"' EXIT

# One run: wall milliseconds, max RSS and peak working set in KiB, on one line.
run() {
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" wine "$1" >"$work/out" 2>/dev/null
    end=$(date +%s%N)
    echo "$(((end - start) / 1000000)) $(cat "$work/rss") \
$(awk '/peak working set/ {print $4}' "$work/out")"
}

run "$edition" >/dev/null
run "$bare" >/dev/null
for _ in $(seq "$rounds"); do
    run "$edition" >>"$work/edition"
    run "$bare" >>"$work/bare"
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column() { awk -v c="$2" '{print $c}' "$1" | median; }
pairs() { paste -d ' ' "$work/edition" "$work/bare" | awk -v a="$1" -v b="$(($1 + 3))" '{printf "%.3f\n", $a / $b}' | median; }

echo "Windows edition against a bare window, $rounds runs each under Wine, medians:"
printf '%-26s %14s %14s %8s\n' "" "lumitrak.exe" "bare window" "ratio"
printf '%-26s %14s %14s %8.2f\n' "exe size (bytes)" "$(stat -c %s build/windows/lumitrak.exe)" \
    "$(stat -c %s "$bare")" \
    "$(echo "$(stat -c %s build/windows/lumitrak.exe) $(stat -c %s "$bare")" | awk '{print $1 / $2}')"
names=("start to first frame (ms)" "max RSS (KiB)" "peak working set (KiB)")
for i in 1 2 3; do
    printf '%-26s %14s %14s %8s\n' "${names[$((i - 1))]}" "$(column "$work/edition" "$i")" \
        "$(column "$work/bare" "$i")" "$(pairs "$i")"
done
echo "(ratio: the median of the runs' ratios, each edition run against the bare run after it)"
