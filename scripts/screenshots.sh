#!/usr/bin/env bash
# Renders the main window in a few typical states and the line window on its scene
# (tools/screenshot_scenes.h) into docs/screenshots/, from the release build (build/release/,
# the one scripts/run.sh starts), and the web page in one of them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lumitrak-screenshot lumitrak-web-export -j "$(nproc)"
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=offscreen "$root/build/release/tools/lumitrak-screenshot" "$root/docs/screenshots"

# The web page, built from the same release build's layout, in headless Chromium.
LUMITRAK_WEB_EXPORT="$root/build/release/tools/lumitrak-web-export" \
    bash scripts/build-web.sh "$root/build/web/site"
/usr/bin/python3 web/screenshot.py "$root/build/web/site" "$root/docs/screenshots/web-page.png"
/usr/bin/python3 web/line_screenshot.py "$root/build/web/site" "$root/docs/screenshots/line-page.png"
