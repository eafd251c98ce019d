#!/usr/bin/env python3
"""Draws the example chip sheet and village map into examples/.

examples/chips.bmp: 128 x 128 pixels, 24-bit, 8 x 8 chips of 16 x 16 pixels.
examples/village.map: a 20 x 15 map (21 x 16 cells walked) made of those chips.

Standard library only; the output is the same on every run.
"""

import os
import random
import struct

CHIP = 16
COLS = 8
SHEET = CHIP * COLS

GRASS = [(76, 153, 60), (62, 134, 50), (96, 172, 72)]
WATER = [(52, 110, 200), (40, 92, 178), (104, 156, 232)]
DEEP = [(30, 66, 150), (24, 54, 128), (52, 96, 182)]
SAND = [(222, 200, 140), (204, 182, 122), (236, 218, 166)]
DIRT = [(166, 120, 72), (142, 100, 58), (184, 140, 90)]
STONE = [(142, 142, 150), (112, 112, 122), (176, 176, 184)]
WOOD = (150, 98, 52)
WOOD_D = (104, 66, 34)
WOOD_L = (190, 134, 80)
LEAF = (38, 112, 46)
LEAF_D = (24, 80, 34)
LEAF_L = (74, 150, 66)
BARK = (110, 72, 40)
BLACK = (20, 20, 24)
WHITE = (240, 240, 236)
RED = (206, 44, 44)
YELLOW = (246, 214, 60)
SHORE = (232, 214, 160)


