#!/usr/bin/env bash
# Figures of the web edition in headless Chromium (bench/web/web_bench.py): the weight of
# the page's first load, on the disk and over the network, and, apart, of the learning mode's
# module that opening practice fetches, of all the site's files and of the page as one file;
# time to first paint and to interactive against a one-line page, as a first visit; DOM
# mutations and script time per tick. Builds the site with scripts/build-web.sh into BUILD/web-bench/site first.
#
#   bash bench/web.sh                     # dev build in build/dev/, 15 loads of each page
#   LUMITRAK_BENCH_RUNS=21 LUMITRAK_BENCH_SECONDS=20 bash bench/web.sh
#   LUMITRAK_BENCH_AGAINST=/tmp/old-site bash bench/web.sh   # paint times against another build
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMITRAK_BENCH_BUILD_DIR:-$root/build/dev}"
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target web_reference lumitrak-web-export -j "$(nproc)" >/dev/null
site="$build/web-bench/site"
mkdir -p "$(dirname "$site")"
LUMITRAK_WEB_EXPORT="$build/tools/lumitrak-web-export" bash "$root/scripts/build-web.sh" "$site" >&2
PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 "$root/bench/web/web_bench.py" "$site" \
    "$build/tests/web/web_reference" "${LUMITRAK_BENCH_RUNS:-15}" "${LUMITRAK_BENCH_SECONDS:-10}" \
    "${LUMITRAK_BENCH_AGAINST:-}" "$(dirname "$site")/lumitrak.html"
