#include <algorithm>
#include <cstring>
#include <vector>

#include "core/doc/chip_index.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_renderer.h"
#include "core/view/one_pixel_layer.h"
#include "core/view/pixel_ops.h"

namespace {

// Past this many pixels a library copy is as quick as the inline one.
constexpr int64_t LONG_CHIP_ROW = 64;

// The part of one cell column (or row) that lands inside the destination.
struct CellSpan {
    uint32_t cell;       // column or row of the map
    int64_t dstStart;    // first destination pixel
    int64_t length;      // pixels inside the destination
    int64_t chipOffset;  // first chip pixel drawn
};

// Cells first..last (inclusive) of size `size` drawn from -origin; those that miss [0, limit)
// are left out.
std::vector<CellSpan> VisibleSpans(int64_t first, int64_t last, int64_t size, int64_t origin,
                                   int64_t limit) {
    std::vector<CellSpan> spans;
    for (int64_t c = first; c <= last; ++c) {
        const int64_t start = c * size - origin;
        const int64_t from = std::max<int64_t>(start, 0);
        const int64_t to = std::min<int64_t>(start + size, limit);
        if (from < to) spans.push_back({uint32_t(c), from, to - from, from - start});
    }
    return spans;
}

// One chip row without a library call: a repaint copies tens of thousands of these, and
// a call with its size dispatch costs more than the short copy itself. Fixed-size blocks
// compile to plain vector moves; the last block may overlap the one before it.
inline void CopyChipRow(uint32_t* out, const uint32_t* in, int64_t n) {
    constexpr int64_t BLOCK = 4;
    if (n < BLOCK) {
        for (int64_t i = 0; i < n; ++i) out[i] = in[i];
        return;
    }
    if (n > LONG_CHIP_ROW) {
        std::memcpy(out, in, size_t(n) * 4);
        return;
    }
    int64_t i = 0;
    for (; i + BLOCK <= n; i += BLOCK) std::memcpy(out + i, in + i, BLOCK * 4);
    if (i < n) std::memcpy(out + n - BLOCK, in + n - BLOCK, BLOCK * 4);
}

// Chips of at most this many pixels cost more to find in the sheet than to copy.
constexpr int64_t TINY_CHIP = 16;

// Where each chip index's chip starts in the sheet, or -1 when it reaches outside; kept while
// the sheet, as its content key and shape tell, and the chip grid stay.
struct ChipOffsetTable {
    std::vector<int32_t> offsets = std::vector<int32_t>(65536);
    PixelSource source;
    ChipGrid grid;

    bool Holds(const PixelBuffer& chips, const ChipGrid& g) const {
        return source.Serves(chips) && g.width == grid.width && g.height == grid.height &&
               g.perRow == grid.perRow;
    }
    void Keep(const PixelBuffer& chips, const ChipGrid& g) {
        source = PixelSource::Of(chips);
        grid = g;
    }
};

const int32_t* ChipOffsets(const PixelBuffer& chips, const ChipGrid& grid) {
    thread_local ChipOffsetTable table;
    if (table.Holds(chips, grid)) return table.offsets.data();
    for (uint32_t index = 0; index < 65536; ++index) {
        ChipPosition pos{0, 0};
        ChipPositionOf(index, grid.perRow, pos);
        const int64_t x = pos.column * grid.width, y = pos.row * grid.height;
        const bool inside = x + grid.width <= chips.width && y + grid.height <= chips.height;
        table.offsets[index] = inside ? int32_t(y * chips.stride + x) : -1;
    }
    table.Keep(chips, grid);
    return table.offsets.data();
}

void DrawChipsByRows(const CTessellorDoc& doc, const PixelBuffer& chips, const ChipGrid& grid,
                     PixelBuffer& dst, const std::vector<CellSpan>& columns,
                     const std::vector<CellSpan>& rows) {
    const int64_t cw = grid.width;
    const int64_t ch = grid.height;
    const uint32_t perRow = grid.perRow;
    // Per column of the current cell row: the chip's first source row, or null when the chip was
    // drawn another way (it reaches outside the chip sheet).
    std::vector<const uint32_t*> sources(columns.size());
    // Only for a sheet whose table can be kept: building it costs more than one paint saves.
    const int32_t* offsets =
        cw * ch <= TINY_CHIP && chips.contentKey != 0 ? ChipOffsets(chips, grid) : nullptr;
    for (const CellSpan& r : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const CellSpan& c = columns[i];
            if (offsets) {
                const int32_t o = offsets[doc.Cell(c.cell, r.cell)];
                if (o >= 0) {
                    sources[i] = chips.bits + o + r.chipOffset * chips.stride + c.chipOffset;
                    continue;
                }
            }
            ChipPosition pos{0, 0};
            ChipPositionOf(doc.Cell(c.cell, r.cell), perRow, pos);
            const int64_t sx = pos.column * cw + c.chipOffset;
            const int64_t sy = pos.row * ch + r.chipOffset;
            if (sx + c.length <= chips.width && sy + r.length <= chips.height) {
                sources[i] = PixelAt(chips, sx, sy);
            } else {
                sources[i] = nullptr;
                CopyPixels64(&chips, sx, sy, dst, c.dstStart, r.dstStart, c.length, r.length);
            }
        }
        // Line by line across the cell row, so the destination is written in order.
        for (int64_t line = 0; line < r.length; ++line) {
            uint32_t* out = PixelAt(dst, 0, r.dstStart + line);
            const int64_t srcOffset = line * int64_t(chips.stride);
            for (size_t i = 0; i < columns.size(); ++i) {
                if (!sources[i]) continue;
                const CellSpan& c = columns[i];
                CopyChipRow(out + c.dstStart, sources[i] + srcOffset, c.length);
            }
        }
    }
}

