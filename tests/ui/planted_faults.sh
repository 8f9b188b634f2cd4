#!/usr/bin/env bash
# Proves that the random sessions notice a broken window: plants one fault at a time in a
# copy of the sources (the files git tracks), builds the session test there and expects it
# to fail. The working tree is never touched. Usage: planted_faults.sh SOURCE_DIR
# Run on demand: cmake --build --preset dev --target planted-faults
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../common/plant_fault.sh"
copy="$work/src"
copy_sources "$source_dir" "$copy"
build="$work/build"
cmake -S "$copy" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMITRAK_BENCH=OFF >/dev/null
cmake --build "$build" --target random_sessions_tests -j "$(nproc)" >/dev/null

# Each fault: a name, a file, the exact text it replaces and what it puts there instead.
faults=(
    "the window ignores every event"
    "app/program.cpp" "const Outcome outcome = session.handle(event);"
    "const Outcome outcome{};"

    "every event is applied twice"
    "app/program.cpp" "const Outcome outcome = session.handle(event);"
    "const Outcome outcome = session.handle(event); session.handle(event);"

    "a refused event leaves its control changed"
    "app/program.cpp" "form1.showPanel(session, !outcome.taken, outcome.news);"
    "form1.showPanel(session, false, outcome.news);"

    "the home-page link takes clicks while the main window is locked"
    "signal/user_actions.cpp" "return panel.enabled != inAboutWindow;"
    "return link == LinkId::HomePage || panel.enabled != inAboutWindow;"
)

missed=0
for ((i = 0; i < ${#faults[@]}; i += 4)); do
    name="${faults[i]}" file="$copy/${faults[i + 1]}" from="${faults[i + 2]}" to="${faults[i + 3]}"
    cp "$file" "$work/original"
    plant "$file" "$from" "$to"
    cmake --build "$build" --target random_sessions_tests -j "$(nproc)" >/dev/null
    if output=$(QT_QPA_PLATFORM=offscreen "$build/tests/ui/random_sessions_tests" 2>&1); then
        echo "MISSED: $name"
        missed=1
    else
        echo "caught: $name"
        echo "$output" | sed -n '/^seed /,/^\[/p' | sed '$d' | sed 's/^/    /'
    fi
    cp "$work/original" "$file"
done
exit "$missed"
