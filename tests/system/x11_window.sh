#!/usr/bin/env bash
# On a real X server without a window manager the main window is placed by the program
# itself: centred, at its exact client size, with its exact caption and a fixed size.
set -u
program="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 # for reading the caption back
# An unusual locale must not spoil the program's Czech texts.
LC_ALL=C LANG=C QT_QPA_PLATFORM=xcb "$program" >"$work/out" 2>&1 &
pid=$!
id=""
for _ in $(seq 1 100); do
    id=$(xwininfo -root -children 2>/dev/null | awk '/\("lumitrak" "Lumitrak"\)/ && /377/ {print $1; exit}')
    [ -n "$id" ] && break
    sleep 0.1
done
[ -n "$id" ] || { echo "FAIL: no main window appeared"; cat "$work/out"; exit 1; }
sleep 0.3
info=$(xwininfo -id "$id")
echo "$info" | grep -E "Absolute|Width|Height"
x=$(echo "$info" | awk '/Absolute upper-left X/ {print $4}')
y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $4}')
w=$(echo "$info" | awk '/Width:/ {print $2}')
h=$(echo "$info" | awk '/Height:/ {print $2}')
read -r sw sh < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
fail=0
[ "$w" -eq 307 ] && [ "$h" -eq 377 ] || { echo "FAIL: size ${w}x${h}"; fail=1; }
[ "$x" -eq $(( (sw - 307) / 2 )) ] && [ "$y" -eq $(( (sh - 377) / 2 )) ] ||
    { echo "FAIL: not centred on ${sw}x${sh}"; fail=1; }
title=$(xprop -id "$id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
echo "caption: $title"
[ "$title" = "Simulátor rychlostní návěstní soustavy" ] || { echo "FAIL: caption"; fail=1; }
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
echo "$hints" | grep -E "minimum|maximum"
min=$(echo "$hints" | awk -F': ' '/program specified minimum size/ {print $2}')
max=$(echo "$hints" | awk -F': ' '/program specified maximum size/ {print $2}')
[ -n "$min" ] && [ "$min" = "$max" ] || { echo "FAIL: the window can be resized"; fail=1; }
[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
