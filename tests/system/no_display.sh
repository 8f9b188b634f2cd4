#!/usr/bin/env bash
# Without a display the program says so in one line that carries Qt's own reason, and ends
# with status 1, not a crash: once with no display at all, once with a display that has no
# X server behind it.
set -u
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

# without_display NAME EXPECTED-REASON [VARIABLE=VALUE...]: runs the program without a
# display, with the given variables set, and checks its one line of complaint.
without_display() {
    local name="$1" reason="$2"
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 "$@" \
        "$program" 2>"$work/err" </dev/null
    local status=$?
    local lines
    lines=$(wc -l <"$work/err")
    echo "$name: exit status $status, $lines line(s) on stderr:"
    cat "$work/err"
    local problems=""
    [ "$status" -eq 1 ] || problems+=" expected status 1;"
    [ "$lines" -eq 1 ] || problems+=" expected exactly one line;"
    grep -q "cannot open a display" "$work/err" || problems+=" the line does not name the display;"
    grep -qF "($reason)" "$work/err" || problems+=" the line does not give Qt's reason '$reason';"
    if [ -n "$problems" ]; then
        echo "FAIL ($name):$problems"
        fail=1
    fi
}

without_display "no display" "could not connect to display"

# A display number with no X server: no lock file and no socket of its own.
number=900
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
without_display "display :$number, no X server" "could not connect to display :$number" \
    DISPLAY=":$number"

[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
