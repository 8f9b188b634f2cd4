#!/usr/bin/env bash
# The program started without options, on this X server (with_x_server.sh): its main window is
# shown and the program runs on with it; closed as a window manager closes it
# (WM_DELETE_WINDOW), the program ends by itself with status 0.
#   until_closed.sh PROGRAM
set -u
program="$1"
caption='Simulátor rychlostní návěstní soustavy'
log="$(mktemp)"
trap 'rm -f "$log"' EXIT

QT_QPA_PLATFORM=xcb "$program" </dev/null >"$log" 2>&1 &
pid=$!
id=""
deadline=$((SECONDS + 60))
while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --pid "$pid" --name "^$caption\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || sleep 0.05
done
if [ -z "$id" ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL (no arguments): the main window was never shown with the program running"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log"
    exit 1
fi

/usr/bin/python3 - "$id" <<'PYTHON'
import sys
from Xlib import X, display, protocol

x = display.Display()
window = x.create_resource_object("window", int(sys.argv[1]))
protocols, delete = x.intern_atom("WM_PROTOCOLS"), x.intern_atom("WM_DELETE_WINDOW")
window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0])))
x.sync()
PYTHON

deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL (no arguments): the program runs on with its window closed"
    kill "$pid"
    wait "$pid" 2>/dev/null
    exit 1
fi
wait "$pid"
status=$?
echo "no arguments: the window shown, closed, and the program ended with status $status"
[ "$status" -eq 0 ] || { echo "FAIL (no arguments): status $status"; cat "$log"; exit 1; }
