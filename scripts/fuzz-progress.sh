#!/usr/bin/env bash
# Fuzzes the progress file's reader: libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, built with Debian's clang in build/fuzz/ (the signal logic, the
# learning core and the fuzz target only), from a seed corpus of real exports written at run
# time. Runs for FUZZ_SECONDS seconds (60 by default) and fails on a crash, a sanitizer's
# report, a hang or a runaway allocation; what set it off is kept in build/fuzz/crashes/.
# Extra arguments go to CMake's configure step (for example -DLUMITRAK_WERROR=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="$root/build/fuzz"
jobs="$(nproc)"
seconds="${FUZZ_SECONDS:-60}"

scripts/install-deps.sh cmake make clang libclang-rt-14-dev nlohmann-json3-dev

echo "-- progress_fuzz (clang, libFuzzer, ASan, UBSan)"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMITRAK_FUZZ=ON -DLUMITRAK_GUI=OFF -DLUMITRAK_TESTS=OFF -DLUMITRAK_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j "$jobs" --target progress_fuzz progress_seeds

echo "-- seed corpus: real exports"
seeds="$build/seeds"
corpus="$build/corpus"
crashes="$build/crashes"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$crashes"
"$build/fuzz/progress_seeds" "$seeds"
ls -l "$seeds"

echo "-- fuzzing for $seconds s"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# New inputs go to the first folder; the seeds are read, never changed.
"$build/fuzz/progress_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$seeds"
