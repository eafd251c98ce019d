// The map layer drawn strip by strip, in any order and on several threads, leaves the buffer
// as one call does, and reports every row it writes and every row asked for, once each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "core/map_layer_scenes.h"
#include "core/view/map_layer_cells.h"
#include "core/view/map_layer_strips.h"
#include "core/view/map_renderer.h"

namespace {

using namespace map_layer_scenes;

// Last task first, so a strip that relied on one above it being drawn already would show.
void RunBackwards(size_t count, const std::function<void(size_t)>& task) {
    for (size_t k = count; k-- > 0;) task(k);
}

void RunOnThreads(size_t count, const std::function<void(size_t)>& task) {
    std::vector<std::thread> threads;
    for (size_t k = 0; k < count; ++k) threads.emplace_back(task, k);
    for (std::thread& t : threads) t.join();
}

struct StripCase {
    int32_t stripRows, top, bottom;  // rows asked for, in dst pixels
    bool threads;
};

void ExpectStripsMatchOneCall(Scene& s, const StripCase& c) {
    if (MapLayerDrawsCells(*s.doc, s.clip)) s.doc->DefaultChipBitmapWidth();
    const CTessellorDoc& doc = *s.doc;
    const PixelBuffer* chips = s.chips ? &s.chips->buf : nullptr;
    CTestBuffer whole(s.dstWidth, s.dstHeight), strips(s.dstWidth, s.dstHeight);
    DrawMapLayer(doc, chips, whole.buf, s.clip, s.ox, s.oy);

    std::mutex mutex;
    std::vector<std::pair<int32_t, int32_t>> reported;
    const auto finished = [&](int32_t top, int32_t bottom) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.emplace_back(top, bottom);
    };
    DrawMapLayerInStrips(doc, chips, strips.buf, s.clip, s.ox, s.oy, c.top, c.bottom, c.stripRows,
                         c.threads ? RunTasks(RunOnThreads) : RunTasks(RunBackwards), finished);
    ASSERT_EQ(strips.store, whole.store);

    std::vector<int> times(size_t(s.dstHeight), 0);
    for (const auto& [top, bottom] : reported) {
        ASSERT_LE(0, top);
        ASSERT_LT(top, bottom);
        ASSERT_LE(bottom, s.dstHeight);
        ASSERT_LE(bottom - top, std::max(c.stripRows, 1));
        for (int32_t y = top; y < bottom; ++y) ++times[size_t(y)];
    }
    for (int32_t y = 0; y < s.dstHeight; ++y) {
        bool written = false;
        for (int32_t x = 0; x < s.dstWidth; ++x) written = written || whole.At(x, y) != SENTINEL;
        const bool asked = y >= c.top && y < c.bottom;
        ASSERT_LE(times[size_t(y)], 1) << "row " << y << " reported twice";
        if (written || asked) {
            ASSERT_EQ(times[size_t(y)], 1) << "row " << y << " never reported";
        }
    }
}

TEST(MapLayerStrips, RandomScenesMatchOneCall) {
    std::mt19937 rng(20261223);
    auto pick = [&](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
    };
    auto doc = NewDoc();
    for (int round = 0; round < 600; ++round) {
        Scene s = RandomScene(rng, std::move(doc), 6, round % 2 ? 5 : 40);
        // Strips of one row, strips that end inside a chip row, and strips taller than dst;
        // rows asked for above, inside, across and below the drawn ones, or none.
        const int32_t top = pick(-3, s.dstHeight + 2);
        const StripCase c{pick(0, 2 * s.dstHeight), top, top + pick(-1, s.dstHeight),
                          round % 50 == 0};
        SCOPED_TRACE(testing::Message() << "round " << round << ", strips of " << c.stripRows
                                        << ", rows " << c.top << " to " << c.bottom);
        ExpectStripsMatchOneCall(s, c);
        doc = std::move(s.doc);
    }
}

// A screen-sized layer of 1 x 1 chips: each strip takes the one-pixel path or the plain one by
// its own cell count, and both must agree with the whole.
TEST(MapLayerStrips, OnePixelChipsOnThreadsMatchOneCall) {
    Scene s;
    s.doc = NewDoc();
    CTessellorDoc& d = *s.doc;
    d.m_mapWidth = d.m_mapHeight = 1000;
    d.m_chipWidth = d.m_chipHeight = 1;
    d.m_chipBitmapWidth = 256;
    s.chips = std::make_unique<CTestBuffer>(Sheet(256, 256));
    std::mt19937 rng(5);
    for (uint32_t x = 0; x <= 1000; ++x)
        for (uint32_t y = 0; y <= 1000; ++y) d.SetCell(x, y, uint16_t(rng()));
    s.dstWidth = 640;
    s.dstHeight = 480;
    s.ox = 300;
    s.oy = 600;  // the map ends above the bottom of dst
    s.clip = PixelRect{300, 600, 940, 1080};
    for (const StripCase& c :
         {StripCase{32, 0, 480, true}, StripCase{7, 0, 480, true}, StripCase{100, 0, 480, true}})
        ExpectStripsMatchOneCall(s, c);
}

}  // namespace
