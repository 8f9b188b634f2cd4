#!/usr/bin/env bash
# Makes the Wine prefix that one run of the Windows edition's tests shares ($WINEPREFIX),
# anew: no Mono or Gecko (WINEDLLOVERRIDES), and web and e-mail addresses both handed to
# xdg-open, which each test puts a stand-in for first on PATH (Wine would try a fixed
# /usr/bin/open for e-mail first). Skipped (77) without the edition or without Wine.
set -euo pipefail
exe="$1"
if [ ! -f "$exe" ]; then
    echo "skipped: no $exe (bash scripts/build-windows.sh)"
    exit 77
fi
if ! command -v wine >/dev/null; then
    echo "skipped: wine is not installed"
    exit 77
fi
: "${WINEPREFIX:?}"
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d xdg-open /f >/dev/null
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d xdg-open /f >/dev/null
wineserver -w
