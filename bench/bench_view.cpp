// needs-gui
// The map view's own code paths: the rectangle tool over the whole map, a long pen stroke, and
// a block copy and paste through the view's commands. The repaint is timed on an X server, in
// bench_repaint.
#include <QApplication>
#include <QClipboard>
#include <memory>
#include <vector>

#include "bench_map.h"
#include "bench_support.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/history/edit_history.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

namespace {

constexpr int VIEW_WIDTH = 1280;
constexpr int VIEW_HEIGHT = 1024;

// A shown 1280 x 1024 view of a 1000 x 1000 map full of varied chips.
struct CViewBench {
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    std::unique_ptr<CTessellorView> view;

    explicit CViewBench(uint32_t chipSize) {
        RegisterMapDocument(doc.get());
        FillBenchMap(*doc, 1000);
        doc->m_chipWidth = doc->m_chipHeight = chipSize;
        view = std::make_unique<CTessellorView>(doc.get());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(VIEW_WIDTH, VIEW_HEIGHT);
        view->OnInitialUpdate();
        // A generated 256 x 256 sheet stands in for a loaded bitmap.
        view->m_chipSurface.Create(256, 256);
        QImage& sheet = view->m_chipSurface.Image();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.setPixel(x, y, qRgb(x, y, (x * y) & 255));
        doc->m_chipBitmapWidth = doc->m_chipBitmapHeight = 256;
        view->show();
        QApplication::processEvents();
    }
    ~CViewBench() {
        view.reset();
        RegisterMapDocument(nullptr);
    }
};

// 1 x 1 chips put every cell of the map under the window, at its own window pixel.
void BM_PlainFillWholeMap(benchmark::State& state) {
    CViewBench bench(1);
    CTessellorDoc& doc = *bench.doc;
    const uint16_t chip = doc.SelectedChip();
    for (auto _ : state) {
        for (uint32_t x = 0; x <= 1000; ++x)
            for (uint32_t y = 0; y <= 1000; ++y) doc.SetCell(x, y, chip);
        benchmark::ClobberMemory();
    }
}

// The least the history asks of any fill: every cell recorded twice (old and new value), then
// written. The rectangle tool should add little on top.
void BM_RecordedFillWholeMap(benchmark::State& state) {
    CViewBench bench(1);
    const uint16_t chip = bench.doc->SelectedChip();
    for (auto _ : state) {
        CCellEditAction* action = BeginEditAction();
        action->Reserve(1001u * 1001u);
        for (int32_t x = 0; x <= 1000; ++x) action->RecordColumn(x, 0, 1000, chip);
        ApplyCurrentAction();
        state.PauseTiming();
        ClearEditHistory();
        state.ResumeTiming();
    }
}

void BM_RectToolWholeMap(benchmark::State& state) {
    CViewBench bench(1);
    CTessellorView& view = *bench.view;
    view.OnCommand(ID_TOOL_RECT);
    for (auto _ : state) {
        // A move onto the start cell first, so the drag's move always enters a new cell.
        view.OnMouseMove(QPoint(0, 0));
        view.OnLButtonDown(QPoint(0, 0));
        view.OnMouseMove(QPoint(1000, 1000));
        view.OnLButtonUp();
        state.PauseTiming();
        ClearEditHistory();
        state.ResumeTiming();
    }
}

void BM_PenStroke1000Cells(benchmark::State& state) {
    CViewBench bench(1);
    CTessellorView& view = *bench.view;
    for (auto _ : state) {
        view.OnMouseMove(QPoint(0, 0));
        view.OnLButtonDown(QPoint(0, 0));
        for (int i = 1; i <= 1000; ++i) {
            view.OnMouseMove(QPoint(i, i / 2));
            QApplication::processEvents();  // each cell's repaint, as between real moves
        }
        view.OnLButtonUp();
        state.PauseTiming();
        ClearEditHistory();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_CopyPaste1001Block(benchmark::State& state) {
    CViewBench bench(16);
    CTessellorDoc& doc = *bench.doc;
    doc.m_selStartX = doc.m_selStartY = 0;
    doc.m_selEndX = doc.m_selEndY = 1000;
    bench.view->m_lastMouse = QPoint(0, 0);
    for (auto _ : state) {
        bench.view->OnCommand(ID_EDIT_COPY);
        bench.view->OnCommand(ID_EDIT_PASTE);
    }
}

BENCHMARK(BM_PlainFillWholeMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordedFillWholeMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RectToolWholeMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PenStroke1000Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPaste1001Block)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunWithRatios(argc, argv,
                         {{"BM_RectToolWholeMap", "BM_PlainFillWholeMap", 3.0},
                          {"BM_RectToolWholeMap", "BM_RecordedFillWholeMap", 1.5}});
}
