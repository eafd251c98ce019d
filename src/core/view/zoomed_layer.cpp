/*
 * Draws the map layer, a single chip or the grid lines at a zoom level into a buffer whose
 * top-left pixel is screen pixel (ox, oy). Actual size goes straight to DrawMapLayer. A reduction
 * that divides the chip sides draws cells from a shrunk sheet; other levels draw the map one to
 * one into a scratch buffer, then repeat or average its pixels. That scratch buffer is shared by
 * all such drawings on a thread, so each must be used up before the next begins.
 */
#include "core/view/zoomed_layer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/doc/chip_index.h"
#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"
#include "core/view/pixel_ops.h"
#include "core/view/reduced_chips.h"

namespace {

// Screen pixels a side of one piece of the one-to-one drawing covers when zoomed out.
constexpr int64_t PIECE = 64;

struct Span {
    int64_t from, to;  // screen pixels, to excluded
};

// The part of [from, to) that lands in dst along an axis of `limit` pixels from `origin`.
Span InDst(int64_t from, int64_t to, int64_t origin, int64_t limit) {
    // With no overlap, from ends up at or past to; callers test for that before they draw.
    return Span{std::max(from, origin), std::min(to, origin + limit)};
}

// A scratch buffer for the one-to-one drawing, black, of that size.
PixelBuffer Scratch(int64_t width, int64_t height) {
    // Reused from call to call, so the next call on this thread overwrites the buffer handed out
    // before.
    thread_local std::vector<uint32_t> pixels;
    pixels.assign(size_t(width * height), PIXEL_BLACK);
    // Key 0, because the same memory holds different pixels after each drawing.
    return PixelBuffer{pixels.data(), int32_t(width), int32_t(height), int32_t(width), 0};
}

// The map pixels [left, right) x [top, bottom) one to one, into a scratch buffer.
PixelBuffer MapOneToOne(const CTessellorDoc& doc, const PixelBuffer* chips, int64_t left,
                        int64_t top, int64_t right, int64_t bottom) {
    PixelBuffer scratch = Scratch(right - left, bottom - top);
    const PixelRect clip{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
    // The origin is the clip's own corner, so map pixel (left, top) lands on scratch pixel (0, 0).
    // What the layer does not cover stays black.
    DrawMapLayer(doc, chips, scratch, clip, int32_t(left), int32_t(top));
    return scratch;
}

// `count` pixels from in[0], each repeated `up` times, the first `skip` of the repeats left out.
void RepeatPixels(const uint32_t* in, int64_t skip, int64_t up, uint32_t* out, int64_t count) {
    in += skip / up;
    // The first pixel may be partly used up: with up 3 and skip 5, reading starts at in[1] with 2
    // repeats gone, so it is written once and the following ones three times each.
    int64_t phase = skip % up;
    for (int64_t x = 0; x < count; phase = 0) {
        const uint32_t pixel = *in++;
        const int64_t n = std::min(up - phase, count - x);
        std::fill_n(out + x, n, pixel);
        x += n;
    }
}

// Zoomed in: every screen pixel of the clip shows the map pixel under it.
void DrawMagnified(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst, Span xs,
                   Span ys, int64_t ox, int64_t oy, ZoomLevel level) {
    // Takes just the map pixels that show: at 3 to 1, screen columns 4 to 9 need map columns 1 to
    // 3. The end is the last visible pixel's map pixel plus one.
    const int64_t mx0 = MapOf(xs.from, level), my0 = MapOf(ys.from, level);
    const PixelBuffer src =
        MapOneToOne(doc, chips, mx0, my0, MapOf(xs.to - 1, level) + 1, MapOf(ys.to - 1, level) + 1);
    const int64_t width = xs.to - xs.from;
    int64_t lastRow = -1;
    for (int64_t sy = ys.from; sy < ys.to; ++sy) {
        uint32_t* out = PixelAt(dst, xs.from - ox, sy - oy);
        const int64_t row = MapOf(sy, level) - my0;
        // Neighbouring screen rows often show the same map row, so the row just finished above is
        // copied. lastRow starts at -1, which no row equals, so the first row is never copied from
        // outside the area.
        if (row == lastRow) {
            std::memcpy(out, out - dst.stride, size_t(width) * 4);
            continue;
        }
        lastRow = row;
        // The skip is how far into its first map pixel the row starts: screen column 4 at 3 to 1
        // gives 4 - 1 * 3 = 1.
        RepeatPixels(PixelAt(src, 0, row), xs.from - mx0 * level.up, level.up, out, width);
    }
}

// Zoomed out by a factor that does not divide the chip size: piece by piece, one to one,
// then averaged.
void DrawAveraged(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst, Span xs,
                  Span ys, int64_t ox, int64_t oy, ZoomLevel level) {
    const int64_t d = level.down;
    // Working in pieces bounds the scratch buffer: at 1/16 a piece needs at most 1024 x 1024 map
    // pixels, however large the window is.
    for (int64_t top = ys.from; top < ys.to; top += PIECE)
        for (int64_t left = xs.from; left < xs.to; left += PIECE) {
            const int64_t right = std::min(left + PIECE, xs.to);
            const int64_t bottom = std::min(top + PIECE, ys.to);
            const PixelBuffer src =
                MapOneToOne(doc, chips, left * d, top * d, right * d, bottom * d);
            for (int64_t sy = top; sy < bottom; ++sy) {
                uint32_t* out = PixelAt(dst, left - ox, sy - oy);
                // Each d x d box lies wholly inside the scratch buffer, so d * d is exactly the
                // number of pixels summed.
                for (int64_t sx = left; sx < right; ++sx)
                    *out++ = BoxAverage(src, (sx - left) * d, (sy - top) * d, (sx - left + 1) * d,
                                        (sy - top + 1) * d, d * d);
            }
        }
}

// Zoomed out by a factor that divides the chip size: the cells from the reduced sheet.
void DrawReduced(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                 const PixelRect& screenClip, int64_t ox, int64_t oy, ZoomLevel level) {
    const int64_t d = level.down;
    // The end is one past the first map pixel of the last screen pixel, not past its whole block.
    // At 1/4 a right of 10 gives 37; the cell holding pixel 36 also holds 37 to 39, as chip sides
    // are multiples of 4. An end of 40 would add a needless column for 4-pixel chips, since
    // MapLayerCells includes the edge.
    const PixelRect mapClip{int32_t(MapOf(screenClip.left, level)),
                            int32_t(MapOf(screenClip.top, level)),
                            int32_t(MapOf(screenClip.right - 1, level) + 1),
                            int32_t(MapOf(screenClip.bottom - 1, level) + 1)};
    // Chips per row come from the full-size widths; shrinking the sheet does not change how many
    // chips lie in a row.
    const ChipGrid grid{doc.m_chipWidth / d, doc.m_chipHeight / d,
                        ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth)};
    const PixelBuffer* reduced =
        chips && !chips->IsNull() ? &ReducedChips(*chips, int32_t(d)) : nullptr;
    DrawCells(doc, MapLayerCells(doc, mapClip), reduced, grid, dst, ox, oy);
}

// Both sides must be multiples, so that every chip starts and ends on a whole screen pixel: 24 x
// 16 chips pass for 8 but not for 16.
bool Divides(int64_t d, const CTessellorDoc& doc) {
    return doc.m_chipWidth % d == 0 && doc.m_chipHeight % d == 0;
}

// The colour of screen pixel (sx, sy) of a chip whose map pixels start at (cx, cy) and whose
// sheet pixels start at (px, py).
uint32_t ChipPixelAt(const PixelBuffer* chips, int64_t sx, int64_t sy, int64_t cx, int64_t cy,
                     int64_t px, int64_t py, int64_t cw, int64_t ch, ZoomLevel level) {
    if (!chips || chips->IsNull()) return PIXEL_BLACK;
    // Zoomed out, a screen pixel can begin before the chip does. With 10-pixel chips at 1/4,
    // screen pixel 2 starts at map pixel 8 while chip 1 starts at 10; the offset of -2 becomes 0,
    // which keeps the neighbouring chip of the sheet out.
    const int64_t l = std::max<int64_t>(MapOf(sx, level) - cx, 0);
    const int64_t t = std::max<int64_t>(MapOf(sy, level) - cy, 0);
    if (level.down == 1) {
        const int64_t x = px + l, y = py + t;
        return x < chips->width && y < chips->height ? *PixelAt(*chips, x, y) : PIXEL_BLACK;
    }
    // The far side is cut to the chip likewise: for chip 0 in that example, screen pixel 2 reaches
    // to 12 but r stops at 10.
    const int64_t r = std::min<int64_t>(MapOf(sx + 1, level) - cx, cw);
    const int64_t b = std::min<int64_t>(MapOf(sy + 1, level) - cy, ch);
    // The count is the cut box's size rather than down squared, so the part of the screen pixel
    // outside the chip does not darken it.
    return BoxAverage(*chips, px + l, py + t, px + r, py + b, (r - l) * (b - t));
}

}  // namespace

