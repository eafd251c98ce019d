// needs-gui
// The view's full repaint as a user gets it: on an X server, the flush to the server and the
// server's own copy included, against a bare Qt widget that repaints a prepared 1280 x 1024
// image on the same server. bench.sh runs this program under its own virtual X server.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_map.h"
#include "bench_support.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/zoom_level.h"
#include "gui/view/tessellor_view.h"
#include "res/command_ids.h"

#if TESSELLOR_BENCH_X11
#include <X11/Xlib.h>
#endif

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 1024;

// Waits until the server has done everything asked of it so far: a flush only queues the
// pixels.
void SyncWithServer() {
#if TESSELLOR_BENCH_X11
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        XSync(x11->display(), False);
#endif
}

void ShowAndWait(QWidget& window) {
    window.setGeometry(0, 0, WIDTH, HEIGHT);
    window.show();
    for (int i = 0; i < 1000 && !window.windowHandle()->isExposed(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
    SyncWithServer();
}

// The plain job: one prepared image put on the window by QPainter. With refill, every paint
// first rewrites the whole image, as a back buffer is rewritten before its copy.
class CBareImageWidget : public QWidget {
public:
    explicit CBareImageWidget(bool refill)
        : m_refill(refill), m_image(WIDTH, HEIGHT, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) m_image.setPixel(x, y, qRgb(x, y, (x * y) & 255));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (m_refill) {
            m_fill = m_fill == 0xff102030u ? 0xff302010u : 0xff102030u;
            auto* bits = reinterpret_cast<uint32_t*>(m_image.bits());
            std::fill(bits, bits + size_t(WIDTH) * HEIGHT, m_fill);
        }
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), m_image, event->rect());
    }

private:
    const bool m_refill;
    QImage m_image;
    uint32_t m_fill = 0;
};

// A user's paints come apart: between two, the caches go cold. Each repaint is timed after an
// idle gap of this length.
constexpr auto IDLE_GAP = std::chrono::milliseconds(30);

void Pause(benchmark::State& state, bool cold) {
    if (!cold) return;
    state.PauseTiming();
    std::this_thread::sleep_for(IDLE_GAP);
    state.ResumeTiming();
}

void BareRepaint(benchmark::State& state, bool refill, bool cold = false) {
    CBareImageWidget window(refill);
    ShowAndWait(window);
    for (auto _ : state) {
        Pause(state, cold);
        window.repaint();
        SyncWithServer();
    }
}

// The least a scroll step can cost: the window's pixels moved by Qt and the uncovered strip
// painted from the prepared image.
void BM_BareScrollStep48(benchmark::State& state) {
    CBareImageWidget window(false);
    ShowAndWait(window);
    int direction = -1;
    for (auto _ : state) {
        window.scroll(0, 48 * direction);
        QApplication::processEvents();
        SyncWithServer();
        direction = -direction;
    }
}

void BM_BareImageRepaint(benchmark::State& state) { BareRepaint(state, false); }
void BM_BareFillAndRepaint(benchmark::State& state) { BareRepaint(state, true); }
void BM_BareFillAndRepaintCold(benchmark::State& state) { BareRepaint(state, true, true); }

// A shown 1280 x 1024 view of a map full of varied chips.
class CBenchView {
public:
    CBenchView(uint32_t chipSize, uint32_t mapSide) : doc(std::make_unique<CTessellorDoc>()) {
        RegisterMapDocument(doc.get());
        FillBenchMap(*doc, mapSide);
        doc->m_chipWidth = doc->m_chipHeight = chipSize;
        view = std::make_unique<CTessellorView>(doc.get());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(WIDTH, HEIGHT);
        view->OnInitialUpdate();
        // A generated 256 x 256 sheet stands in for a loaded bitmap.
        view->m_chipSurface.Create(256, 256);
        QImage& sheet = view->m_chipSurface.Image();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.setPixel(x, y, qRgb(x, y, (x * y) & 255));
        doc->m_chipBitmapWidth = doc->m_chipBitmapHeight = 256;
        ShowAndWait(*view);
    }
    ~CBenchView() {
        view.reset();
        RegisterMapDocument(nullptr);
    }
    // Scrolled off the cell grid; as far as the map reaches at that level.
    void ScrollTo(int x, int y) {
        view->horizontalScrollBar()->setValue(x);
        view->verticalScrollBar()->setValue(y);
        QApplication::processEvents();
    }
    void RepaintLoop(benchmark::State& state, bool cold) {
        for (auto _ : state) {
            Pause(state, cold);
            view->viewport()->repaint();
            SyncWithServer();
        }
    }

    std::unique_ptr<CTessellorDoc> doc;
    std::unique_ptr<CTessellorView> view;
};

