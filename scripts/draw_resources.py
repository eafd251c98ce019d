#!/usr/bin/env python3
"""Draws the tool bar image strips and the application icon in every size as PNG files under res/.

Every picture uses the sixteen colours of the classic 4-bit palette plus one transparent
entry, so the buttons keep the old 16-colour look. Run it from anywhere; it writes next to
itself in ../res.
"""
import os
import struct
import zlib

# The 16-colour palette, then the transparent background.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
    (192, 192, 192),
]
CLEAR = 16
COLOURS = {
    "K": 0, "r": 1, "n": 2, "y": 3, "b": 4, "m": 5, "c": 6, "g": 7,
    "G": 8, "R": 9, "N": 10, "Y": 11, "B": 12, "M": 13, "C": 14, "W": 15, ".": CLEAR,
}

BUTTON_W, BUTTON_H = 16, 15


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, pixels):
    """pixels: rows of palette indices."""
    height, width = len(pixels), len(pixels[0])
    header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
    plte = b"".join(struct.pack("BBB", *rgb) for rgb in PALETTE)
    trns = bytes(255 if i != CLEAR else 0 for i in range(len(PALETTE)))
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def from_art(rows):
    assert len(rows) == BUTTON_H, rows
    for row in rows:
        assert len(row) == BUTTON_W, row
    return [[COLOURS[ch] for ch in row] for row in rows]


def blank():
    return [[CLEAR] * BUTTON_W for _ in range(BUTTON_H)]


NEW = [
    "................",
    "..KKKKKKKK......",
    "..KWWWWWWKK.....",
    "..KWWWWWWKWK....",
    "..KWWWWWWKKKK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "..KKKKKKKKKKK...",
    "................",
]
OPEN = [
    "................",
    "..........KKK...",
    ".........K...K.K",
    "..............KK",
    ".KKK.........KKK",
    "KYWYKKKKKKK.....",
    "KWYWYWYWYWK.....",
    "KYWYWYWYWYK.....",
    "KWYWYKKKKKKKKKKK",
    "KYWYKyyyyyyyyyK.",
    "KWYKyyyyyyyyyK..",
    "KYKyyyyyyyyyK...",
    "KKyyyyyyyyyK....",
    "KKKKKKKKKKK.....",
    "................",
]
SAVE = [
    "................",
    ".KKKKKKKKKKKKKK.",
    ".KcKWWWWWWWWKcK.",
    ".KcKWWWWWWWWKKK.",
    ".KcKWWWWWWWWKcK.",
    ".KcKWWWWWWWWKcK.",
    ".KcKKKKKKKKKKcK.",
    ".KccccccccccccK.",
    ".KccKKKKKKKKccK.",
    ".KccKggggKKKccK.",
    ".KccKggggKKKccK.",
    ".KccKggggKKKccK.",
    "..KcKKKKKKKKKcK.",
    "...KKKKKKKKKKKK.",
    "................",
]
CUT = [
    "................",
    "....K.....K.....",
    "....K.....K.....",
    "....K.....K.....",
    ".....K...K......",
    ".....K...K......",
    "......K.K.......",
    ".......K........",
    "......K.K.......",
    "....bbb.bbb.....",
    "...b..b.b..b....",
    "...b..b.b..b....",
    "...b..b.b..b....",
    "....bb...bb.....",
    "................",
]
COPY = [
    "................",
    "KKKKKK..........",
    "KWWWWKK.........",
    "KWWWWKWK........",
    "KWKKWKKKKKK.....",
    "KWWWWWKWWWKK....",
    "KWKKKKKWWWKWK...",
    "KWWWWWKWKKKKKK..",
    "KWKKKKKWWWWWWK..",
    "KWWWWWKWKKKKWK..",
    "KKKKKKKWWWWWWK..",
    "......KWKKKKWK..",
    "......KWWWWWWK..",
    "......KKKKKKKK..",
    "................",
]
PASTE = [
    "................",
    ".....KKKK.......",
    "KKKKK....KKKK...",
    "KyyK.gggg.KyK...",
    "KyKKKKKKKKKKK...",
    "KyyyyyyyyyyyK...",
    "KyyyyyKKKKKKKK..",
    "KyyyyyKWWWWWKWK.",
    "KyyyyyKWKKKWKKKK",
    "KyyyyyKWWWWWWWWK",
    "KyyyyyKWKKKKKKWK",
    "KyyyyyKWWWWWWWWK",
    ".KKKKKKWKKKKKKWK",
    "......KWWWWWWWWK",
    "......KKKKKKKKKK",
]
ABOUT = [
    "................",
    ".....bbbbb......",
    "....bb...bb.....",
    "....bb...bb.....",
    ".........bb.....",
    "........bb......",
    ".......bb.......",
    "......bb........",
    "......bb........",
    "......bb........",
    "................",
    "......bb........",
    "......bb........",
    "................",
    "................",
]
SELECT = [
    "................",
    "................",
    ".K.K.K.K.K.K.K..",
    "..............K.",
    ".K..............",
    "..............K.",
    ".K..............",
    "..............K.",
    ".K..............",
    "..............K.",
    ".K..............",
    "..............K.",
    ".K.K.K.K.K.K.K..",
    "................",
    "................",
]
PEN = [
    "................",
    "...........KK...",
    "..........KRRK..",
    ".........KYKRK..",
    "........KYYYK...",
    ".......KYYYK....",
    "......KYYYK.....",
    ".....KYYYK......",
    "....KYYYK.......",
    "...KgYYK........",
    "...KggK.........",
    "..KGgK..........",
    "..KKK...........",
    "..K.............",
    "................",
]


