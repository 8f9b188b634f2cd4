#!/usr/bin/env bash
# Without any display the program says so in one line and ends with status 1, not a crash.
set -u
program="$1"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$program" 2>"$err" </dev/null
status=$?
lines=$(wc -l <"$err")
echo "exit status $status, $lines line(s) on stderr:"
cat "$err"
[ "$status" -eq 1 ] || { echo "FAIL: expected status 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "FAIL: expected exactly one line"; exit 1; }
grep -q "display" "$err" || { echo "FAIL: the line does not name the display"; exit 1; }
echo "ok"