// The two rows of each chip index's 2 x 2 chip, black where it reaches outside the sheet; kept
// as the offset table is. A zoom to 1/8 of 16-pixel chips draws hundreds of thousands.
const uint64_t* TwoByTwoChips(const PixelBuffer& chips, const ChipGrid& grid) {
    thread_local std::vector<uint64_t> rows(2 * 65536);
    thread_local ChipOffsetTable key;
    if (key.Holds(chips, grid)) return rows.data();
    for (uint32_t index = 0; index < 65536; ++index) {
        uint32_t px[4] = {PIXEL_BLACK, PIXEL_BLACK, PIXEL_BLACK, PIXEL_BLACK};
        PixelBuffer out{px, 2, 2, 2, 0};
        ChipPosition pos{0, 0};
        if (ChipPositionOf(index, grid.perRow, pos))
            CopyPixels64(&chips, int64_t(pos.column) * 2, int64_t(pos.row) * 2, out, 0, 0, 2, 2);
        std::memcpy(&rows[2 * index], px, 8);
        std::memcpy(&rows[2 * index + 1], px + 2, 8);
    }
    key.Keep(chips, grid);
    return rows.data();
}

// Whole 2 x 2 cells, row by row: two stores of two pixels a cell.
void DrawTwoByTwoChips(const CTessellorDoc& doc, const PixelBuffer& chips, const ChipGrid& grid,
                       PixelBuffer& dst, const CellSpan* columns, size_t columnCount,
                       const CellSpan* rows, size_t rowCount) {
    const uint64_t* table = TwoByTwoChips(chips, grid);
    for (size_t j = 0; j < rowCount; ++j) {
        uint32_t* top = PixelAt(dst, columns[0].dstStart, rows[j].dstStart);
        uint32_t* bottom = top + dst.stride;
        const uint16_t* cells = doc.m_cells + CellIndex(columns[0].cell, rows[j].cell);
        for (size_t i = 0; i < columnCount; ++i) {
            const uint16_t v = cells[i * GRID_SIZE];
            std::memcpy(top + 2 * i, &table[2 * v], 8);
            std::memcpy(bottom + 2 * i, &table[2 * v + 1], 8);
        }
    }
}

// Whole tiny cells, four rows of a column at a time, as the grid lies in memory; each of the
// band's destination lines is written in order across the columns.
void DrawTinyChips(const CTessellorDoc& doc, const PixelBuffer& chips, const ChipGrid& grid,
                   PixelBuffer& dst, const CellSpan* columns, size_t columnCount,
                   const CellSpan* rows, size_t rowCount) {
    if (grid.width == 2 && grid.height == 2) {
        DrawTwoByTwoChips(doc, chips, grid, dst, columns, columnCount, rows, rowCount);
        return;
    }
    const int32_t* offsets = ChipOffsets(chips, grid);
    const int64_t cw = grid.width, ch = grid.height;
    for (size_t band = 0; band < rowCount; band += 4) {
        const size_t bandRows = std::min<size_t>(4, rowCount - band);
        for (size_t i = 0; i < columnCount; ++i) {
            const CellSpan& c = columns[i];
            for (size_t j = 0; j < bandRows; ++j) {
                const CellSpan& r = rows[band + j];
                const int32_t o = offsets[doc.Cell(c.cell, r.cell)];
                if (o < 0) {
                    ChipPosition pos{0, 0};
                    ChipPositionOf(doc.Cell(c.cell, r.cell), grid.perRow, pos);
                    CopyPixels64(&chips, pos.column * cw, pos.row * ch, dst, c.dstStart, r.dstStart,
                                 cw, ch);
                    continue;
                }
                for (int64_t line = 0; line < ch; ++line)
                    CopyChipRow(PixelAt(dst, c.dstStart, r.dstStart + line),
                                chips.bits + o + line * chips.stride, cw);
            }
        }
    }
}

