"""Cuts the faces the windows use down to the characters of their texts, as WOFF2 files, and
writes the page's rules for them.

    /usr/bin/python3 web/fonts/subset.py LAYOUT_JSON OUTPUT_DIR

The layout names each font family of the windows with the files of its faces and the name the
page's cuts carry: a cut face is a modified version of the font under its licence, so it
carries a name of its own, the licence keeping the original name for the original files. The
characters are every text, caption and list item in the layout. OUTPUT_DIR gets NAME.woff2
for each face file NAME.ttf, beside it the licence of the Debian package the file comes from,
and faces.css, the @font-face rules that the page links.
"""
import json
import logging
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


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


def licence(face_file):
    """The copyright file of the Debian package that installed the face file."""
    owner = subprocess.run(["dpkg-query", "-S", face_file], check=True, capture_output=True,
                           text=True).stdout
    package = owner.split(":", 1)[0]
    return Path("/usr/share/doc") / package / "copyright"


def main(layout_path, out_dir):
    # fontTools tells of every table it leaves out and of the faces' old time stamps.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    layout = json.loads(Path(layout_path).read_text(encoding="utf-8"))
    faces = layout["faces"]
    characters = {}
    for window in layout["windows"]:
        # The page writes the About window's title strip in the window's own face.
        characters.setdefault(faces[window["face"]]["family"], set()).update(window["title"])
        for family, text in texts(window["children"], faces):
            characters.setdefault(family, set()).update(text)
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [1, 2, 3, 4, 6, 16, 17]
    options.hinting = True
    rules = []
    page_families = {}
    for font in layout["fonts"]:
        page_families[font["family"]] = font["pageFamily"]
        for face in font["files"]:
            source = Path(face["path"])
            cut = TTFont(source)
            subsetter = subset.Subsetter(options)
            subsetter.populate(text="".join(sorted(characters.get(font["family"], set()))))
            subsetter.subset(cut)
            rename(cut, font["pageFamily"])
            cut.flavor = "woff2"
            # The same faces and characters give the same files: no time stamp of the build.
            cut.recalcTimestamp = False
            cut.save(out / f"{source.stem}.woff2")
            # One licence for the faces of one font: LiberationSans-Bold -> LiberationSans.
            name = source.stem.split("-")[0]
            (out / f"{name}-LICENCE.txt").write_text(
                licence(source).read_text(encoding="utf-8"), encoding="utf-8")
            rules.append(f'@font-face {{ font-family: "{font["pageFamily"]}"; '
                         f'font-weight: {face["weight"]}; '
                         f'src: url({source.stem}.woff2) format("woff2"); }}')
    # What the page writes outside the windows (the About window's title strip, the failure
    # sentence) is in the main window's face.
    window_family = page_families[faces[layout["windows"][0]["face"]]["family"]]
    rules.append(f':root {{ --window-family: "{window_family}"; }}')
    (out / "faces.css").write_text("\n".join(rules) + "\n", encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
