// Edits of a 1000 x 1000 map through the history and the map block against plain writes and
// copies of the same cells.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "core/clipboard/map_block.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "core/view/fill_edit.h"

namespace {

constexpr int32_t LAST = 1000;  // walks cover 0..1000 of a 1000 x 1000 map

CTessellorDoc& Map() {
    static CTessellorDoc* doc = [] {
        auto* d = new CTessellorDoc();
        d->m_mapWidth = d->m_mapHeight = uint32_t(LAST);
        RegisterMapDocument(d);
        return d;
    }();
    return *doc;
}

enum class Fill { FullApply, ApplyFrom, Bulk };

// The rectangle tool's walk, column by column, applying once per column.
template <Fill HOW>
void RectFill(benchmark::State& state) {
    CTessellorDoc& doc = Map();
    uint16_t value = 1;
    for (auto _ : state) {
        CCellEditAction* action = BeginEditAction();
        if (HOW == Fill::Bulk) action->Reserve(size_t(LAST + 1) * (LAST + 1));
        size_t applied = 0;
        for (int32_t x = 0; x <= LAST; ++x) {
            if (HOW == Fill::Bulk)
                action->RecordColumn(x, 0, LAST, value);
            else
                for (int32_t y = 0; y <= LAST; ++y) action->RecordCell(x, y, value);
            if (HOW == Fill::FullApply)
                ApplyCurrentAction();
            else
                applied = ApplyCurrentActionFrom(applied);
        }
        benchmark::DoNotOptimize(doc.m_cells[0]);
        state.PauseTiming();
        // Cleared untimed, so the next fill reuses the freed memory. A history that keeps
        // every fill page-faults in each fill's fresh 2 MB of old values, which costs several
        // times the fill itself; that is the first touch of new memory, not the history's work.
        ClearEditHistory();
        ++value;
        state.ResumeTiming();
    }
}
void BM_RectFillThroughHistory(benchmark::State& state) { RectFill<Fill::Bulk>(state); }
void BM_RectFillCellByCell(benchmark::State& state) { RectFill<Fill::ApplyFrom>(state); }
void BM_RectFillFullApplyPerColumn(benchmark::State& state) { RectFill<Fill::FullApply>(state); }

void BM_PlainRectFill(benchmark::State& state) {
    CTessellorDoc& doc = Map();
    uint16_t value = 1;
    for (auto _ : state) {
        for (uint32_t x = 0; x <= uint32_t(LAST); ++x)
            for (uint32_t y = 0; y <= uint32_t(LAST); ++y) doc.SetCell(x, y, value);
        benchmark::DoNotOptimize(doc.m_cells[0]);
        ++value;
    }
}

// The whole grid: a map of W = H = 1022 walks all 1023 x 1023 cells.
constexpr int32_t GRID_LAST = int32_t(GRID_SIZE) - 1;

CTessellorDoc& WholeGridMap() {
    static CTessellorDoc* doc = [] {
        auto* d = new CTessellorDoc();
        d->m_mapWidth = d->m_mapHeight = uint32_t(GRID_LAST);
        return d;
    }();
    RegisterMapDocument(doc);  // the history writes the registered document
    return *doc;
}

// The rectangle tool's walk over every cell of the grid, the fill's baseline.
void BM_RectFillWholeGridThroughHistory(benchmark::State& state) {
    CTessellorDoc& doc = WholeGridMap();
    uint16_t value = 1;
    for (auto _ : state) {
        CCellEditAction* action = BeginEditAction();
        action->Reserve(GRID_CELLS);
        size_t applied = 0;
        for (int32_t x = 0; x <= GRID_LAST; ++x) {
            action->RecordColumn(x, 0, GRID_LAST, value);
            applied = ApplyCurrentActionFrom(applied);
        }
        benchmark::DoNotOptimize(doc.m_cells[0]);
        state.PauseTiming();
        ClearEditHistory();  // untimed, as in the fills above
        ++value;
        state.ResumeTiming();
    }
    RegisterMapDocument(&Map());
}

// A click of the fill tool on a map of one value: the walk, the records and the apply.
void FillWholeGrid(CTessellorDoc& doc, uint16_t chip, std::vector<CellSpan>& spans) {
    CCellEditAction* action = BeginEditAction();
    RecordFill(*action, doc, CellPoint{511, 511}, chip, FillReach::Connected, spans);
    ApplyCurrentAction();
}

void BM_FillWholeGridThroughHistory(benchmark::State& state) {
    CTessellorDoc& doc = WholeGridMap();
    std::vector<CellSpan> spans;
    uint16_t value = uint16_t(doc.m_cells[0] + 1);
    for (auto _ : state) {
        FillWholeGrid(doc, value, spans);
        benchmark::DoNotOptimize(doc.m_cells[0]);
        state.PauseTiming();
        ClearEditHistory();
        ++value;
        state.ResumeTiming();
    }
    RegisterMapDocument(&Map());
}

// Undo or redo of that fill, the other one run untimed to bring the grid back.
template <bool REDO>
void FillStep(benchmark::State& state) {
    CTessellorDoc& doc = WholeGridMap();
    std::vector<CellSpan> spans;
    ClearEditHistory();
    FillWholeGrid(doc, uint16_t(doc.m_cells[0] + 1), spans);
    if (REDO) UndoLastAction();
    for (auto _ : state) {
        REDO ? RedoLastUndoneAction() : UndoLastAction();
        benchmark::DoNotOptimize(doc.m_cells[0]);
        state.PauseTiming();
        REDO ? UndoLastAction() : RedoLastUndoneAction();
        state.ResumeTiming();
    }
    ClearEditHistory();
    RegisterMapDocument(&Map());
}
void BM_FillWholeGridUndo(benchmark::State& state) { FillStep<false>(state); }
void BM_FillWholeGridRedo(benchmark::State& state) { FillStep<true>(state); }

// A pen stroke of 1,000 cells along a diagonal staircase, applied after every move.
void BM_PenStroke1000(benchmark::State& state) {
    CTessellorDoc& doc = Map();
    for (auto _ : state) {
        CCellEditAction* action = BeginEditAction();
        for (int32_t i = 0; i < 1000; ++i) {
            action->RecordCell(i / 2, (i + 1) / 2, 7);
            ApplyCurrentAction();
        }
        benchmark::DoNotOptimize(doc.m_cells[0]);
        state.PauseTiming();
        ClearEditHistory();
        state.ResumeTiming();
    }
}

void BM_Plain1000CellWrites(benchmark::State& state) {
    CTessellorDoc& doc = Map();
    for (auto _ : state) {
        for (uint32_t i = 0; i < 1000; ++i) {
            doc.SetCell(i / 2, (i + 1) / 2, 7);
            benchmark::ClobberMemory();
        }
    }
}

void BM_BlockCopyPaste1001(benchmark::State& state) {
    CTessellorDoc& doc = Map();
    doc.m_selStartX = doc.m_selStartY = 0;
    doc.m_selEndX = doc.m_selEndY = LAST;
    std::vector<uint8_t> block;
    for (auto _ : state) {
        if (!BuildMapBlock(doc, block)) state.SkipWithError("no block");
        if (PasteMapBlock(doc, block.data(), block.size(), 1, 1) != BlockPaste::Pasted)
            state.SkipWithError("paste refused");
        benchmark::DoNotOptimize(doc.m_cells[0]);
    }
}

void BM_MemcpyBlockBytes(benchmark::State& state) {
    const size_t size = MapBlockSize(LAST + 1, LAST + 1);
    std::vector<uint8_t> from(size, 1), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_RectFillThroughHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRectFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectFillCellByCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectFillFullApplyPerColumn)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RectFillWholeGridThroughHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWholeGridThroughHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWholeGridUndo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWholeGridRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PenStroke1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plain1000CellWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlockCopyPaste1001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyBlockBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWithRatios(
        argc, argv,
        {{"BM_RectFillThroughHistory", "BM_PlainRectFill", 3.5},
         // The fill walks the area before it records it, over the same cells as the rectangle.
         {"BM_FillWholeGridThroughHistory", "BM_RectFillWholeGridThroughHistory", 3.0},
         {"BM_FillWholeGridRedo", "BM_FillWholeGridUndo", 1.5},
         // Applying after every move rewrites the stroke so far: n(n+1)/2 writes for n moves,
         // 500x the plain writes; this bound only catches a cost worse than that.
         {"BM_PenStroke1000", "BM_Plain1000CellWrites", 1000.0},
         // Copy and paste each pass the cells four times, two of them as transposes; reported
         // beside one copy of the block's bytes.
         {"BM_BlockCopyPaste1001", "BM_MemcpyBlockBytes", 0}});
}
