#!/usr/bin/env bash
# Proves that the web page's news test notices a page that says other than what the logic
# says: plants one fault at a time in a copy of the sources (the files git tracks), builds
# the page there and expects the news test to fail. The working tree is never touched.
# Usage: planted_faults.sh SOURCE_DIR [CMAKE_ARGUMENTS...]  (given to the copy's configure)
# Run on demand: cmake --build --preset dev --target web-planted-faults
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../common/plant_fault.sh"
copy="$work/src"
copy_sources "$source_dir" "$copy"
build="$work/build"
cmake -S "$copy" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMITRAK_BENCH=OFF "$@" >/dev/null
cmake --build "$build" --target lumitrak-site web_reference -j "$(nproc)" >/dev/null

# Each fault: a name, a file, the exact text it replaces and what it puts there instead.
faults=(
    "the page says the main signal again at every timer tick"
    "web/page/page.js" "announce(this.announcer, session.handle(event).news);"
    "announce(this.announcer, session.handle(event).news); this.announcer.textContent = JSON.parse(session.view()).descriptions.GroupBox1;"

    "the page leaves the logic's news unsaid"
    "web/page/panel_view.js" "if (news.length > 0) {"
    "if (false) {"
)

news_test() {
    PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 -m pytest -p no:cacheprovider -q \
        --rootdir "$copy/tests/web" \
        "$copy/tests/web/news_test.py" --site "$build/web/site" --output "$work/output" \
        --reference "$build/tests/web/web_reference" 2>&1
}
# A fault is caught only by a test that passes without it.
if ! output=$(news_test); then
    echo "$output"
    echo "the news test fails on the sources as they are: no fault planted"
    exit 2
fi

missed=0
for ((i = 0; i < ${#faults[@]}; i += 4)); do
    name="${faults[i]}" file="$copy/${faults[i + 1]}" from="${faults[i + 2]}" to="${faults[i + 3]}"
    cp "$file" "$work/original"
    plant "$file" "$from" "$to"
    cmake --build "$build" --target lumitrak-site >/dev/null
    if output=$(news_test); then
        echo "MISSED: $name"
        missed=1
    else
        echo "caught: $name"
        echo "$output" | grep '^FAILED' | sed 's/^/    /'
    fi
    cp "$work/original" "$file"
done
exit "$missed"
