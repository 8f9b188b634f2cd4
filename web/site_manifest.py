"""Writes what makes the page an installable program: manifest.webmanifest, named and coloured
as the main window is in the layout the windows export, and the program's icon at the sizes
a browser asks for, made by lumitrak-icons (the plain ones and one that a phone may cut to its
own shape, padded on the window's colour).

    /usr/bin/python3 web/site_manifest.py LAYOUT.json LUMITRAK-ICONS SITE
"""
import json
import pathlib
import subprocess
import sys

SHORT_NAME = "Lumitrak"
# (file, size, purpose): the sizes every browser's install looks for.
ICONS = [("icons/lumitrak-192.png", 192, "any"),
         ("icons/lumitrak-512.png", 512, "any"),
         ("icons/lumitrak-maskable-512.png", 512, "maskable")]


def main_window(layout):
    [window] = [w for w in layout["windows"] if w["id"] == "Form1"]
    return window


def manifest(window):
    return {
        "name": window["title"],
        "short_name": SHORT_NAME,
        "lang": "cs",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "theme_color": window["background"],
        "background_color": window["background"],
        "icons": [{"src": src, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for src, size, purpose in ICONS],
    }


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    layout, tool, site = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    window = main_window(json.loads(layout.read_text(encoding="utf-8")))
    (site / "icons").mkdir(parents=True, exist_ok=True)
    for src, size, purpose in ICONS:
        padding = ["--maskable", window["background"]] if purpose == "maskable" else []
        subprocess.run([tool, *padding, str(size), str(site / src)], check=True)
    (site / "manifest.webmanifest").write_text(
        json.dumps(manifest(window), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