def line():
    """A black line from the top left to the bottom right."""
    img = blank()
    x0, y0, x1, y1 = 1, 1, 14, 13
    for x in range(x0, x1 + 1):
        y = y0 + round((x - x0) * (y1 - y0) / (x1 - x0))
        img[y][x] = COLOURS["K"]
    return img


def rectangle():
    """A grey filled rectangle in a black frame."""
    img = blank()
    for y in range(2, 13):
        for x in range(1, 15):
            edge = y in (2, 12) or x in (1, 14)
            img[y][x] = COLOURS["K"] if edge else COLOURS["G"]
    return img


def strip(images):
    return [sum((img[y] for img in images), []) for y in range(BUTTON_H)]


def tile_icon(size):
    """A map of coloured tiles in a black grid: grass, water, sand and stone."""
    tiles = 4
    cell = size // tiles
    pattern = [
        "NNBB",
        "NYBB",
        "YYNG",
        "GYNN",
    ]
    img = [[0] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            on_grid = x % cell == 0 or y % cell == 0 or x == size - 1 or y == size - 1
            colour = pattern[y // cell][x // cell]
            img[y][x] = COLOURS["K"] if on_grid else COLOURS[colour]
    # A highlight in one tile, the selected chip.
    for i in range(1, cell):
        img[cell + i][cell] = img[cell + i][2 * cell] = COLOURS["R"]
        img[cell][cell + i] = img[2 * cell][cell + i] = COLOURS["R"]
    img[2 * cell][2 * cell] = COLOURS["R"]
    return img


# The desktop's icon theme sizes; the window icon uses the 32 and 16 pixel ones.
ICON_SIZES = (16, 32, 48, 64, 128, 256)


def icon_name(size):
    return "tessellor.png" if size == 32 else f"tessellor_{size}.png"


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    main_images = [from_art(a) for a in (NEW, OPEN, SAVE, CUT, COPY, PASTE, ABOUT)]
    map_images = [from_art(SELECT), from_art(PEN), line(), rectangle()]
    write_png(os.path.join(res, "images", "toolbar_main.png"), strip(main_images))
    write_png(os.path.join(res, "images", "toolbar_maptool.png"), strip(map_images))
    for size in ICON_SIZES:
        write_png(os.path.join(res, "icons", icon_name(size)), tile_icon(size))


if __name__ == "__main__":
    main()