class Sheet:
    def __init__(self):
        self.pixels = [[(0, 0, 0)] * SHEET for _ in range(SHEET)]

    def chip(self, index):
        return Chip(self, (index % COLS) * CHIP, (index // COLS) * CHIP, index)


class Chip:
    """Drawing in one chip's own 16 x 16 coordinates."""

    def __init__(self, sheet, ox, oy, index):
        self.sheet, self.ox, self.oy = sheet, ox, oy
        self.rng = random.Random(index * 7919 + 17)

    def px(self, x, y, c):
        if 0 <= x < CHIP and 0 <= y < CHIP:
            self.sheet.pixels[self.oy + y][self.ox + x] = c

    def get(self, x, y):
        return self.sheet.pixels[self.oy + y][self.ox + x]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.px(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(CHIP):
            for x in range(CHIP):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px(x, y, c)

    def textured(self, palette, speckle=0.18, mask=None):
        for y in range(CHIP):
            for x in range(CHIP):
                if mask and not mask(x, y):
                    continue
                roll = self.rng.random()
                c = palette[0]
                if roll < speckle / 2:
                    c = palette[1]
                elif roll < speckle:
                    c = palette[2]
                self.px(x, y, c)

    def waves(self, palette, mask=None):
        self.textured(palette, 0.0, mask)
        for y in range(2, CHIP, 5):
            start = (y * 3) % 7
            for x in range(start, min(start + 4, CHIP)):
                if not mask or mask(x, y):
                    self.px(x, y, palette[2])
            for x in range(start + 8, min(start + 11, CHIP)):
                if not mask or mask(x, y):
                    self.px(x, y, palette[2])

    def blend(self, inside, inside_fill, outside_fill, edge):
        """Terrain made of two kinds split by a mask, with an edge line between them."""
        outside_fill(lambda x, y: not inside(x, y))
        inside_fill(inside)
        for y in range(CHIP):
            for x in range(CHIP):
                if not inside(x, y):
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < CHIP and 0 <= ny < CHIP and not inside(nx, ny):
                        self.px(x, y, edge)
                        break


def grass(c, mask=None):
    c.textured(GRASS, 0.2, mask)


def tufts(c):
    grass(c)
    for x, y in ((3, 4), (10, 2), (12, 11), (5, 12)):
        c.px(x, y, GRASS[2])
        c.px(x + 1, y - 1, GRASS[2])
        c.px(x + 2, y, GRASS[2])


def flowers(c, petal, centre):
    grass(c)
    for x, y in ((4, 4), (11, 6), (6, 11), (12, 13)):
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            c.px(x + dx, y + dy, petal)
        c.px(x, y, centre)


def tall_grass(c):
    grass(c)
    for x in range(1, CHIP, 3):
        h = 5 + (x * 5) % 6
        for y in range(CHIP - h, CHIP - 1):
            c.px(x, y, GRASS[1] if y % 2 else GRASS[2])


def cobbles(c):
    c.rect(0, 0, CHIP, CHIP, STONE[1])
    for row, y in enumerate(range(0, CHIP, 4)):
        shift = 2 if row % 2 else 0
        for x in range(-shift, CHIP, 5):
            c.rect(x + 1, y + 1, x + 4, y + 3, STONE[0])
            c.px(x + 1, y + 1, STONE[2])


def water(c, mask=None):
    c.waves(WATER, mask)


def lily(c):
    water(c)
    c.disc(8, 8, 5, (60, 150, 60))
    for i in range(5):
        c.px(8 + i, 8 - i // 2, WATER[0])
    c.disc(9, 7, 1.5, (240, 160, 200))


def shore(c, inside):
    c.blend(inside, lambda m: water(c, m), lambda m: grass(c, m), SHORE)


def corner(cx, cy):
    return lambda x, y: (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 < 100


def rock(c):
    grass(c)
    c.disc(8, 9, 5, STONE[1])
    c.disc(7, 8, 4, STONE[0])
    c.px(5, 6, STONE[2])
    c.px(6, 6, STONE[2])


def stone_floor(c):
    c.rect(0, 0, CHIP, CHIP, STONE[1])
    for y0 in (0, 8):
        for x0 in (0, 8):
            c.rect(x0 + 1, y0 + 1, x0 + 8, y0 + 8, STONE[0])
            c.rect(x0 + 1, y0 + 1, x0 + 7, y0 + 2, STONE[2])


def snow(c):
    c.textured([(236, 240, 248), (206, 216, 232), (255, 255, 255)], 0.15)


def tree(c):
    grass(c)
    c.rect(7, 11, 9, 15, BARK)
    c.disc(8, 7, 6.5, LEAF_D)
    c.disc(8, 6.5, 5.5, LEAF)
    c.disc(6, 5, 2, LEAF_L)


def pine(c):
    grass(c)
    c.rect(7, 13, 9, 16, BARK)
    for y in range(1, 14):
        half = (y + 1) // 2
        for x in range(8 - half, 8 + half):
            c.px(x, y, LEAF_D if (x + y) % 4 == 0 else (30, 96, 50))


def bush(c):
    grass(c)
    c.disc(5, 10, 4, LEAF_D)
    c.disc(11, 10, 4, LEAF_D)
    c.disc(8, 8, 4.5, LEAF)
    c.px(6, 7, RED)
    c.px(11, 9, RED)


def stump(c):
    grass(c)
    c.rect(4, 7, 12, 13, BARK)
    c.disc(8, 7, 4, WOOD_L)
    c.disc(8, 7, 2, WOOD)


def mushroom(c):
    grass(c)
    c.rect(7, 8, 10, 13, WHITE)
    c.disc(8.5, 7, 4.5, RED)
    c.rect(4, 7, 13, 9, GRASS[0])
    c.rect(7, 7, 10, 8, WHITE)
    c.px(7, 4, WHITE)
    c.px(10, 5, WHITE)


def hedge(c):
    c.textured([LEAF, LEAF_D, LEAF_L], 0.35)


def cactus(c):
    c.textured(SAND, 0.15)
    c.rect(7, 2, 10, 15, (60, 140, 70))
    c.rect(3, 6, 5, 10, (60, 140, 70))
    c.rect(3, 9, 7, 11, (60, 140, 70))
    c.rect(12, 4, 14, 8, (60, 140, 70))
    c.rect(10, 7, 14, 9, (60, 140, 70))


def log(c):
    grass(c)
    c.rect(1, 7, 15, 12, BARK)
    c.rect(1, 8, 15, 9, WOOD)
    c.disc(14, 9.5, 2.5, WOOD_L)


def bricks(c, mortar, brick, light):
    c.rect(0, 0, CHIP, CHIP, mortar)
    for row, y in enumerate(range(0, CHIP, 4)):
        shift = 4 if row % 2 else 0
        for x in range(-shift, CHIP, 8):
            c.rect(x, y, x + 7, y + 3, brick)
            c.rect(x, y, x + 7, y + 1, light)


def battlement(c):
    bricks(c, (90, 90, 98), STONE[0], STONE[2])
    c.rect(0, 0, CHIP, 4, (80, 140, 200))
    for x in (0, 8):
        c.rect(x, 0, x + 4, 4, STONE[0])


def planks(c):
    c.rect(0, 0, CHIP, CHIP, WOOD)
    for y in range(0, CHIP, 4):
        c.rect(0, y, CHIP, y + 1, WOOD_D)
    for y, x in ((0, 5), (4, 11), (8, 3), (12, 9)):
        c.rect(x, y, x + 1, y + 4, WOOD_D)


def roof(c, tile, dark):
    c.rect(0, 0, CHIP, CHIP, tile)
    for y in range(3, CHIP, 4):
        c.rect(0, y, CHIP, y + 1, dark)
    for y0 in range(0, CHIP, 4):
        shift = 2 if (y0 // 4) % 2 else 0
        for x in range(shift, CHIP, 4):
            c.rect(x, y0, x + 1, y0 + 3, dark)


def door(c):
    bricks(c, (120, 60, 40), (176, 84, 58), (204, 112, 80))
    c.rect(3, 3, 13, 16, WOOD_D)
    c.rect(4, 4, 12, 16, WOOD)
    c.rect(8, 4, 9, 16, WOOD_D)
    c.px(10, 10, YELLOW)


def window(c):
    bricks(c, (120, 60, 40), (176, 84, 58), (204, 112, 80))
    c.rect(3, 3, 13, 12, WOOD_D)
    c.rect(4, 4, 12, 11, (150, 200, 240))
    c.rect(7, 4, 9, 11, WOOD_D)
    c.rect(4, 7, 12, 8, WOOD_D)


def fence(c, horizontal):
    grass(c)
    if horizontal:
        c.rect(0, 5, CHIP, 7, WOOD)
        c.rect(0, 10, CHIP, 12, WOOD)
        for x in (2, 10):
            c.rect(x, 3, x + 3, 14, WOOD_L)
            c.rect(x + 2, 3, x + 3, 14, WOOD_D)
    else:
        c.rect(6, 0, 10, CHIP, WOOD)
        c.rect(6, 0, 7, CHIP, WOOD_L)
        c.rect(5, 4, 11, 6, WOOD_D)
        c.rect(5, 11, 11, 13, WOOD_D)


def bridge(c, horizontal):
    water(c)
    if horizontal:
        c.rect(0, 2, CHIP, 14, WOOD)
        for x in range(0, CHIP, 4):
            c.rect(x, 2, x + 1, 14, WOOD_D)
        c.rect(0, 2, CHIP, 3, WOOD_L)
        c.rect(0, 13, CHIP, 14, WOOD_D)
    else:
        c.rect(2, 0, 14, CHIP, WOOD)
        for y in range(0, CHIP, 4):
            c.rect(2, y, 14, y + 1, WOOD_D)
        c.rect(2, 0, 3, CHIP, WOOD_L)
        c.rect(13, 0, 14, CHIP, WOOD_D)


def well(c):
    grass(c)
    c.disc(8, 9, 6.5, STONE[1])
    c.disc(8, 9, 5, STONE[0])
    c.disc(8, 9, 3.5, DEEP[1])
    c.rect(2, 1, 3, 9, WOOD_D)
    c.rect(13, 1, 14, 9, WOOD_D)
    c.rect(1, 1, 15, 3, RED)


def signpost(c):
    grass(c)
    c.rect(7, 7, 9, 15, WOOD_D)
    c.rect(2, 2, 14, 8, WOOD)
    c.rect(2, 2, 14, 3, WOOD_L)
    for x in range(4, 12, 2):
        c.px(x, 5, WOOD_D)


def chest(c):
    c.rect(0, 0, CHIP, CHIP, WOOD)
    planks(c)
    c.rect(2, 5, 14, 14, WOOD_D)
    c.rect(3, 6, 13, 13, (196, 136, 60))
    c.rect(3, 8, 13, 9, YELLOW)
    c.rect(7, 8, 9, 11, YELLOW)


def barrel(c):
    grass(c)
    c.rect(4, 2, 12, 15, WOOD)
    c.rect(3, 4, 13, 13, WOOD)
    c.rect(3, 5, 13, 6, (90, 90, 96))
    c.rect(3, 11, 13, 12, (90, 90, 96))
    c.rect(5, 2, 6, 15, WOOD_L)


def path(c, inside):
    c.blend(inside, lambda m: c.textured(DIRT, 0.25, m), lambda m: grass(c, m), DIRT[1])


def band_h(x, y):
    return 4 <= y < 12


def band_v(x, y):
    return 4 <= x < 12


def lava(c):
    c.textured([(220, 70, 20), (170, 40, 10), (255, 170, 40)], 0.3)


def ice(c):
    c.textured([(170, 220, 240), (140, 196, 226), (220, 244, 255)], 0.1)
    for i in range(4, 11):
        c.px(i, 14 - i, WHITE)


def cave(c):
    c.textured(STONE, 0.3)
    c.disc(8, 12, 6, BLACK)
    c.rect(2, 12, 14, 16, BLACK)


def stairs(c):
    c.rect(0, 0, CHIP, CHIP, STONE[1])
    for y in range(0, CHIP, 4):
        c.rect(0, y, CHIP, y + 3, STONE[0])
        c.rect(0, y, CHIP, y + 1, STONE[2])


def torch(c):
    bricks(c, (90, 90, 98), STONE[0], STONE[2])
    c.rect(7, 7, 9, 14, WOOD_D)
    c.disc(8, 5, 3, (255, 140, 30))
    c.disc(8, 5.5, 1.5, YELLOW)


def grave(c):
    grass(c)
    c.rect(4, 5, 12, 14, STONE[0])
    c.disc(8, 5, 4, STONE[0])
    c.rect(7, 5, 9, 11, STONE[1])
    c.rect(5, 7, 11, 8, STONE[1])
    c.rect(3, 14, 13, 15, DIRT[1])


def planter(c):
    c.textured(STONE, 0.1)
    c.rect(2, 8, 14, 15, (170, 90, 60))
    c.rect(1, 7, 15, 9, (196, 110, 76))
    for x, col in ((4, RED), (8, YELLOW), (12, (230, 120, 200))):
        c.rect(x - 1, 4, x, 7, LEAF)
        c.disc(x - 0.5, 3.5, 1.6, col)


def haystack(c):
    grass(c)
    c.disc(8, 9, 6.5, (200, 170, 70))
    c.disc(7, 8, 5, (228, 198, 96))
    for x in range(3, 14, 3):
        c.px(x, 9, (170, 140, 50))


# index -> drawing, in chip order (index = column + row * 8)
CHIPS = [
    # ground
    grass, tufts, lambda c: flowers(c, RED, YELLOW), lambda c: flowers(c, YELLOW, WHITE),
    tall_grass, lambda c: c.textured(SAND, 0.2), lambda c: c.textured(DIRT, 0.25), cobbles,
    # water and its shores (the name says where the water lies)
    water, lambda c: c.waves([WATER[0], WATER[1], WHITE]), lambda c: c.waves(DEEP), lily,
    lambda c: shore(c, lambda x, y: y >= 6), lambda c: shore(c, lambda x, y: y < 10),
    lambda c: shore(c, lambda x, y: x >= 6), lambda c: shore(c, lambda x, y: x < 10),
    # pond corners, then rock, floor, snow and beach
    lambda c: shore(c, corner(16, 16)), lambda c: shore(c, corner(0, 16)),
    lambda c: shore(c, corner(16, 0)), lambda c: shore(c, corner(0, 0)),
    rock, stone_floor, snow,
    lambda c: c.blend(lambda x, y: y >= 8, lambda m: water(c, m),
                      lambda m: c.textured(SAND, 0.2, m), WHITE),
    # plants
    tree, pine, bush, stump, mushroom, hedge, cactus, log,
    # buildings
    lambda c: bricks(c, (120, 60, 40), (176, 84, 58), (204, 112, 80)),
    lambda c: bricks(c, (90, 90, 98), STONE[0], STONE[2]), battlement, planks,
    lambda c: roof(c, (190, 56, 48), (130, 34, 30)), lambda c: roof(c, (60, 90, 170), (36, 56, 120)),
    door, window,
    # props
    lambda c: fence(c, True), lambda c: fence(c, False), lambda c: bridge(c, True),
    lambda c: bridge(c, False), well, signpost, chest, barrel,
    # paths on grass: straight, cross, the four bends, and a junction open to the top
    lambda c: path(c, band_h), lambda c: path(c, band_v),
    lambda c: path(c, lambda x, y: band_h(x, y) or band_v(x, y)),
    lambda c: path(c, lambda x, y: (band_h(x, y) and x >= 4) or (band_v(x, y) and y >= 4)),
    lambda c: path(c, lambda x, y: (band_h(x, y) and x < 12) or (band_v(x, y) and y >= 4)),
    lambda c: path(c, lambda x, y: (band_h(x, y) and x >= 4) or (band_v(x, y) and y < 12)),
    lambda c: path(c, lambda x, y: (band_h(x, y) and x < 12) or (band_v(x, y) and y < 12)),
    lambda c: path(c, lambda x, y: band_h(x, y) or (band_v(x, y) and y < 12)),
    # odds and ends
    lava, ice, cave, stairs, torch, grave, planter, haystack,
]
assert len(CHIPS) == COLS * COLS

# Names for the map below.
GRASS_, TUFTS, RED_FLOWERS, YELLOW_FLOWERS, TALL_GRASS = 0, 1, 2, 3, 4
WATER_, RIPPLE, LILY = 8, 9, 11
SHORE_N, SHORE_S, SHORE_W, SHORE_E = 12, 13, 14, 15
CORNER_NW, CORNER_NE, CORNER_SW, CORNER_SE = 16, 17, 18, 19
ROCK = 20
TREE, PINE, BUSH, STUMP, MUSHROOM = 24, 25, 26, 27, 28
LOG = 31
BRICK, STONE_WALL, ROOF_RED = 32, 33, 36
DOOR, WINDOW = 38, 39
FENCE_H, FENCE_V = 40, 41
WELL, SIGN, BARREL = 44, 45, 47
PATH_H, PATH_V, PATH_T_UP = 48, 49, 55
PLANTER, HAYSTACK = 62, 63


def village():
    """A 20 x 15 village: columns 0..20 and rows 0..15 are walked."""
    w, h = 20, 15
    rng = random.Random(2024)
    m = [[GRASS_] * (h + 1) for _ in range(w + 1)]  # m[x][y]

    def put(x, y, v):
        m[x][y] = v

    for x in range(w + 1):
        for y in range(h + 1):
            roll = rng.random()
            if roll < 0.12:
                put(x, y, TUFTS)
            elif roll < 0.15:
                put(x, y, TALL_GRASS)
    # a forest edge all around
    for x in range(w + 1):
        put(x, 0, PINE if x % 3 == 0 else TREE)
        put(x, h, TREE if x % 2 == 0 else PINE)
    for y in range(h + 1):
        put(0, y, TREE if y % 2 == 0 else PINE)
        put(w, y, PINE if y % 2 == 0 else TREE)
    # the pond
    x0, x1, y0, y1 = 3, 8, 8, 12
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            put(x, y, WATER_)
    for x in range(x0 + 1, x1):
        put(x, y0, SHORE_N)
        put(x, y1, SHORE_S)
    for y in range(y0 + 1, y1):
        put(x0, y, SHORE_W)
        put(x1, y, SHORE_E)
    put(x0, y0, CORNER_NW)
    put(x1, y0, CORNER_NE)
    put(x0, y1, CORNER_SW)
    put(x1, y1, CORNER_SE)
    put(5, 10, LILY)
    put(6, 9, RIPPLE)
    put(4, 11, RIPPLE)
    put(7, 11, LILY)
    # the main road and the lane up to the house door
    for x in range(0, w + 1):
        put(x, 6, PATH_H)
    put(15, 6, PATH_T_UP)
    put(15, 5, PATH_V)
    # the house
    for x in range(14, 18):
        put(x, 2, ROOF_RED)
        put(x, 3, ROOF_RED)
        put(x, 4, BRICK)
    put(14, 4, WINDOW)
    put(15, 4, DOOR)
    put(17, 4, WINDOW)
    put(18, 4, BARREL)
    put(13, 4, HAYSTACK)
    # a fenced flower garden south of the road
    for x in range(13, 19):
        put(x, 8, FENCE_H)
        put(x, 12, FENCE_H)
    for y in range(9, 12):
        put(13, y, FENCE_V)
        put(18, y, FENCE_V)
        for x in range(14, 18):
            put(x, y, RED_FLOWERS if (x + y) % 2 else YELLOW_FLOWERS)
    put(15, 10, PLANTER)
    # the well, a sign at the road, and bits of the woods
    put(10, 3, WELL)
    put(2, 5, SIGN)
    for x, y, v in ((3, 2, BUSH), (6, 3, ROCK), (4, 4, STUMP), (8, 2, MUSHROOM), (1, 13, BUSH),
                    (10, 13, ROCK), (11, 10, LOG), (2, 9, TALL_GRASS), (19, 14, MUSHROOM),
                    (7, 4, YELLOW_FLOWERS), (11, 2, RED_FLOWERS), (9, 9, RED_FLOWERS),
                    (12, 14, BUSH), (19, 2, BUSH)):
        put(x, y, v)
    return w, h, m


def bmp_bytes(pixels):
    height, width = len(pixels), len(pixels[0])
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + b"\0" * (row_size - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def map_bytes(w, h, m):
    out = bytearray(struct.pack("<II", w, h))
    for x in range(w + 1):  # column by column
        for y in range(h + 1):
            out += struct.pack("<H", m[x][y])
    return bytes(out)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "examples")
    os.makedirs(root, exist_ok=True)
    sheet = Sheet()
    for index, draw in enumerate(CHIPS):
        draw(sheet.chip(index))
    with open(os.path.join(root, "chips.bmp"), "wb") as f:
        f.write(bmp_bytes(sheet.pixels))
    with open(os.path.join(root, "village.map"), "wb") as f:
        f.write(map_bytes(*village()))


if __name__ == "__main__":
    main()
