"""Cuts the heavy face down to the characters that Czech texts are written in, under a name
of its own, for the Windows edition to carry where the system has no heavy face: the whole
file would double the program's size. A cut face is a modified version of the font under
its licence, so it carries a name of its own, as the page's cuts do.

    /usr/bin/python3 cut_face.py FACE.ttf CUT.ttf FAMILY
"""
import logging
import sys

from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# The page's cuts are renamed the same way.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "web" / "fonts"))
from subset import rename  # noqa: E402

# Printable ASCII and the letters of Czech with their capitals.
CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F)) + "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"


def main(source, target, family):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = ["kern", "liga"]
    options.name_IDs = [1, 2, 3, 4, 6, 16, 17]
    options.hinting = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=CHARACTERS)
    subsetter.subset(font)
    rename(font, family)
    font.save(target)


if __name__ == "__main__":
    main(*sys.argv[1:])
