"""Turns one of the windows' XPM pictures into a 24-bit BMP file that the resource compiler
takes as a BITMAP resource, so that the Windows edition draws the very pixels the other
windows draw. Plain Python 3: the build machine needs nothing more than the face cutting
does already.

    python3 xpm_to_bmp.py PICTURE.xpm PICTURE.bmp
"""
import re
import struct
import sys
from pathlib import Path


def read_xpm(text):
    """(width, height, rows of (r, g, b)) of an XPM picture with #RRGGBB colours."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)  # comments may quote too
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, count, per_pixel = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + count]:
        key = line[:per_pixel]
        words = line[per_pixel:].split()
        value = words[words.index("c") + 1]
        if not re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            raise ValueError(f"colour {value!r}: only #RRGGBB colours are drawn opaque")
        colours[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
    rows = []
    for line in strings[1 + count:1 + count + height]:
        if len(line) != width * per_pixel:
            raise ValueError(f"row of {len(line)} characters in a picture {width} wide")
        rows.append([colours[line[i:i + per_pixel]] for i in range(0, len(line), per_pixel)])
    if len(rows) != height:
        raise ValueError(f"{len(rows)} rows in a picture {height} high")
    return width, height, rows


def bmp(width, height, rows):
    """A bottom-up 24-bit BMP file, each row padded to four bytes."""
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780,
                         0, 0)
    offset = 14 + len(header)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + pixels


def main(source, target):
    width, height, rows = read_xpm(Path(source).read_text(encoding="utf-8"))
    Path(target).write_bytes(bmp(width, height, rows))


if __name__ == "__main__":
    main(*sys.argv[1:])
