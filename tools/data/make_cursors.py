#!/usr/bin/python3
"""Writes data/share/tolvarine/Cursors.png: the cursor strip, 16 x 16 pictures side by side
(picture n at x = 16 n), pictures 0 to 51. Each picture of the table points at its hot spot (y from
the top): arrows have their tip there, drawing tools their pen point, targets their centre; a small
mark beside it tells the tools of one family apart. Pictures the table does not use stay empty.

Run by hand from the tree's root: tools/data/make_cursors.py
"""

import struct
import zlib

CELL = 16
PICTURES = 52

# picture: (hot x, hot y), as the cursor table of the program gives them.
HOT = {
    0: (3, 0), 1: (3, 0), 2: (1, 14), 3: (1, 14), 4: (9, 9), 5: (8, 8), 6: (8, 8), 7: (8, 7),
    8: (2, 14), 9: (2, 14), 10: (2, 14), 11: (2, 14), 12: (2, 14), 13: (2, 14), 14: (2, 14),
    15: (2, 14), 16: (2, 14), 17: (1, 14), 18: (1, 14), 19: (1, 11), 20: (1, 11), 21: (1, 11),
    22: (1, 10), 23: (2, 8), 24: (2, 8), 26: (5, 8), 34: (8, 8), 35: (2, 4), 36: (7, 4),
    38: (8, 7), 39: (8, 8), 40: (7, 7), 41: (7, 7), 42: (7, 7), 43: (7, 7), 44: (7, 7),
    45: (7, 3), 46: (13, 7), 48: (6, 7), 49: (6, 7), 51: (7, 5),
}

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


class Strip:
    def __init__(self):
        self.width = CELL * PICTURES
        self.pixels = [[(0, 0, 0, 0)] * self.width for _ in range(CELL)]

    def put(self, picture, x, y, colour):
        if 0 <= x < CELL and 0 <= y < CELL:
            self.pixels[y][picture * CELL + x] = colour

    def get(self, picture, x, y):
        if 0 <= x < CELL and 0 <= y < CELL:
            return self.pixels[y][picture * CELL + x]
        return None

    def line(self, picture, x0, y0, x1, y1, colour=BLACK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(picture, x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def outline(self, picture):
        """A white rim around the black ink, so the cursor shows on any background."""
        ink = [(x, y) for y in range(CELL) for x in range(CELL) if self.get(picture, x, y) == BLACK]
        for x, y in ink:
            for nx in (x - 1, x, x + 1):
                for ny in (y - 1, y, y + 1):
                    if self.get(picture, nx, ny) == (0, 0, 0, 0):
                        self.put(picture, nx, ny, WHITE)


def arrow(strip, p, hx, hy):
    # A pointer with its tip at the hot spot, its tail going down and right.
    for i in range(0, 10):
        strip.line(p, hx, hy + i, hx + min(i, 6), hy + i)
    strip.line(p, hx + 3, hy + 9, hx + 6, hy + 13)


def pen(strip, p, hx, hy):
    # A pencil whose point is the hot spot, its body going up and right.
    for k in range(0, 3):
        strip.line(p, hx + k, hy, hx + 9 + k, hy - 9)
    strip.line(p, hx, hy, hx + 2, hy)


def target(strip, p, hx, hy):
    strip.line(p, hx - 5, hy, hx - 2, hy)
    strip.line(p, hx + 2, hy, hx + 5, hy)
    strip.line(p, hx, hy - 5, hx, hy - 2)
    strip.line(p, hx, hy + 2, hx, hy + 5)
    strip.put(p, hx, hy, BLACK)


def mark(strip, p, variant, x, y):
    """A 3 x 3 sign telling one tool from its neighbours."""
    shapes = [
        [(0, 1), (1, 1), (2, 1)],  # minus
        [(0, 1), (1, 1), (2, 1), (1, 0), (1, 2)],  # plus
        [(0, 0), (1, 0), (2, 0), (0, 2), (1, 2), (2, 2), (0, 1), (2, 1)],  # box
        [(0, 0), (1, 1), (2, 2), (0, 2), (2, 0)],  # cross
        [(0, 2), (1, 1), (2, 0)],  # slash
        [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (0, 2), (1, 2), (2, 2)],  # block
        [(1, 0), (0, 1), (2, 1), (1, 2)],  # ring
        [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2), (1, 2)],  # fork
    ]
    for dx, dy in shapes[variant % len(shapes)]:
        strip.put(p, x + dx, y + dy, BLACK)


def main():
    strip = Strip()
    for picture, (hx, hy) in sorted(HOT.items()):
        if hy <= 4 and hx <= 7 and (hx, hy) != (7, 4):
            arrow(strip, picture, hx, hy)
            mark(strip, picture, picture, 11, 11)
        elif hy >= 10 or (hx <= 2 and hy == 8):
            pen(strip, picture, hx, hy)
            mark(strip, picture, picture, 11, 11 if hy < 12 else 12)
        else:
            target(strip, picture, hx, hy)
            mark(strip, picture, picture, 12, 12)
        strip.outline(picture)

    raw = b"".join(b"\0" + b"".join(bytes(px) for px in row) for row in strip.pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", strip.width, CELL, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open("data/share/tolvarine/Cursors.png", "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
