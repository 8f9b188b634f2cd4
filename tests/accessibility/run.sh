#!/usr/bin/env bash
# Runs screen_reader.py against the program: a virtual X server and a private session bus
# of its own (tests/common/with_x_server.sh), and on that bus the accessibility bus that the
# program and the script meet on.
# Usage: run.sh PROGRAM. Exits 77 (skipped) when a needed tool is not installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$1"

# Debian's own interpreter: the AT-SPI bindings are installed for it, not for others on PATH.
python=/usr/bin/python3
for tool in Xvfb dbus-run-session xdotool "$python" /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed" >&2
        exit 77
    fi
done
for module in pyatspi:python3-pyatspi Xlib:python3-xlib; do
    if ! "$python" -c "import ${module%%:*}" 2>/dev/null; then
        echo "skipped: ${module#*:} is not installed" >&2
        exit 77
    fi
done

exec bash "$here/../common/with_x_server.sh" "$python" "$here/screen_reader.py" "$program"
