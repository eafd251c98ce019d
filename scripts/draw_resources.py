#!/usr/bin/env python3
"""Draws the tool bar image strips, the application icon and the map file's icon under res/.

Every picture uses the sixteen colours of the classic 4-bit palette plus one transparent
entry, so the buttons keep the old 16-colour look. The strips come at the device pixel ratios
1, 1.5, 2 and 3, each in a light variant (the design as it is) and a dark one (the same with a
light outline, for dark themes); the icons come in every theme size and as SVG. Run it from
anywhere; it writes next to itself in ../res.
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


# The fill tool's paint bucket, tipped over and pouring.
FILL = [
    "................",
    "......KK........",
    ".....K..K.......",
    ".....K..K.......",
    "....KKWWKK......",
    "...KWWWWWWK.....",
    "..KWWWWWWWWK....",
    ".KGWWWWWWWWWKB..",
    "..KGWWWWWWWKBB..",
    "...KGWWWWWKBBB..",
    "....KGWWWK.BBB..",
    ".....KGWK..BBB..",
    "......KK....B...",
    "................",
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
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def luminance(index):
    """WCAG relative luminance of a palette entry."""
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in PALETTE[index])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ink(a, b):
    """Of two neighbouring pixels the one a line is made of: any colour over transparency,
    the darker over the lighter, so that lines stay unbroken and fills give way."""
    if a == CLEAR or b == CLEAR:
        return b if a == CLEAR else a
    return a if luminance(a) <= luminance(b) else b


def widen_half(line):
    """Every two pixels become three, the middle one the ink of the pair; a last odd pixel
    becomes two."""
    out = []
    for i in range(0, len(line) - 1, 2):
        out += [line[i], ink(line[i], line[i + 1]), line[i + 1]]
    if len(line) % 2:
        out += [line[-1]] * 2
    return out


def scaled(img, scale):
    """The image at a device pixel ratio: whole ratios repeat each pixel, 1.5 widens every
    pair of pixels to three. Nothing is blended, so every pixel keeps a palette colour."""
    if scale == 1.5:
        rows = [widen_half(row) for row in img]
        columns = [widen_half(list(col)) for col in zip(*rows)]
        return [list(row) for row in zip(*columns)]
    n = int(scale)
    return [[p for p in row for _ in range(n)] for row in img for _ in range(n)]


# The outline of the dark variant; white keeps 3 : 1 against any button whose luminance is
# at most 0.3, which covers every dark palette.
OUTLINE = COLOURS["W"]
# Pixels darker than this vanish on a dark button, so those on the image's rim (where no
# outline fits) are drawn in the outline colour instead.
DARK_LUMINANCE = 0.3


def outlined(img):
    """The image for dark themes: every transparent pixel beside the picture (in eight
    directions) becomes the light outline, and dark pixels on the image's rim become it too."""
    h, w = len(img), len(img[0])
    out = [row[:] for row in img]
    for y in range(h):
        for x in range(w):
            if img[y][x] == CLEAR:
                near = any(img[ny][nx] != CLEAR
                           for ny in range(max(0, y - 1), min(h, y + 2))
                           for nx in range(max(0, x - 1), min(w, x + 2)))
                if near:
                    out[y][x] = OUTLINE
            elif (x in (0, w - 1) or y in (0, h - 1)) and luminance(img[y][x]) < DARK_LUMINANCE:
                out[y][x] = OUTLINE
    return out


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


