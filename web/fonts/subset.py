"""Cuts the faces the windows use down to the characters of their texts, as WOFF2 files.

    /usr/bin/python3 web/fonts/subset.py LAYOUT_JSON OUTPUT_DIR

The characters are every text, caption and list item in the layout. A cut face is a modified
version of the font under its licence, so it carries a name of its own: the licence keeps the
original name for the original files.
"""
import json
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# (file of the face, family in the layout, name the cut face carries)
FACES = {
    "LiberationSans-Regular": ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                               "Liberation Sans", "Lumitrak Sans"),
    "LiberationSans-Bold": ("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                            "Liberation Sans", "Lumitrak Sans"),
    "Lato-Black": ("/usr/share/fonts/truetype/lato/Lato-Black.ttf", "Lato", "Lumitrak Heavy"),
}
LICENCES = {
    "LiberationSans": "/usr/share/doc/fonts-liberation2/copyright",
    "Lato": "/usr/share/doc/fonts-lato/copyright",
}


def texts(items, faces):
    """(family, text) for every text of the items and their children."""
    for item in items:
        family = faces[item["face"]]["family"] if "face" in item else None
        for key in ("text", "title"):
            if key in item and family:
                yield family, item[key]
        for text in item.get("items", []):
            yield family, text
        yield from texts(item.get("children", []), faces)


def rename(font, family):
    style = font["name"].getDebugName(2) or "Regular"
    for record in list(font["name"].names):
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID in (3, 4):
            record.string = f"{family} {style}"
        elif record.nameID == 6:
            record.string = f"{family.replace(' ', '')}-{style.replace(' ', '')}"


def main(layout_path, out_dir):
    layout = json.loads(Path(layout_path).read_text(encoding="utf-8"))
    characters = {}
    for window in layout["windows"]:
        # The page writes the About window's title strip in the window's own face.
        characters.setdefault("Liberation Sans", set()).update(window["title"])
        for family, text in texts(window["children"], layout["faces"]):
            characters.setdefault(family, set()).update(text)
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [1, 2, 3, 4, 6, 16, 17]
    options.hinting = True
    for name, (source, family, cut_name) in FACES.items():
        font = TTFont(source)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(characters.get(family, set()))))
        subsetter.subset(font)
        rename(font, cut_name)
        font.flavor = "woff2"
        # The same faces and characters give the same files: no time stamp of the build.
        font.recalcTimestamp = False
        font.save(out / f"{name}.woff2")
    for name, source in LICENCES.items():
        (out / f"{name}-LICENCE.txt").write_text(Path(source).read_text(encoding="utf-8"), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
