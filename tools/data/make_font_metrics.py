#!/usr/bin/python3
"""Writes app/view/tests/data/font_metrics.txt: the vertical metrics of the regular faces of
DejaVu Sans and Nimbus Sans (Debian's fonts-dejavu-core and fonts-urw-base35) at size 1000, read
from their horizontal header and OS/2 table with python3-fonttools. Run by hand from the top of
the checkout:
    /usr/bin/python3 tools/data/make_font_metrics.py > app/view/tests/data/font_metrics.txt
"""
import subprocess

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

FAMILIES = ["DejaVu Sans", "Nimbus Sans"]


def height(font, os2, field, letter):
    """The OS/2 field when the table has it (version 2 on), else the top of the letter's ink."""
    value = getattr(os2, field, 0)
    if value > 0:
        return value
    glyphs = font.getGlyphSet()
    pen = BoundsPen(glyphs)
    glyphs[font.getBestCmap()[ord(letter)]].draw(pen)
    return pen.bounds[3]

print("# family|ascent|descent|leading|capHeight|xHeight at size 1000 (hhea and OS/2)")
for family in FAMILIES:
    path = subprocess.run(["fc-match", "-f", "%{file}", family + ":style=Regular"], check=True,
                          capture_output=True, text=True).stdout
    font = TTFont(path)
    scale = 1000.0 / font["head"].unitsPerEm
    hhea = font["hhea"]
    os2 = font["OS/2"]
    values = [hhea.ascent, -hhea.descent, hhea.lineGap, height(font, os2, "sCapHeight", "H"),
              height(font, os2, "sxHeight", "x")]
    print(family + "|" + "|".join("%.3f" % (v * scale) for v in values))
