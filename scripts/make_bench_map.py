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


def world(size, seed=1):
    rng = random.Random(seed)
    patches = (size + PATCH) // PATCH + 1
    kinds = [[rng.choice(TERRAINS) for _ in range(patches)] for _ in range(patches)]
    cells = []
    for x in range(size + 1):  # column by column, as the file holds them
        for y in range(size + 1):
            # Edges between patches wander a little, so they are not straight lines.
            px = (x + rng.randrange(3)) // PATCH
            py = (y + rng.randrange(3)) // PATCH
            cells.append(rng.choice(kinds[px][py]))
    return struct.pack("<II", size, size) + struct.pack("<%dH" % len(cells), *cells)


if __name__ == "__main__":
    size, out = int(sys.argv[1]), sys.argv[2]
    with open(out, "wb") as f:
        f.write(world(size))