void DrawMapLayerAt(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                    const PixelRect& screenClip, int64_t ox, int64_t oy, ZoomLevel level) {
    // At actual size screen and map pixels coincide, so the clip and origin pass through
    // unchanged.
    if (level.IsActual()) {
        DrawMapLayer(doc, chips, dst, screenClip, int32_t(ox), int32_t(oy));
        return;
    }
    // A chip side of 0 has to stop here, since Divides would accept it for any factor.
    if (dst.IsNull() || screenClip.IsEmpty() || doc.m_chipWidth == 0 || doc.m_chipHeight == 0)
        return;
    if (level.down > 1 && Divides(level.down, doc)) {
        DrawReduced(doc, chips, dst, screenClip, ox, oy, level);
        return;
    }
    const Span xs = InDst(screenClip.left, screenClip.right, ox, dst.width);
    const Span ys = InDst(screenClip.top, screenClip.bottom, oy, dst.height);
    if (xs.from >= xs.to || ys.from >= ys.to) return;
    // Actual size has already returned, so a down of 1 means zoomed in.
    if (level.down == 1)
        DrawMagnified(doc, chips, dst, xs, ys, ox, oy, level);
    else
        DrawAveraged(doc, chips, dst, xs, ys, ox, oy, level);
}

void DrawChipAt(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                uint16_t index, int64_t x, int64_t y, int64_t ox, int64_t oy, ZoomLevel level) {
    const int64_t cw = doc.m_chipWidth, ch = doc.m_chipHeight;
    // Start rounds down and end rounds up, so the chip covers every screen pixel it touches. With
    // 10-pixel chips at 1/4, cell 0 takes pixels 0 to 2 and cell 1 takes 2 to 4; they share pixel
    // 2, and the one drawn later keeps it.
    const Span xs = InDst(ScreenOf(x * cw, level), ScreenEnd((x + 1) * cw, level), ox, dst.width);
    const Span ys = InDst(ScreenOf(y * ch, level), ScreenEnd((y + 1) * ch, level), oy, dst.height);
    if (dst.IsNull() || xs.from >= xs.to || ys.from >= ys.to) return;
    ChipPosition pos{0, 0};
    // An index without a position in the sheet skips both shortcuts and comes out black in the
    // last loop.
    const bool known =
        ChipPositionOf(index, ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth), pos);
    // A preview may cover the whole window with chips: the common cases without a division
    // or an average per pixel.
    const bool sheet = known && chips && !chips->IsNull();
    const int64_t d = level.down;
    if (sheet && d > 1 && Divides(d, doc)) {
        // The position in the shrunk sheet scales along: column 3 of 32-pixel chips at 1/4 starts
        // at 3 * 8 = 24. The copy clips to dst itself, so it takes the whole chip instead of xs
        // and ys.
        CopyPixels64(&ReducedChips(*chips, int32_t(d)), pos.column * (cw / d), pos.row * (ch / d),
                     dst, ScreenOf(x * cw, level) - ox, ScreenOf(y * ch, level) - oy, cw / d,
                     ch / d);
        return;
    }
    // RepeatPixels reads without bounds checks, so this needs the whole chip inside the sheet. A
    // chip cut by the sheet's edge goes to the loop below, which tests each pixel.
    if (sheet && d == 1 && (pos.column + 1) * cw <= chips->width &&
        (pos.row + 1) * ch <= chips->height) {
        // Screen pixels of the chip that lie left of dst.
        const int64_t skip = xs.from - ScreenOf(x * cw, level);
        for (int64_t sy = ys.from; sy < ys.to; ++sy)
            RepeatPixels(PixelAt(*chips, pos.column * cw, pos.row * ch + MapOf(sy, level) - y * ch),
                         skip, level.up, PixelAt(dst, xs.from - ox, sy - oy), xs.to - xs.from);
        return;
    }
    // What remains: factors that do not divide the chip, chips partly beyond the sheet, and chips
    // drawn black.
    for (int64_t sy = ys.from; sy < ys.to; ++sy) {
        uint32_t* out = PixelAt(dst, xs.from - ox, sy - oy);
        for (int64_t sx = xs.from; sx < xs.to; ++sx)
            *out++ = known ? ChipPixelAt(chips, sx, sy, x * cw, y * ch, pos.column * cw,
                                         pos.row * ch, cw, ch, level)
                           : PIXEL_BLACK;
    }
}

