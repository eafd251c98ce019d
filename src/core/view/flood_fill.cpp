#include "core/view/flood_fill.h"

#include "core/doc/grid.h"

namespace {

// Cells compared a block at a time: the loops without an early exit become vector code, which
// makes a scan of a long run several times faster than one cell at a time.
constexpr uint32_t BLOCK = 32;

bool BlockAll(const uint16_t* p, uint16_t v) {
    uint16_t diff = 0;
    for (uint32_t k = 0; k < BLOCK; ++k) diff |= uint16_t(p[k] ^ v);
    return diff == 0;
}

bool BlockAny(const uint16_t* p, uint16_t v) {
    bool any = false;
    for (uint32_t k = 0; k < BLOCK; ++k) any |= p[k] == v;
    return any;
}

// The first row from `from` on (below end) whose cell does not hold v, or end.
uint32_t RunEnd(const uint16_t* column, uint32_t from, uint32_t end, uint16_t v) {
    uint32_t y = from;
    while (y + BLOCK <= end && BlockAll(column + y, v)) y += BLOCK;
    while (y < end && column[y] == v) ++y;
    return y;
}

// The first row of the run of v that ends at row `at`.
uint32_t RunStart(const uint16_t* column, uint32_t at, uint16_t v) {
    uint32_t y = at;
    while (y >= BLOCK && BlockAll(column + y - BLOCK, v)) y -= BLOCK;
    while (y > 0 && column[y - 1] == v) --y;
    return y;
}

// The first row from `from` on (below end) whose cell holds v, or end.
uint32_t NextHolding(const uint16_t* column, uint32_t from, uint32_t end, uint16_t v) {
    uint32_t y = from;
    while (y + BLOCK <= end && !BlockAny(column + y, v)) y += BLOCK;
    while (y < end && column[y] != v) ++y;
    return y;
}

const uint16_t* Column(const uint16_t* cells, int32_t x) {
    return cells + CellIndex(uint32_t(x), 0);
}

// One bit a cell of the walk range, a column's bits in whole words.
class CVisited {
public:
    CVisited(uint32_t lastColumn, uint32_t lastRow)
        : m_words((lastRow + 64) / 64), m_bits(size_t(lastColumn + 1) * m_words, 0) {}

    bool Has(int32_t x, uint32_t y) const {
        return (m_bits[size_t(x) * m_words + y / 64] >> (y % 64)) & 1;
    }
    void MarkRun(int32_t x, uint32_t first, uint32_t last) {
        uint64_t* column = &m_bits[size_t(x) * m_words];
        ForEachWord(first, last, [column](uint32_t word, uint64_t mask) { column[word] |= mask; });
    }
    // Whether every cell of rows first..last of column x is marked.
    bool AllIn(int32_t x, uint32_t first, uint32_t last) const {
        const uint64_t* column = &m_bits[size_t(x) * m_words];
        bool all = true;
        ForEachWord(first, last, [column, &all](uint32_t word, uint64_t mask) {
            all = all && (column[word] & mask) == mask;
        });
        return all;
    }

private:
    // The words that hold rows first..last, each with the mask of those rows' bits.
    template <class Visit>
    static void ForEachWord(uint32_t first, uint32_t last, Visit&& visit) {
        for (uint32_t y = first; y <= last;) {
            const uint32_t bit = y % 64;
            const uint32_t count = last - y + 1 < 64 - bit ? last - y + 1 : 64 - bit;
            visit(y / 64, count == 64 ? ~uint64_t(0) : ((uint64_t(1) << count) - 1) << bit);
            y += count;
        }
    }

    uint32_t m_words;
    std::vector<uint64_t> m_bits;
};

// A run of the target value found beside a walked run, cut to that run's rows; the walk
// extends it to the whole run.
struct CSeed {
    int32_t x;
    uint32_t first;
    uint32_t last;
};

class CFloodWalk {
public:
    CFloodWalk(const uint16_t* cells, uint32_t lastColumn, uint32_t lastRow, uint16_t target,
               std::vector<CellSpan>& spans)
        : m_cells(cells),
          m_lastColumn(lastColumn),
          m_lastRow(lastRow),
          m_target(target),
          m_visited(lastColumn, lastRow),
          m_spans(spans) {}

    void Run(CellPoint start) {
        m_seeds.push_back(CSeed{start.x, uint32_t(start.y), uint32_t(start.y)});
        while (!m_seeds.empty()) {
            const CSeed seed = m_seeds.back();
            m_seeds.pop_back();
            // A run is marked whole, so a seed of a walked run finds it marked.
            if (!m_visited.Has(seed.x, seed.first)) Walk(seed);
        }
    }

private:
    // The whole run through the seed, then a seed for each unwalked run beside it. Only the
    // seed's ends are scanned further: its cells were scanned when it was found.
    void Walk(const CSeed& seed) {
        const uint16_t* column = Column(m_cells, seed.x);
        const uint32_t first = RunStart(column, seed.first, m_target);
        const uint32_t last = RunEnd(column, seed.last + 1, m_lastRow + 1, m_target) - 1;
        m_visited.MarkRun(seed.x, first, last);
        m_spans.push_back(CellSpan{seed.x, int32_t(first), int32_t(last)});
        if (seed.x > 0) SeedBeside(seed.x - 1, first, last);
        if (uint32_t(seed.x) < m_lastColumn) SeedBeside(seed.x + 1, first, last);
    }

    void SeedBeside(int32_t x, uint32_t first, uint32_t last) {
        // The column the walk came from is mostly walked already; nothing there to seed.
        if (m_visited.AllIn(x, first, last)) return;
        const uint16_t* column = Column(m_cells, x);
        for (uint32_t y = NextHolding(column, first, last + 1, m_target); y <= last;) {
            const uint32_t end = RunEnd(column, y, last + 1, m_target);
            if (!m_visited.Has(x, y)) m_seeds.push_back(CSeed{x, y, end - 1});
            y = NextHolding(column, end, last + 1, m_target);
        }
    }

    const uint16_t* m_cells;
    uint32_t m_lastColumn;
    uint32_t m_lastRow;
    uint16_t m_target;
    CVisited m_visited;
    std::vector<CellSpan>& m_spans;
    std::vector<CSeed> m_seeds;
};

}  // namespace

void FloodArea(const uint16_t* cells, uint32_t lastColumn, uint32_t lastRow, CellPoint start,
               std::vector<CellSpan>& spans) {
    const uint16_t target = cells[CellIndex(uint32_t(start.x), uint32_t(start.y))];
    CFloodWalk(cells, lastColumn, lastRow, target, spans).Run(start);
}

void CellsHolding(const uint16_t* cells, uint32_t lastColumn, uint32_t lastRow, uint16_t value,
                  std::vector<CellSpan>& spans) {
    for (uint32_t x = 0; x <= lastColumn; ++x) {
        const uint16_t* column = Column(cells, int32_t(x));
        for (uint32_t y = NextHolding(column, 0, lastRow + 1, value); y <= lastRow;) {
            const uint32_t end = RunEnd(column, y, lastRow + 1, value);
            spans.push_back(CellSpan{int32_t(x), int32_t(y), int32_t(end - 1)});
            y = NextHolding(column, end, lastRow + 1, value);
        }
    }
}
