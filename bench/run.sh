#!/usr/bin/env bash
# Measures the simulator against the smallest Qt Widgets program that shows an empty window of
# the same size (lumitrak-reference), and prints one table with both sets of figures and their
# ratios: start-up time to the first painted frame (Xvfb and offscreen), peak resident memory,
# instructions to the first frame (callgrind), paints and instructions per timer step and per
# user event, and the signal logic's own cost (Google Benchmark).
#
#   bash bench/run.sh            # Release build in build-bench/, 15 start-up runs of each
#   LUMITRAK_BENCH_RUNS=21 LUMITRAK_BENCH_BUILD_DIR=/tmp/b bash bench/run.sh
#   LUMITRAK_BENCH_FONTS=fresh bash bench/run.sh
#
# The start-up cost of text grows with the number of font faces installed, which fontconfig
# lists and Qt registers in full. LUMITRAK_BENCH_FONTS=fresh runs both programs with only the
# faces of a fresh Debian 12 set up by scripts/install-deps.sh (DejaVu, Liberation, Lato),
# through a fontconfig file of their own that keeps the system's rules.
#
# Nothing here passes or fails on a figure: the table shows the ratios and the goals they are
# read against. The raw callgrind files and the logs stay in BUILD/bench-results/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMITRAK_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${LUMITRAK_BENCH_RUNS:-15}"
steps="${LUMITRAK_BENCH_STEPS:-200}"
rounds="${LUMITRAK_BENCH_ROUNDS:-20}"
results="$build/bench-results"
real="$build/app/lumitrak"
reference="$build/bench/lumitrak-reference"
measure="$build/bench/lumitrak-measure"

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1;
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One series of start-up runs on the current display, real and reference interleaved, after
# one unmeasured run of each to fill the file caches. Writes "program ms KiB" lines.
startup_series() {
    local out="$1"
    : >"$out"
    local i program
    for i in 0 $(seq "$runs"); do
        for program in real reference; do
            local binary="$real"
            [ "$program" = reference ] && binary="$reference"
            local line
            line="$(LUMITRAK_QUIT_AFTER_FIRST_FRAME=1 "$measure" "$binary" 2>>"$out.log")"
            [ "$i" -gt 0 ] && echo "$program $line" >>"$out"
        done
    done
}

if [ "${1:-}" = --startup-series ]; then
    startup_series "$2"
    exit 0
fi

# ---- Set-up ---------------------------------------------------------------------------------

"$root/scripts/install-deps.sh"
needed=()
for package in valgrind; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        needed+=("$package")
    fi