// A 1000 x 1000 map scrolled into its middle.
void ViewRepaint(benchmark::State& state, uint32_t chipSize, bool cold = false) {
    CBenchView bench(chipSize, 1000);
    bench.ScrollTo(int(300 * chipSize + chipSize / 2), int(200 * chipSize + 1));
    bench.RepaintLoop(state, cold);
}

void BM_ViewRepaint16(benchmark::State& state) { ViewRepaint(state, 16); }
void BM_ViewRepaint1(benchmark::State& state) { ViewRepaint(state, 1); }
void BM_ViewRepaint16Cold(benchmark::State& state) { ViewRepaint(state, 16, true); }
void BM_ViewRepaint1Cold(benchmark::State& state) { ViewRepaint(state, 1, true); }

// The whole 1023 x 1023 map of 16 x 16 chips at a zoom level (its index), scrolled into the
// middle of what the level shows; at 1/16 the whole map is in the view.
void ViewZoomed(benchmark::State& state, bool cold) {
    CBenchView bench(16, 1022);
    const int level = int(state.range(0));
    bench.view->SetZoom(level, QPointF(0, 0));
    bench.ScrollTo(bench.view->horizontalScrollBar()->maximum() / 2 + 3,
                   bench.view->verticalScrollBar()->maximum() / 2 + 5);
    state.SetLabel(std::to_string(ZOOM_LEVELS[level].up) + "/" +
                   std::to_string(ZOOM_LEVELS[level].down));
    bench.RepaintLoop(state, cold);
}

void BM_ViewZoomed16(benchmark::State& state) { ViewZoomed(state, false); }
void BM_ViewZoomed16Cold(benchmark::State& state) { ViewZoomed(state, true); }

// One notch of the wheel, 48 pixels down and then up again, until the view has shown it.
void BM_WheelStep48(benchmark::State& state) {
    CBenchView bench(16, 1000);
    bench.ScrollTo(300 * 16 + 8, 200 * 16 + 1);
    QWidget* viewport = bench.view->viewport();
    const QPointF at(WIDTH / 2, HEIGHT / 2);
    int direction = -1;
    for (auto _ : state) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * direction),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
        SyncWithServer();
        direction = -direction;
    }
}

BENCHMARK(BM_BareImageRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFillAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint1)->Unit(benchmark::kMicrosecond);
// The idle gaps are not timed, so a run of the usual length would wait for minutes.
constexpr int COLD_ITERATIONS = 40;
BENCHMARK(BM_BareFillAndRepaintCold)->Iterations(COLD_ITERATIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint16Cold)->Iterations(COLD_ITERATIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint1Cold)->Iterations(COLD_ITERATIONS)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewZoomed16)->DenseRange(0, ZOOM_LEVEL_COUNT - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewZoomed16Cold)->DenseRange(0, ZOOM_LEVEL_COUNT - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelStep48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareScrollStep48)->Unit(benchmark::kMicrosecond);

std::vector<RatioCheck> Checks() {
    std::vector<RatioCheck> checks = {
        {"BM_ViewRepaint16", "BM_BareFillAndRepaint", 1.35},
        {"BM_ViewRepaint16", "BM_BareImageRepaint", 0},
        {"BM_ViewRepaint1", "BM_BareFillAndRepaint", 2.2},
        {"BM_ViewRepaint1", "BM_BareImageRepaint", 0},
        {"BM_BareFillAndRepaint", "BM_BareImageRepaint", 0},
        {"BM_ViewRepaint16Cold", "BM_BareFillAndRepaintCold", 1.35},
        {"BM_ViewRepaint1Cold", "BM_BareFillAndRepaintCold", 2.2},
        {"BM_ViewRepaint16Cold", "BM_ViewRepaint16", 0},
        {"BM_WheelStep48", "BM_ViewRepaint16", 0.4},
        {"BM_WheelStep48", "BM_BareScrollStep48", 0},
        {"BM_BareScrollStep48", "BM_BareImageRepaint", 0},
    };
    for (int i = 0; i < ZOOM_LEVEL_COUNT; ++i) {
        const std::string n = std::to_string(i);
        checks.push_back({"BM_ViewZoomed16/" + n, "BM_ViewRepaint16", 2.0});
        checks.push_back({"BM_ViewZoomed16Cold/" + n, "BM_ViewRepaint16Cold", 2.0});
    }
    return checks;
}

}  // namespace

int main(int argc, char** argv) {
    // The X server is the point: never Qt's offscreen platform, whose flush copies nothing.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::printf("platform %s, X server sync %s\n", qPrintable(QGuiApplication::platformName()),
                TESSELLOR_BENCH_X11 ? "after every repaint" : "unavailable: flush only");
    return RunWithRatios(argc, argv, Checks());
}
