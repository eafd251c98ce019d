// The copy past the cache is a plain copy: every width, every alignment of the target, and a
// target just ahead of or behind the source within a page, the case it walks backwards for.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/view/stream_copy.h"

namespace {

constexpr uint32_t UNTOUCHED = 0xDEADBEEFu;

struct CopyCase {
    int64_t width;
    int64_t targetShift;  // pixels past a 16-byte boundary
    int64_t ahead;        // target minus source within a page, in pixels
};

TEST(StreamPixelRows, CopiesExactlyTheRows) {
    constexpr int64_t ROWS = 3;
    std::vector<CopyCase> cases;
    for (int64_t width : {0, 1, 3, 4, 5, 63, 64, 65, 67, 100, 1280})
        for (int64_t shift : {0, 1, 2, 3})
            for (int64_t ahead : {0, 8, 512, 1016, 1024 - 3})
                cases.push_back({width, shift, ahead});
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << ", shift " << c.targetShift
                                        << ", ahead " << c.ahead);
        const int64_t srcStride = c.width + 5;
        const int64_t dstStride = c.width + 9;
        constexpr int64_t PAGE = 1024;  // pixels
        // One store holds both, whole pages apart plus the distance asked for, with no overlap.
        const int64_t pagesApart = (srcStride * ROWS) / PAGE + 1;
        std::vector<uint32_t> store(size_t(PAGE * (pagesApart + 3) + dstStride * ROWS), UNTOUCHED);
        uint32_t* src = store.data();
        while (reinterpret_cast<uintptr_t>(src) % (PAGE * 4)) ++src;
        uint32_t* dst = src + pagesApart * PAGE + c.ahead + c.targetShift;
        for (int64_t i = 0; i < srcStride * ROWS; ++i) src[i] = uint32_t(i * 2654435761u);
        const std::vector<uint32_t> before = store;

        StreamPixelRows(dst, dstStride, src, srcStride, c.width, ROWS);

        for (size_t i = 0; i < store.size(); ++i) {
            const int64_t at = store.data() + i - dst;
            const int64_t row = at >= 0 ? at / dstStride : -1;
            const int64_t column = at >= 0 ? at % dstStride : -1;
            if (row >= 0 && row < ROWS && column < c.width)
                ASSERT_EQ(store[i], before[size_t(src - store.data() + row * srcStride + column)])
                    << "row " << row << ", pixel " << column;
            else
                ASSERT_EQ(store[i], before[i]) << "written outside the rows, at " << at;
        }
    }
}

}  // namespace
