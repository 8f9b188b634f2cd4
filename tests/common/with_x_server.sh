#!/usr/bin/env bash
# Runs a command on an X server and a session bus of its own: a fresh Xvfb on the first free
# display, which the server itself chooses and reports once it accepts connections, and a
# private D-Bus session bus (dbus-run-session). The X server is stopped however the command
# ends, and the command's exit status is passed through. Tests started together each get
# their own server, and none reaches the desktop's session bus or starts one of its own.
#   with_x_server.sh COMMAND [ARGUMENT...]
# Exits 77 (skipped) when Xvfb or dbus-run-session is not installed.
set -uo pipefail

for tool in Xvfb dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed" >&2
        exit 77
    fi
done

work="$(mktemp -d)"
xvfb=""
child=""
stop_server() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop_server EXIT
# A signal to this script ends the command's whole process group (the command runs in one of
# its own, see set -m below); the server is stopped once the command has ended.
trap '[ -n "$child" ] && kill -TERM -- "-$child" 2>/dev/null' INT TERM HUP

# -noreset: by default an X server resets itself whenever its last client disconnects, and a
# client that connects during the reset is refused. Clients that stay only a moment come and
# go just as a program starts (the AT-SPI library and bus launcher, which read and publish
# the accessibility bus's address on the root window), so a program connecting in that
# instant ended at once with "cannot open a display".
# -r: no key repeat. A key typed by xdotool is held from its press to its release, and on a
# busy machine that can last longer than the repeat delay: one Enter became several, and
# a question was answered and the next one opened by a single key.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -r \
    3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb=$!
display=""
read -r -t 30 display <"$work/display"
if ! [[ "$display" =~ ^[0-9]+$ ]]; then
    echo "with_x_server.sh: Xvfb did not start; its output:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY XAUTHORITY

set -m
dbus-run-session -- "$@" <&0 &
child=$!
set +m
# A trapped signal cuts a wait short; the last one returns the command's own status.
while kill -0 "$child" 2>/dev/null; do
    wait "$child"
done
wait "$child"