done
if [ "${#needed[@]}" -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${needed[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${needed[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLUMITRAK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target lumitrak lumitrak-reference lumitrak-measure \
    lumitrak-ui-bench signal_bench

rm -rf "$results"
mkdir -p "$results"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
unset LUMITRAK_QUIT_AFTER_FIRST_FRAME

fonts_note="all installed font faces"
if [ "${LUMITRAK_BENCH_FONTS:-}" = fresh ]; then
    mkdir -p "$results/fontconfig/cache"
    cat >"$results/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <dir>/usr/share/fonts/truetype/lato</dir>
  <cachedir>$results/fontconfig/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
EOF
    export FONTCONFIG_FILE="$results/fontconfig/fonts.conf"
    fc-cache -f >/dev/null 2>&1
    fonts_note="only the faces of a fresh install"
fi

# ---- Start-up time and peak memory ------------------------------------------------------------

echo "Start-up runs: $runs of each program under Xvfb, then offscreen..." >&2
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$0" --startup-series "$results/startup-xvfb.txt"
QT_QPA_PLATFORM=offscreen startup_series "$results/startup-offscreen.txt"

column_median() { # file program column
    awk -v p="$2" -v c="$3" '$1 == p { print $c }' "$1" | median
}

# ---- Instructions to the first frame ----------------------------------------------------------

echo "Callgrind to the first frame (offscreen), twice each..." >&2
for n in 1 2; do
    for program in real reference; do
        binary="$real"
        [ "$program" = reference ] && binary="$reference"
        QT_QPA_PLATFORM=offscreen LUMITRAK_QUIT_AFTER_FIRST_FRAME=1 valgrind --tool=callgrind \
            --callgrind-out-file="$results/startup-$program.$n.callgrind" "$binary" \
            >"$results/startup-$program.$n.log" 2>&1
    done
done
total_ir() {
    awk '/^(summary|totals):/ { print $2; exit }' "$1"
}
for program in real reference; do
    callgrind_annotate --inclusive=yes --threshold=100 "$results/startup-$program.1.callgrind" \
        >"$results/startup-$program.inclusive.txt" 2>/dev/null
done

# The inclusive cost of the first function whose name starts with the pattern; recursive
# entries (name'2) and callers are ignored.
inclusive() { # program pattern
    awk -v pat="$2" '{
        line = $0; sub(/^ *[0-9,]+ *(\([ 0-9.]+%\))? */, "", line)
        fn = line; sub(/^[^:]*:/, "", fn)
        if (index(fn, pat) == 1 && index(fn, "'"'"'") == 0) {
            v = $1; gsub(",", "", v); if (v + 0 > best) best = v + 0
        }
    } END { print best + 0 }' "$results/startup-$1.inclusive.txt"
}

# ---- Per timer step and per user event ----------------------------------------------------------

echo "Paints and instructions per timer step and per user event..." >&2
QT_QPA_PLATFORM=offscreen "$build/bench/lumitrak-ui-bench" ticks "$steps" \
    >"$results/ticks.txt" 2>"$results/ticks.log"
QT_QPA_PLATFORM=offscreen "$build/bench/lumitrak-ui-bench" events "$rounds" \
    >"$results/events.txt" 2>"$results/events.log"
for mode in ticks events; do
    count="$steps"
    [ "$mode" = events ] && count="$rounds"
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$results/$mode.callgrind" "$build/bench/lumitrak-ui-bench" \
        "$mode" "$count" --instructions >"$results/$mode-callgrind.log" 2>&1
done
# "label<TAB>instructions" for each part the bench bracketed.
parts() { # mode
    for file in "$results/$1.callgrind".*; do
        awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: [a-z]+: /, "");
                                                    label = $0 }
             /^(summary|totals):/ { if (label != "") print label "\t" $2; exit }' "$file"
    done
}

# ---- The signal logic ---------------------------------------------------------------------------

echo "Signal logic (Google Benchmark)..." >&2
"$build/bench/signal_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv >"$results/signal_bench.csv" 2>"$results/signal_bench.log"

# ---- The table ------------------------------------------------------------------------------------

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2fx", a / b }'; }
verdict() { # value goal (a ratio or a limit), smaller is better
    awk -v v="$1" -v g="$2" 'BEGIN { print (v + 0 <= g + 0) ? "met" : "MISSED" }'
}
row() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }

echo
echo "Lumitrak against the empty reference window ($(nproc) cores, Qt $(pkg-config --modversion Qt6Widgets 2>/dev/null || echo 6), $fonts_note: $(fc-list | wc -l) faces)"
echo
row "Figure" "Lumitrak" "Reference" "Ratio" "Goal"
row "---" "---:" "---:" "---:" "---"
for platform in xvfb offscreen; do
    file="$results/startup-$platform.txt"
    a="$(column_median "$file" real 2)"
    b="$(column_median "$file" reference 2)"
    r="$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
    row "Start-up to first frame, $platform, median of $runs (ms)" "$a" "$b" "$(ratio "$a" "$b")" \
        "<= 1.15x: $(verdict "$r" 1.15)"
done
for platform in xvfb offscreen; do
    file="$results/startup-$platform.txt"
    a="$(column_median "$file" real 3)"
    b="$(column_median "$file" reference 3)"
    r="$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
    row "Peak RSS, $platform, median (KiB)" "$a" "$b" "$(ratio "$a" "$b")" \
        "<= 1.15x: $(verdict "$r" 1.15)"
done
for n in 1 2; do
    a="$(total_ir "$results/startup-real.$n.callgrind")"
    b="$(total_ir "$results/startup-reference.$n.callgrind")"
    r="$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')"
    row "Instructions to first frame, offscreen, run $n (Ir)" "$a" "$b" "$(ratio "$a" "$b")" \
        "<= 1.35x: $(verdict "$r" 1.35)"
done
for program in real reference; do
    a="$(total_ir "$results/startup-$program.1.callgrind")"
    b="$(total_ir "$results/startup-$program.2.callgrind")"
    spread="$(awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.3f", 100 * d / a }')"
    row "Callgrind repeatability, $program (difference of the two runs, %)" "$spread" "" "" \
        "<= 0.3 %: $(verdict "$spread" 0.3)"
done

naive=200000
while IFS=$'\t' read -r label instructions; do
    perstep=$((instructions / steps))
    IFS=$'\t' read -r paints most frames mostframes area widgets < <(awk -v l="$label" -F'\t' \
        '$1 == l { print $3 "\t" $4 "\t" $5 "\t" $6 "\t" $7 "\t" $8 }' "$results/ticks.txt")
    ok=met
    if [ "$perstep" -ge "$naive" ] || [ "$most" -gt 4 ] || [ "$mostframes" -gt 1 ] ||
        [[ "$widgets" == *"window or group box"* ]] ||
        { [[ "$label" == steady* ]] && [ "$most" -ne 0 ]; }; then
        ok=MISSED
    fi
    row "Per 270 ms step, $label: $paints paints/step (max $most), $frames frames/step (max $mostframes/tick), $area px/step (Ir/step)" \
        "$perstep" "$naive (naive window)" "$(ratio "$perstep" "$naive")" \
        "below the naive window, <= 4 paints, <= 1 frame/tick, only lamps$([[ "$label" == steady* ]] && echo ", none here"): $ok"
done < <(parts ticks)
while IFS=$'\t' read -r label instructions; do
    perevent=$((instructions / (2 * rounds)))
    stats="$(awk -v l="$label" -F'\t' '$1 == l { print $3 " paints, " $5 " frames, " $4 " px" }' \
        "$results/events.txt")"
    row "Per user event, $label, to the end of its repaint: $stats (Ir/event)" "$perevent" "" "" ""
done < <(parts events)
awk -F, '/_median"?,/ && /BM_/ {
        name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); sub(/^BM_/, "", name)
        goal = (name ~ /^explore/) ? "" : "well under 1 us"
        printf "| Signal logic, %s, median of 5 (%s) | %.1f | | | %s |\n", name, $5, $3, goal
    }' "$results/signal_bench.csv"

