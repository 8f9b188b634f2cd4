#!/usr/bin/env bash
# Measures the simulator against two yardsticks and prints the figures and their ratios: the
# smallest Qt Widgets program that shows an empty window of the same size (lumitrak-reference,
# the bare window), and a window with the main window's widgets, texts and faces written the
# obvious way, with no care for start-up (lumitrak-naive, the naive peer). Start-up time to
# the first painted frame (Xvfb and offscreen), peak resident memory and instructions to the
# first frame (callgrind) are measured twice: with only the font faces of a fresh install, and
# with many faces installed (Debian's fonts-noto-core, which this script installs when it is
# missing). Then paints and instructions per timer step and per user event, and the signal
# logic's own cost (Google Benchmark).
#
#   bash bench/run.sh            # Release build in build-bench/, 15 start-up runs of each
#   LUMITRAK_BENCH_RUNS=21 LUMITRAK_BENCH_BUILD_DIR=/tmp/b bash bench/run.sh
#
# Every program measured to its first frame runs with the library lumitrak-first-frame
# preloaded (LD_PRELOAD), which ends its event loop right after that frame is painted; the
# programs themselves know nothing of it. The fresh set of faces is that of a fresh Debian 12
# set up by scripts/install-deps.sh (DejaVu, Liberation, Lato), given to all three programs
# through a fontconfig file of their own (FONTCONFIG_FILE) that keeps the system's rules; the
# simulator makes its own font configuration whatever it is given.
#
# Nothing here passes or fails on a figure: the tables show the ratios and the goals they are
# read against. The raw callgrind files and the logs stay in BUILD/bench-results/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LUMITRAK_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${LUMITRAK_BENCH_RUNS:-15}"
steps="${LUMITRAK_BENCH_STEPS:-200}"
rounds="${LUMITRAK_BENCH_ROUNDS:-20}"
results="$build/bench-results"
first_frame="$build/bench/lumitrak-first-frame.so"
measure="$build/bench/lumitrak-measure"
programs=(real naive reference)