def map_file_icon(size):
    """A page with a folded corner holding a small map of tiles: the icon of a .map file."""
    img = blank_square(size)
    t = max(1, size // 32)
    left, right = size * 3 // 16, size - size * 3 // 16 - 1
    top, bottom = 0, size - 1
    fold = size // 4
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            # Distance inside the folded corner's diagonal, negative beyond it.
            inside = (right - x) + (y - top) - fold
            if inside < 0:
                continue
            edge = x < left + t or x > right - t or y < top + t or y > bottom - t or inside < t
            img[y][x] = COLOURS["K"] if edge else COLOURS["W"]
    # The folded-down flap.
    for y in range(top, top + fold + 1):
        for x in range(right - fold, right + 1):
            if x - (right - fold) <= y - top:
                on_edge = x - (right - fold) > y - top - t or x < right - fold + t \
                    or y > top + fold - t
                img[y][x] = COLOURS["K"] if on_edge else COLOURS["g"]
    # Tiles in a black grid below the flap: three by three, two by two where that is too small.
    n = 3 if size >= 24 else 2
    pattern = ["NNB", "NYB", "GYN"]
    gap = t if size >= 24 else 0
    x0, x1 = left + t + 1, right - t - gap - size // 32
    y0, y1 = top + fold + 2 * t, bottom - t - gap - size // 32
    cw, ch = (x1 - x0) / n, (y1 - y0) / n
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            cx, cy = min(n - 1, int((x - x0) / cw)), min(n - 1, int((y - y0) / ch))
            grid = any(abs(x - (x0 + round(i * cw))) < t for i in range(n + 1)) or \
                any(abs(y - (y0 + round(i * ch))) < t for i in range(n + 1))
            img[y][x] = COLOURS["K"] if grid else COLOURS[pattern[cy][cx]]
    return img


def blank_square(size):
    return [[CLEAR] * size for _ in range(size)]


def write_svg(path, pixels):
    """The picture as squares of one unit per pixel, merged into rectangles, drawn with crisp
    edges: sharp at every size, and exact at whole multiples of its own."""
    height, width = len(pixels), len(pixels[0])
    runs = {}
    for y, row in enumerate(pixels):
        x = 0
        while x < width:
            end = x
            while end < width and row[end] == row[x]:
                end += 1
            if row[x] != CLEAR:
                runs.setdefault((x, end, row[x]), []).append(y)
            x = end
    rects = []
    for (x, end, colour), ys in sorted(runs.items(), key=lambda r: (r[1][0], r[0])):
        start = prev = ys[0]
        for y in ys[1:] + [None]:
            if y is not None and y == prev + 1:
                prev = y
                continue
            rects.append((x, start, end - x, prev - start + 1, colour))
            if y is not None:
                start = prev = y
    body = "".join(
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#{"%02x%02x%02x" % PALETTE[c]}"/>\n'
        for x, y, w, h, c in sorted(rects, key=lambda r: (r[1], r[0])))
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n{body}</svg>\n')


# The device pixel ratios of the tool bar images, with the name tail of each strip.
SCALES = ((1, ""), (1.5, "@1.5x"), (2, "@2x"), (3, "@3x"))

# The desktop's icon theme sizes: 16, 24 and 32 at every ratio, and the large ones.
ICON_SIZES = (16, 24, 32, 48, 64, 96, 128, 256)


def icon_name(size):
    return "tessellor.png" if size == 32 else f"tessellor_{size}.png"


def write_strips(folder, name, images):
    for scale, tail in SCALES:
        write_png(os.path.join(folder, f"{name}{tail}.png"),
                  strip([scaled(img, scale) for img in images]))
        write_png(os.path.join(folder, f"{name}_dark{tail}.png"),
                  strip([scaled(outlined(img), scale) for img in images]))


def main():
    res = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
    main_images = [from_art(a) for a in (NEW, OPEN, SAVE, CUT, COPY, PASTE, ABOUT)]
    map_images = [from_art(SELECT), from_art(PEN), line(), rectangle()]
    write_strips(os.path.join(res, "images"), "toolbar_main", main_images)
    write_strips(os.path.join(res, "images"), "toolbar_maptool", map_images)
    # Added beyond the original strips, in a strip of its own (res/toolbars.cpp).
    write_strips(os.path.join(res, "images"), "toolbar_fill", [from_art(FILL)])
    icons = os.path.join(res, "icons")
    for size in ICON_SIZES:
        write_png(os.path.join(icons, icon_name(size)), tile_icon(size))
        write_png(os.path.join(icons, f"application-x-tessellor-map_{size}.png"),
                  map_file_icon(size))
    write_svg(os.path.join(icons, "tessellor.svg"), tile_icon(32))
    write_svg(os.path.join(icons, "application-x-tessellor-map.svg"), map_file_icon(32))


if __name__ == "__main__":
    main()
