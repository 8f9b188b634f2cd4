#!/usr/bin/env bash
# The web page's desktop tools on their own: the layout exported with its picture sheets, and
# the desktop's scenes drawn, each a file that is there and reads back.
#   tools_check.sh LUMITRAK_WEB_EXPORT LUMITRAK_SCREENSHOT
set -euo pipefail
export_tool="$1"
screenshot="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

"$export_tool" "$work/site/layout.json"
/usr/bin/python3 - "$work/site" <<'PYTHON'
import json, pathlib, sys
site = pathlib.Path(sys.argv[1])
layout = json.loads((site / "layout.json").read_text(encoding="utf-8"))
assert [w["id"] for w in layout["windows"]][:2] == ["Form1", "Form2"], list(layout)
sheets = list((site / "pictures").glob("*.png"))
assert sheets and (site / "pictures" / "pictures.css").stat().st_size > 0, "no pictures"
print(f"layout: {len(layout['windows'])} windows, {len(sheets)} picture sheets")
PYTHON

mkdir "$work/scenes"
"$screenshot" "$work/scenes" 2>"$work/scenes.log" || { cat "$work/scenes.log" >&2; exit 1; }
/usr/bin/python3 - "$work/scenes" <<'PYTHON'
import pathlib, sys
from PIL import Image
shots = sorted(pathlib.Path(sys.argv[1]).glob("*.png"))
assert shots, "no scene drawn"
for shot in shots:
    with Image.open(shot) as image:
        assert image.width > 0 and image.height > 0, shot.name
print(f"scenes: {len(shots)} drawn")
PYTHON