# The binary each name in the tables stands for.
binary_of() {
    case "$1" in
        real) echo "$build/app/lumitrak" ;;
        naive) echo "$build/bench/lumitrak-naive" ;;
        reference) echo "$build/bench/lumitrak-reference" ;;
    esac
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1;
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One series of start-up runs on the current display, the three programs interleaved, after
# one unmeasured run of each to fill the file caches. Writes "program ms KiB" lines.
startup_series() {
    local out="$1"
    : >"$out"
    local i program line
    for i in 0 $(seq "$runs"); do
        for program in "${programs[@]}"; do
            line="$(LD_PRELOAD="$first_frame" "$measure" "$(binary_of "$program")" 2>>"$out.log")"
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
for package in valgrind fonts-noto-core; do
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
cmake --build "$build" -j "$(nproc)" --target lumitrak lumitrak-reference lumitrak-naive \
    lumitrak-first-frame lumitrak-measure lumitrak-ui-bench signal_bench

rm -rf "$results"
mkdir -p "$results/fontconfig/cache"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
unset FONTCONFIG_FILE LD_PRELOAD

fresh_fonts="$results/fontconfig/fonts.conf"
cat >"$fresh_fonts" <<EOF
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
FONTCONFIG_FILE="$fresh_fonts" fc-cache -f >/dev/null 2>&1
declare -A faces_installed
faces_installed[fresh]="$(FONTCONFIG_FILE="$fresh_fonts" fc-list | wc -l)"
faces_installed[many]="$(fc-list | wc -l)"
declare -A faces_note=([fresh]="the faces of a fresh install" [many]="many faces installed")

# ---- Start-up time, peak memory and instructions to the first frame, for each set of faces ----

for faces in fresh many; do
    out="$results/$faces"
    mkdir -p "$out"
    (
        if [ "$faces" = fresh ]; then
            export FONTCONFIG_FILE="$fresh_fonts"
        fi
        echo "${faces_note[$faces]} (${faces_installed[$faces]}): $runs start-up runs of each program under Xvfb, then offscreen..." >&2
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
            bash "$0" --startup-series "$out/startup-xvfb.txt"
        QT_QPA_PLATFORM=offscreen startup_series "$out/startup-offscreen.txt"
        echo "Callgrind to the first frame (offscreen), twice each, and once under Xvfb..." >&2
        for n in 1 2; do
            for program in "${programs[@]}"; do
                QT_QPA_PLATFORM=offscreen LD_PRELOAD="$first_frame" valgrind --tool=callgrind \
                    --callgrind-out-file="$out/startup-$program.$n.callgrind" \
                    "$(binary_of "$program")" >"$out/startup-$program.$n.log" 2>&1
            done
        done
        for program in "${programs[@]}"; do
            QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
                env LD_PRELOAD="$first_frame" valgrind --tool=callgrind \
                --callgrind-out-file="$out/startup-$program.xvfb.callgrind" \
                "$(binary_of "$program")" >"$out/startup-$program.xvfb.log" 2>&1
        done
    )
    for program in "${programs[@]}"; do
        callgrind_annotate --inclusive=yes --threshold=100 "$out/startup-$program.1.callgrind" \
            >"$out/startup-$program.inclusive.txt" 2>/dev/null
    done
done

column_median() { # file program column
    awk -v p="$2" -v c="$3" '$1 == p { print $c }' "$1" | median
}
total_ir() {
    awk '/^(summary|totals):/ { print $2; exit }' "$1"
}

# The inclusive cost of the first function whose name starts with the pattern; recursive
# entries (name'2) and callers are ignored.
inclusive() { # faces program pattern
    awk -v pat="$3" '{
        line = $0; sub(/^ *[0-9,]+ *(\([ 0-9.]+%\))? */, "", line)
        fn = line; sub(/^[^:]*:/, "", fn)
        if (index(fn, pat) == 1 && index(fn, "'"'"'") == 0) {
            v = $1; gsub(",", "", v); if (v + 0 > best) best = v + 0
        }
    } END { print best + 0 }' "$results/$1/startup-$2.inclusive.txt"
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

# ---- The tables -----------------------------------------------------------------------------------

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2fx", a / b }'; }
verdict() { # value goal (a ratio or a limit), smaller is better
    awk -v v="$1" -v g="$2" 'BEGIN { print (v + 0 <= g + 0) ? "met" : "MISSED" }'
}
row() { printf '| %s | %s | %s | %s | %s |\n' "$@"; }
row7() { printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$@"; }
# A start-up figure of the three programs, with the simulator's ratios to both yardsticks.
startup_row() { # label real naive reference goal-against-the-bare-window
    local r
    r="$(awk -v a="$2" -v b="$4" 'BEGIN { print a / b }')"
    row7 "$1" "$2" "$3" "$4" "$(ratio "$2" "$4")" "$(ratio "$2" "$3")" \
        "<= $5x the bare window: $(verdict "$r" "$5")"
}

echo
echo "Lumitrak against the bare window and the naive peer ($(nproc) cores, Qt $(pkg-config --modversion Qt6Widgets 2>/dev/null || echo 6))"
for faces in fresh many; do
    out="$results/$faces"
    echo
    echo "With ${faces_note[$faces]}: ${faces_installed[$faces]} faces"
    echo
    row7 "Figure" "Lumitrak" "Naive peer" "Bare window" "Lumitrak / bare" "Lumitrak / naive" "Goal"
    row7 "---" "---:" "---:" "---:" "---:" "---:" "---"
    for platform in xvfb offscreen; do
        file="$out/startup-$platform.txt"
        startup_row "Start-up to first frame, $platform, median of $runs (ms)" \
            "$(column_median "$file" real 2)" "$(column_median "$file" naive 2)" \
            "$(column_median "$file" reference 2)" 1.15
    done
    for platform in xvfb offscreen; do
        file="$out/startup-$platform.txt"
        startup_row "Peak RSS, $platform, median (KiB)" "$(column_median "$file" real 3)" \
            "$(column_median "$file" naive 3)" "$(column_median "$file" reference 3)" 1.15
    done
    for n in 1 2; do
        startup_row "Instructions to first frame, offscreen, run $n (Ir)" \
            "$(total_ir "$out/startup-real.$n.callgrind")" \
            "$(total_ir "$out/startup-naive.$n.callgrind")" \
            "$(total_ir "$out/startup-reference.$n.callgrind")" 1.35
    done
    # Under Xvfb each program also starts its connection to the X server, as on a desktop.
    startup_row "Instructions to first frame, Xvfb (Ir)" \
        "$(total_ir "$out/startup-real.xvfb.callgrind")" \
        "$(total_ir "$out/startup-naive.xvfb.callgrind")" \
        "$(total_ir "$out/startup-reference.xvfb.callgrind")" 1.15
    for program in "${programs[@]}"; do
        a="$(total_ir "$out/startup-$program.1.callgrind")"
        b="$(total_ir "$out/startup-$program.2.callgrind")"
        spread="$(awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.3f", 100 * d / a }')"
        row7 "Callgrind repeatability, $program (difference of the two runs, %)" "$spread" "" "" \
            "" "" "<= 0.3 %: $(verdict "$spread" 0.3)"
    done
done

echo
echo "Lumitrak with many faces installed against the fresh set (the fresh figure = 1)"
echo
row "Figure" "Fresh" "Many" "Ratio" "Goal"
row "---" "---:" "---:" "---:" "---"
a="$(total_ir "$results/fresh/startup-real.1.callgrind")"
b="$(total_ir "$results/many/startup-real.1.callgrind")"
row "Instructions to first frame, offscreen, run 1 (Ir)" "$a" "$b" "$(ratio "$b" "$a")" \
    "within 3 %: $(awk -v a="$a" -v b="$b" 'BEGIN { d = (b - a) / a; if (d < 0) d = -d; print (d <= 0.03) ? "met" : "MISSED" }')"
for platform in xvfb offscreen; do
    a="$(column_median "$results/fresh/startup-$platform.txt" real 3)"
    b="$(column_median "$results/many/startup-$platform.txt" real 3)"
    row "Peak RSS, $platform, median (KiB)" "$a" "$b" "$(ratio "$b" "$a")" ""
done

echo
echo "Per timer step and per user event (the main window, offscreen)"
echo
row "Figure" "Lumitrak" "Reference" "Ratio" "Goal"
row "---" "---:" "---:" "---:" "---"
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
for faces in fresh many; do
    echo
    echo "Where the start-up instructions go with ${faces_note[$faces]} (callgrind_annotate --inclusive=yes, run 1; the rows nest):"
    echo
    row "Inclusive cost" "Lumitrak" "Naive peer" "Bare window" ""
    row "---" "---:" "---:" "---:" ""
    row "whole program" "$(total_ir "$results/$faces/startup-real.1.callgrind")" \
        "$(total_ir "$results/$faces/startup-naive.1.callgrind")" \
        "$(total_ir "$results/$faces/startup-reference.1.callgrind")" ""
    while IFS='|' read -r label pattern; do
        row "$label" "$(inclusive "$faces" real "$pattern")" "$(inclusive "$faces" naive "$pattern")" \
            "$(inclusive "$faces" reference "$pattern")" ""
    done <<'EOF'
program loading and relocation (_dl_start)|_dl_start
the program's own font configuration (setUpFonts)|lumitrak::ui::setUpFonts(
  of which reading the faces (FcConfigAppFontAddFile)|FcConfigAppFontAddFile
QApplication constructor|QApplication::QApplication(
fontconfig's system configuration (FcInitLoadConfigAndFonts)|FcInitLoadConfigAndFonts
Qt font database, including any fontconfig set-up|QFontconfigDatabase::populateFontDatabase(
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
done
echo
echo "Raw results: $results" >&2
