#!/usr/bin/env bash
# On a real X server without a window manager the main window is placed by the program
# itself: centred, at its exact client size, with its exact caption and a fixed size.
# Run on an X server of its own (tests/common/with_x_server.sh).
set -u
program="$1"
work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # for reading the caption back
# An unusual locale must not spoil the program's Czech texts.
LC_ALL=C LANG=C QT_QPA_PLATFORM=xcb "$program" >"$work/out" 2>&1 &
pid=$!

caption="Simulátor rychlostní návěstní soustavy"
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# Reads the main window as it is now into id, state, x, y, w, h, title, min and max, and lists
# in problems what is not yet (or not at all) as it should be.
look() {
    problems="" id="" state="" x="" y="" w="" h="" title="" min="" max=""
    id=$(xwininfo -root -children 2>/dev/null |
        awk '/\("lumitrak" "Lumitrak"\)/ && /377/ {print $1; exit}')
    if [ -z "$id" ]; then
        problems="no main window appeared"
        return
    fi
    info=$(xwininfo -id "$id" 2>/dev/null)
    state=$(echo "$info" | awk '/Map State:/ {print $3}')
    x=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
    y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
    w=$(echo "$info" | awk '/Width:/ {print $2}')
    h=$(echo "$info" | awk '/Height:/ {print $2}')
    title=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^"]*"//; s/"$//p')
    hints=$(xprop -id "$id" WM_NORMAL_HINTS 2>/dev/null)
    min=$(echo "$hints" | awk -F': ' '/program specified minimum size/ {print $2}')
    max=$(echo "$hints" | awk -F': ' '/program specified maximum size/ {print $2}')
    [ "$state" = IsViewable ] || problems+="not shown (map state ${state:-unknown}); "
    [ "$w" = 307 ] && [ "$h" = 377 ] || problems+="size ${w}x${h}; "
    [ "$x" = $(((sw - 307) / 2)) ] && [ "$y" = $(((sh - 377) / 2)) ] ||
        problems+="at $x,$y, not centred on ${sw}x${sh}; "
    [ "$title" = "$caption" ] || problems+="caption '$title'; "
    [ -n "$min" ] && [ "$min" = "$max" ] || problems+="the window can be resized ($min to $max); "
}

# Polls until the window is shown as it should be, or the deadline passes; the program places
# the window itself, so its final geometry may come a moment after it appears.
deadline=$((SECONDS + 60))
look
while [ -n "$problems" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.05
    look
done

echo "window ${id:-none}: $state at $x,$y, ${w}x${h} on ${sw}x${sh}"
echo "caption: $title"
echo "size hints: minimum $min, maximum $max"
if [ -n "$problems" ]; then
    echo "FAIL: ${problems%; }"
    echo "program output:"
    cat "$work/out"
    exit 1
fi
echo "ok"
