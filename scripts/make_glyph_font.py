#!/usr/bin/env python3
"""Writes the mark font (a TrueType font of the built-in mark glyphs) from their outlines.

    make_glyph_font.py OUTLINES.txt FONT.ttf VERSION

OUTLINES.txt comes from the build tool mkglyphoutlines, which draws every glyph with the
program's own glyph painter; see src/palette/zglyphfont.h for the units and the layout.
The font is written beside its target and renamed into place. Its tables carry fixed dates, so
the same outlines always give the same bytes.
"""

import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "Crossloom Marks"
UNITS_PER_EM = 1000
ADVANCE = 1000
ASCENDER = 800
DESCENDER = -200
# 2026-01-01 00:00:00 in seconds since 1904-01-01, the epoch of the font's dates.
FIXED_DATE = 3849984000
LICENCE = (
    "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
    "Embedding in documents, including PDF files, is permitted without restriction."
)
LICENCE_URL = "https://openfontlicense.org"


class OutlineError(Exception):
    pass


def read_outlines(path):
    """Returns [(glyph number, glyph code, code point, contours)]; a contour is [(x, y, on)]."""
    glyphs = []
    current = None
    contour = None
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words:
                continue
            try:
                if words[0] == "glyph" and len(words) == 4 and current is None:
                    current = (int(words[1]), int(words[2], 16), int(words[3], 16), [])
                elif words[0] == "contour" and current is not None:
                    contour = []
                    current[3].append(contour)
                elif words[0] == "end" and current is not None:
                    glyphs.append(current)
                    current = None
                    contour = None
                elif len(words) == 3 and contour is not None and words[2] in ("on", "off"):
                    contour.append((int(words[0]), int(words[1]), words[2] == "on"))
                else:
                    raise ValueError("unexpected line")
            except ValueError as e:
                raise OutlineError(f"{path}:{number}: {e}: {line.strip()}")
    if current is not None:
        raise OutlineError(f"{path}: glyph {current[0]} is not closed")
    return glyphs


def draw_contour(pen, contour):
    """Draws one closed contour of on-curve points and single quadratic control points."""
    points = []
    for p in contour:
        # Rounding to font units can make two neighbouring on-curve points one.
        if points and points[-1][2] and p[2] and points[-1][:2] == p[:2]:
            continue
        points.append(p)
    while len(points) > 1 and points[-1][2] and points[-1][:2] == points[0][:2]:
        points.pop()
    if sum(1 for p in points if p[2]) < 2 or not points[0][2]:
        return
    pen.moveTo(points[0][:2])
    pending = []
    for x, y, on in points[1:]:
        if not on:
            pending.append((x, y))
        elif pending:
            pen.qCurveTo(*pending, (x, y))
            pending = []
        else:
            pen.lineTo((x, y))
    if pending:
        pen.qCurveTo(*pending, points[0][:2])
    pen.closePath()


def glyph_name(code_point):
    return "uni%04X" % code_point


def notdef_glyph():
    """An empty box, the usual look of a missing character."""
    pen = TTGlyphPen(None)
    for (l, b, r, t), clockwise in (((100, -150, 900, 750), True), ((160, -90, 840, 690), False)):
        corners = [(l, b), (l, t), (r, t), (r, b)]
        if not clockwise:
            corners.reverse()
        pen.moveTo(corners[0])
        for c in corners[1:]:
            pen.lineTo(c)
        pen.closePath()
    return pen.glyph()


def build_font(glyphs, version):
    order = [".notdef", "space"]
    cmap = {0x20: "space"}
    shapes = {".notdef": notdef_glyph(), "space": TTGlyphPen(None).glyph()}
    for number, code, code_point, contours in glyphs:
        name = glyph_name(code_point)
        pen = TTGlyphPen(None)
        for contour in contours:
            draw_contour(pen, contour)
        shapes[name] = pen.glyph()
        order.append(name)
        cmap[code_point] = name

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.updateHead(created=FIXED_DATE, modified=FIXED_DATE, fontRevision=float(version_number(version)))
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(shapes)
    glyf = fb.font["glyf"]
    metrics = {}
    y_min, y_max = DESCENDER, ASCENDER
    for name in order:
        g = glyf[name]
        lsb = g.xMin if g.numberOfContours else 0
        metrics[name] = (ADVANCE, lsb)
        if g.numberOfContours:
            y_min, y_max = min(y_min, g.yMin), max(y_max, g.yMax)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENDER, descent=DESCENDER)
    fb.setupNameTable(
        {
            "copyright": "Copyright (c) 2026 The Crossloom LE authors",
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": f"{FAMILY} Regular {version}",
            "fullName": f"{FAMILY} Regular",
            "version": f"Version {version}",
            "psName": FAMILY.replace(" ", "") + "-Regular",
            "description": "The chart marks of Crossloom LE, drawn from the figures of its "
            "built-in mark glyphs, for charts printed as PDF.",
            "licenseDescription": LICENCE,
            "licenseInfoURL": LICENCE_URL,
        }
    )
    # fsType 0: installable embedding, so PDF writers embed the font and readers may use it.
    fb.setupOS2(
        version=4,
        fsType=0,
        achVendID="NONE",
        fsSelection=0x40,  # regular
        sTypoAscender=ASCENDER,
        sTypoDescender=DESCENDER,
        sTypoLineGap=0,
        usWinAscent=y_max,
        usWinDescent=-y_min,
        ulCodePageRange1=1,  # Latin 1, for the space
    )
    fb.setupPost(keepGlyphNames=True)
    return fb


def version_number(version):
    """1.9.8 -> 1.009 (the font revision is a 16.16 number)."""
    parts = (version.split(".") + ["0", "0"])[:3]
    try:
        major, minor = int(parts[0]), int(parts[1])
    except ValueError:
        return 1.0
    return major + minor / 1000.0


def main(argv):
    if len(argv) != 4:
        print("usage: make_glyph_font.py OUTLINES.txt FONT.ttf VERSION", file=sys.stderr)
        return 2
    outlines, target, version = argv[1:]
    try:
        glyphs = read_outlines(outlines)
    except (OSError, OutlineError) as e:
        print(f"make_glyph_font: {e}", file=sys.stderr)
        return 1
    if not glyphs:
        print(f"make_glyph_font: no glyphs in {outlines}", file=sys.stderr)
        return 1
    fb = build_font(glyphs, version)
    temporary = target + ".tmp"
    try:
        fb.save(temporary)
        check = TTFont(temporary)  # every table must read back before it replaces the old font
        for tag in check.keys():
            check[tag]
        check.close()
        os.replace(temporary, target)
    except Exception as e:  # any failure leaves the old font and no partial file
        print(f"make_glyph_font: cannot write {target}: {e}", file=sys.stderr)
        try:
            os.remove(temporary)
        except OSError:
            pass
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
