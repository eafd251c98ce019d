// needs-gui
// The view's full repaint as a user gets it: on an X server, the flush to the server and the
// server's own copy included, against a bare Qt widget that repaints a prepared 1280 x 1024
// image on the same server. bench.sh runs this program under its own virtual X server.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "bench_support.h"
#include "core/doc/map_document.h"
#include "core/doc/tessellor_doc.h"
#include "gui/view/tessellor_view.h"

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
    void paintEvent(QPaintEvent*) override {
        if (m_refill) {
            m_fill = m_fill == 0xff102030u ? 0xff302010u : 0xff102030u;
            auto* bits = reinterpret_cast<uint32_t*>(m_image.bits());
            std::fill(bits, bits + size_t(WIDTH) * HEIGHT, m_fill);
        }
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_image);
    }

private:
    const bool m_refill;
    QImage m_image;
    uint32_t m_fill = 0;
};

void BareRepaint(benchmark::State& state, bool refill) {
    CBareImageWidget window(refill);
    ShowAndWait(window);
    for (auto _ : state) {
        window.repaint();
        SyncWithServer();
    }
}

void BM_BareImageRepaint(benchmark::State& state) { BareRepaint(state, false); }
void BM_BareFillAndRepaint(benchmark::State& state) { BareRepaint(state, true); }

// A shown 1280 x 1024 view of a 1000 x 1000 map full of varied chips, scrolled into the middle
// of the map, off the cell grid.
void ViewRepaint(benchmark::State& state, uint32_t chipSize) {
    auto doc = std::make_unique<CTessellorDoc>();
    RegisterMapDocument(doc.get());
    doc->m_mapWidth = doc->m_mapHeight = 1000;
    doc->m_chipWidth = doc->m_chipHeight = chipSize;
    uint32_t seed = 1;
    for (uint32_t x = 0; x <= 1000; ++x)
        for (uint32_t y = 0; y <= 1000; ++y) {
            seed = seed * 1103515245u + 12345u;
            doc->SetCell(x, y, uint16_t((seed >> 8) % 64));
        }
    {
        CTessellorView view(doc.get());
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(WIDTH, HEIGHT);
        view.OnInitialUpdate();
        // A generated 256 x 256 sheet stands in for a loaded bitmap.
        view.m_chipSurface.Create(256, 256);
        QImage& sheet = view.m_chipSurface.Image();
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) sheet.setPixel(x, y, qRgb(x, y, (x * y) & 255));
        doc->m_chipBitmapWidth = doc->m_chipBitmapHeight = 256;
        ShowAndWait(view);
        view.horizontalScrollBar()->setValue(int(300 * chipSize + chipSize / 2));
        view.verticalScrollBar()->setValue(int(200 * chipSize + 1));
        QApplication::processEvents();
        for (auto _ : state) {
            view.viewport()->repaint();
            SyncWithServer();
        }
    }
    RegisterMapDocument(nullptr);
}

void BM_ViewRepaint16(benchmark::State& state) { ViewRepaint(state, 16); }
void BM_ViewRepaint1(benchmark::State& state) { ViewRepaint(state, 1); }

BENCHMARK(BM_BareImageRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFillAndRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewRepaint1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The X server is the point: never Qt's offscreen platform, whose flush copies nothing.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    std::printf("platform %s, X server sync %s\n", qPrintable(QGuiApplication::platformName()),
                TESSELLOR_BENCH_X11 ? "after every repaint" : "unavailable: flush only");
    return RunWithRatios(argc, argv,
                         {{"BM_ViewRepaint16", "BM_BareImageRepaint", 1.5},
                          {"BM_ViewRepaint1", "BM_BareImageRepaint", 2.5},
                          {"BM_BareFillAndRepaint", "BM_BareImageRepaint", 0},
                          {"BM_ViewRepaint16", "BM_BareFillAndRepaint", 0}});
}