// Partly shown cells only at the ends; those go the general way, the whole ones the quick one.
void DrawTinyChipLayer(const CTessellorDoc& doc, const PixelBuffer& chips, const ChipGrid& grid,
                       PixelBuffer& dst, const std::vector<CellSpan>& columns,
                       const std::vector<CellSpan>& rows) {
    const auto whole = [](const std::vector<CellSpan>& spans, int64_t size) {
        size_t first = 0, last = spans.size();
        if (first < last && spans[first].length != size) ++first;
        if (first < last && spans[last - 1].length != size) --last;
        return std::pair<size_t, size_t>(first, last);
    };
    const auto [c0, c1] = whole(columns, grid.width);
    const auto [r0, r1] = whole(rows, grid.height);
    const auto part = [](const std::vector<CellSpan>& spans, size_t from, size_t to) {
        return std::vector<CellSpan>(spans.begin() + long(from), spans.begin() + long(to));
    };
    // The partial rows across every column, then the partial columns down the whole rows.
    if (r0 > 0) DrawChipsByRows(doc, chips, grid, dst, columns, part(rows, 0, r0));
    if (r1 < rows.size())
        DrawChipsByRows(doc, chips, grid, dst, columns, part(rows, r1, rows.size()));
    if (r0 < r1 && c0 > 0)
        DrawChipsByRows(doc, chips, grid, dst, part(columns, 0, c0), part(rows, r0, r1));
    if (r0 < r1 && c1 < columns.size())
        DrawChipsByRows(doc, chips, grid, dst, part(columns, c1, columns.size()),
                        part(rows, r0, r1));
    if (r0 < r1 && c0 < c1)
        DrawTinyChips(doc, chips, grid, dst, columns.data() + c0, c1 - c0, rows.data() + r0,
                      r1 - r0);
}

}  // namespace

void DrawMapLayer(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                  const PixelRect& clip, int32_t ox, int32_t oy) {
    const ChipGrid grid{doc.m_chipWidth, doc.m_chipHeight,
                        ChipsPerRow(doc.m_chipBitmapWidth, doc.m_chipWidth)};
    DrawCells(doc, MapLayerCells(doc, clip), chips, grid, dst, ox, oy);
}

void DrawCells(const CTessellorDoc& doc, const CellRange& cells, const PixelBuffer* chips,
               const ChipGrid& grid, PixelBuffer& dst, int64_t ox, int64_t oy) {
    const int64_t cw = grid.width;
    const int64_t ch = grid.height;
    if (cells.IsEmpty() || dst.IsNull()) return;

    const auto columns = VisibleSpans(cells.firstColumn, cells.lastColumn, cw, ox, dst.width);
    const auto rows = VisibleSpans(cells.firstRow, cells.lastRow, ch, oy, dst.height);
    if (columns.empty() || rows.empty()) return;

    const uint32_t perRow = grid.perRow;
    if (perRow == 0 || !chips || chips->IsNull()) {
        // Visible cells are adjacent, so together they cover one rectangle.
        FillBlack64(dst, columns.front().dstStart, rows.front().dstStart,
                    columns.back().dstStart + columns.back().length,
                    rows.back().dstStart + rows.back().length);
        return;
    }
    if (cw == 1 && ch == 1 && columns.size() * rows.size() >= 16384) {
        DrawOnePixelCells(doc.m_cells + CellIndex(columns.front().cell, rows.front().cell),
                          columns.size(), rows.size(), *chips, perRow, dst,
                          columns.front().dstStart, rows.front().dstStart);
    } else if (cw * ch <= TINY_CHIP && chips->contentKey != 0) {
        DrawTinyChipLayer(doc, *chips, grid, dst, columns, rows);
    } else {
        DrawChipsByRows(doc, *chips, grid, dst, columns, rows);
    }
}