echo
echo "The aspects measured per step, found by exploring the logic (most lamp changes in 8 steps):"
echo
awk -F'\t' 'NR > 1 { printf "- %s: %s; painted: %s\n", $1, $9, $8 }' "$results/ticks.txt"
echo
echo "Where the start-up instructions go (callgrind_annotate --inclusive=yes, run 1; the rows nest):"
echo
row "Inclusive cost" "Lumitrak" "Reference" "" ""
row "---" "---:" "---:" "" ""
row "whole program" "$(total_ir "$results/startup-real.1.callgrind")" \
    "$(total_ir "$results/startup-reference.1.callgrind")" "" ""
while IFS='|' read -r label pattern; do
    row "$label" "$(inclusive real "$pattern")" "$(inclusive reference "$pattern")" "" ""
done <<'EOF'
program loading and relocation (_dl_start)|_dl_start
QApplication constructor|QApplication::QApplication(
fontconfig set-up (FcInitLoadConfigAndFonts)|FcInitLoadConfigAndFonts
Qt font database, including the fontconfig set-up|QFontconfigDatabase::populateFontDatabase(
font engines (QFontconfigDatabase::fontEngine)|QFontconfigDatabase::fontEngine(
  of which FcFontMatch|FcFontMatch
text shaping (QTextEngine::shapeText)|QTextEngine::shapeText(
glyph loading (QFontEngineFT::loadGlyph)|QFontEngineFT::loadGlyph(
main window (TForm1 constructor)|lumitrak::ui::TForm1::TForm1(
  speed lists (SpeedList constructor)|lumitrak::ui::SpeedList::SpeedList(
  selector style (SelectorStyle constructor)|lumitrak::ui::SelectorStyle::SelectorStyle(
About window (TForm2 constructor)|lumitrak::ui::TForm2::TForm2(
pictures: main plate (XPM)|lumitrak::ui::mainPlatePicture(
pictures: distant board (XPM)|lumitrak::ui::distantBoardPicture(
pictures: distant plates (XPM)|lumitrak::ui::distantPlatesPicture(
pictures: program picture (XPM)|lumitrak::ui::aboutPicture(
event loop to the end (QApplication::exec)|QApplication::exec(
  first frame (QWidgetRepaintManager::sync)|QWidgetRepaintManager::sync(
    style drawing (QFusionStyle::drawControl)|QFusionStyle::drawControl(
QApplication destructor|QApplication::~QApplication(
EOF
echo
echo "Raw results: $results" >&2