// The grid shows once a chip is at least 4 screen pixels on both sides, compared without dividing:
// a 16-pixel chip passes at 1/4 (16 >= 16) but not at 1/8 (16 >= 32).
bool GridShows(const CTessellorDoc& doc, ZoomLevel level) {
    return int64_t(doc.m_chipWidth) * level.up >= 4 * int64_t(level.down) &&
           int64_t(doc.m_chipHeight) * level.up >= 4 * int64_t(level.down);
}

void DrawGridAt(const CTessellorDoc& doc, PixelBuffer& dst, const PixelRect& screenClip, int64_t ox,
                int64_t oy, ZoomLevel level) {
    // GridShows also fails for a chip side of 0, which keeps the divisions by cw and ch below
    // valid.
    if (dst.IsNull() || !GridShows(doc, level)) return;
    const int64_t cw = doc.m_chipWidth, ch = doc.m_chipHeight;
    const int64_t columns = int64_t(LastWalked(doc.m_mapWidth)) + 1;
    const int64_t rows = int64_t(LastWalked(doc.m_mapHeight)) + 1;
    const Span xs =
        InDst(std::max<int64_t>(screenClip.left, 0),
              std::min(int64_t(screenClip.right), ScreenEnd(columns * cw, level)), ox, dst.width);
    const Span ys =
        InDst(std::max<int64_t>(screenClip.top, 0),
              std::min(int64_t(screenClip.bottom), ScreenEnd(rows * ch, level)), oy, dst.height);
    if (xs.from >= xs.to || ys.from >= ys.to) return;
    // Lines run only between cells, so column 0 gets none and neither does the map's right edge.
    // The search starts at the cell holding the first visible pixel, whose line may lie left of
    // it: with 16-pixel chips at actual size and xs.from 40, column 2's line at 32 is skipped and
    // 48 is the first drawn.
    for (int64_t c = std::max<int64_t>(1, MapOf(xs.from, level) / cw); c < columns; ++c) {
        const int64_t sx = ScreenOf(c * cw, level);
        if (sx >= xs.to) break;
        if (sx < xs.from) continue;
        for (int64_t sy = ys.from; sy < ys.to; ++sy) *PixelAt(dst, sx - ox, sy - oy) = GRID_COLOUR;
    }
    for (int64_t r = std::max<int64_t>(1, MapOf(ys.from, level) / ch); r < rows; ++r) {
        const int64_t sy = ScreenOf(r * ch, level);
        // Positions grow with r, so no later line can be visible either.
        if (sy >= ys.to) break;
        if (sy < ys.from) continue;
        std::fill_n(PixelAt(dst, xs.from - ox, sy - oy), xs.to - xs.from, GRID_COLOUR);
    }
}
