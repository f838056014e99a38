#!/usr/bin/env python3
"""Reads the mark font back with fontTools and checks what PDF output relies on.

    check_glyph_font.py FONT.ttf

Every table must decompile (written out as XML, which touches every field); every built-in glyph
(codes 0x2021 .. 0x207B) has its Private Use Area character with a non-empty outline; the font
allows installable embedding and names its licence. Prints one line per fault; exit code 1 when
there is any.
"""

import io
import sys

from fontTools.ttLib import TTFont

GLYPH_COUNT = 91


def check(path):
    faults = []
    font = TTFont(path)
    for tag in font.keys():
        if tag == "GlyphOrder":
            continue
        try:
            font[tag]
        except Exception as e:
            faults.append(f"table {tag} does not read: {e}")
    try:
        font.saveXML(io.StringIO())
    except Exception as e:
        faults.append(f"the font does not decompile as a whole: {e}")

    for tag in ("head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "glyf", "loca", "name", "post"):
        if tag not in font:
            faults.append(f"table {tag} is missing")
    if faults:
        return faults

    if font["OS/2"].fsType != 0:
        faults.append(f"fsType is {font['OS/2'].fsType:#06x}, not 0 (installable embedding)")
    names = {rec.nameID: rec.toUnicode() for rec in font["name"].names}
    if "Open Font License" not in names.get(13, ""):
        faults.append("the name table carries no licence description (name 13)")
    if names.get(1) != "Crossloom Marks":
        faults.append(f"family name is {names.get(1)!r}")

    cmap = font.getBestCmap()
    glyf = font["glyf"]
    seen = set()
    for g in range(1, GLYPH_COUNT + 1):
        code_point = 0xE000 + 0x20 + g
        name = cmap.get(code_point)
        if name is None:
            faults.append(f"glyph {g}: U+{code_point:04X} is not mapped")
            continue
        if name in seen:
            faults.append(f"glyph {g}: U+{code_point:04X} shares glyph {name}")
        seen.add(name)
        shape = glyf[name]
        if shape.numberOfContours <= 0:
            faults.append(f"glyph {g}: {name} has no outline")
            continue
        shape.recalcBounds(glyf)
        if shape.xMax - shape.xMin < 10 or shape.yMax - shape.yMin < 10:
            faults.append(f"glyph {g}: {name} is almost empty")
    for code_point in cmap:
        if code_point != 0x20 and not 0xE021 <= code_point <= 0xE000 + 0x20 + GLYPH_COUNT:
            faults.append(f"U+{code_point:04X} is mapped but is no mark")
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: check_glyph_font.py FONT.ttf", file=sys.stderr)
        return 2
    try:
        faults = check(argv[1])
    except Exception as e:
        faults = [f"cannot read {argv[1]}: {e}"]
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{argv[1]}: every table reads back; {GLYPH_COUNT} glyphs mapped and drawn")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
