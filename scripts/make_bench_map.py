#!/usr/bin/env python3
"""Writes a W x W .map of a made-up world for the render benchmark: meadows, lakes, forests,
sand and villages in patches, drawn from examples/chips.bmp. The same seed gives the same map."""
import random
import struct
import sys

GRASS = [0] * 85 + [1] * 10 + [4] * 3 + [2, 3]
WATER = [8] * 90 + [9] * 8 + [11] * 2
FOREST = [24] * 45 + [25] * 35 + [26] * 10 + [0] * 8 + [27, 28]
SAND = [5] * 80 + [6] * 15 + [20] * 5
VILLAGE = [0] * 40 + [7] * 15 + [48] * 10 + [32, 33, 36, 37, 38, 39] * 4 + [40, 41, 44, 47, 62, 63]
TERRAINS = [GRASS] * 6 + [WATER] * 2 + [FOREST] * 2 + [SAND, VILLAGE]
PATCH = 24  # cells a side of one terrain patch


def world(size, seed=1, height=None):
    """A size x size map, or size wide and height tall."""
    height = size if height is None else height
    rng = random.Random(seed)
    patches = (max(size, height) + PATCH) // PATCH + 1
    kinds = [[rng.choice(TERRAINS) for _ in range(patches)] for _ in range(patches)]
    cells = []
    for x in range(size + 1):  # column by column, as the file holds them
        for y in range(height + 1):
            # Edges between patches wander a little, so they are not straight lines.
            px = (x + rng.randrange(3)) // PATCH
            py = (y + rng.randrange(3)) // PATCH
            cells.append(rng.choice(kinds[px][py]))
    return struct.pack("<II", size, height) + struct.pack("<%dH" % len(cells), *cells)


def cells_map(size, cell):
    """A W x W .map whose cell (x, y) is cell(x, y)."""
    cells = [cell(x, y) for x in range(size + 1) for y in range(size + 1)]
    return struct.pack("<II", size, size) + struct.pack("<%dH" % len(cells), *cells)


def even(size, seed=1):
    """Cells spread evenly over the 64 chips of flat_sheet()."""
    rng = random.Random(seed)
    return cells_map(size, lambda x, y: rng.randrange(64))


def one_chip(size):
    """Every cell the sheet's first chip."""
    return cells_map(size, lambda x, y: 0)


def flat_sheet():
    """A 128 x 128 24-bit BMP of 8 x 8 flat-coloured chips of 16 x 16, each with a darker border."""
    side = 128
    rows = []
    for y in range(side - 1, -1, -1):  # bottom-up, as a BMP stores its rows
        row = bytearray()
        for x in range(side):
            c = (y // 16) * 8 + x // 16
            rgb = [(c * 37) % 200 + 40, (c * 91) % 200 + 40, (c * 53) % 200 + 40]
            if x % 16 in (0, 15) or y % 16 in (0, 15):
                rgb = [v // 2 for v in rgb]
            row += bytes(reversed(rgb))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) +
            pixels)


if __name__ == "__main__":
    size, out = int(sys.argv[1]), sys.argv[2]
    with open(out, "wb") as f:
        f.write(world(size))
