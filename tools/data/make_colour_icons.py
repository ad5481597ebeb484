#!/usr/bin/python3
"""Writes the colour palette's two pictures into data/share/tolvarine/Images:
cicn_11526.png, the other-colour cell (a band of hues, lighter towards the top), and
cicn_12166.png, the mixed-colours image of a colour button (four coloured quarters).

Run by hand from the tree's root: tools/data/make_colour_icons.py
"""

import colorsys
import struct
import zlib


def png(width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def hues(x, y, width=76, height=16):
    if x in (0, width - 1) or y in (0, height - 1):
        return (64, 64, 64, 255)
    r, g, b = colorsys.hls_to_rgb(x / (width - 1), 0.75 - 0.4 * y / (height - 1), 1.0)
    return (round(r * 255), round(g * 255), round(b * 255), 255)


def mixed(x, y, side=16):
    if x in (0, side - 1) or y in (0, side - 1):
        return (64, 64, 64, 255)
    quarters = [[(255, 0, 0, 255), (0, 160, 0, 255)], [(0, 0, 255, 255), (255, 210, 0, 255)]]
    return quarters[y * 2 // side][x * 2 // side]


def main():
    folder = "data/share/tolvarine/Images/"
    with open(folder + "cicn_11526.png", "wb") as out:
        out.write(png(76, 16, hues))
    with open(folder + "cicn_12166.png", "wb") as out:
        out.write(png(16, 16, mixed))


if __name__ == "__main__":
    main()
