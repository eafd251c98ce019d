/*
 * Encodes images with WritePngInStrips and checks that splitting the work into strips and threads
 * does not show in the result. Most images come from CMapImage, whose row source draws any range
 * of rows through the map layer; the same source draws the whole image at once as the reference.
 * The PNG bytes are collected by a sink, then walked chunk by chunk and decoded by both libpng and
 * Qt. The pipeline tests replace the source or the sink with ones that count, refuse or throw, and
 * share flags between them to tell the filter's trial draws from the real ones.
 */
#include "cli/png_strip_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <QImage>
#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/png_row_filter.h"
#include "core/doc/tessellor_doc.h"
#include "core/view/map_renderer.h"

namespace {

// The kind decides which row filter is expected: gradients in Smooth suit prediction from the row
// above, while the random pixels of Speckled gain nothing from it.
enum class SheetKind { Speckled, Smooth };

// A map of random chips drawn by the map layer, the way render draws it.
struct CMapImage {
    std::unique_ptr<CTessellorDoc> doc = std::make_unique<CTessellorDoc>();
    std::vector<uint32_t> sheetPixels;
    // Points into sheetPixels, so that vector must not be resized once this is set.
    PixelBuffer sheet;
    uint32_t width = 0, height = 0;

    CMapImage(uint32_t mapW, uint32_t mapH, uint32_t cw, uint32_t ch, SheetKind kind) {
        // The sheet holds 5 x 4 = 20 chips. Cells are drawn from 0 to 21, so 20 and 21 are the
        // ones past the last row.
        const int32_t sw = int32_t(cw) * 5, sh = int32_t(ch) * 4;
        std::mt19937 rng(5);
        sheetPixels.resize(size_t(sw) * sh);
        for (int32_t y = 0; y < sh; ++y)
            for (int32_t x = 0; x < sw; ++x)
                sheetPixels[size_t(y) * sw + x] = kind == SheetKind::Smooth
                                                      ? 0xFF000000u | uint32_t(x * 7 % 256) << 16 |
                                                            uint32_t(y * 11 % 256) << 8 |
                                                            uint32_t((x + y) % 256)
                                                      : 0xFF000000u | (rng() & 0xFFFFFFu);
        sheet = PixelBuffer{sheetPixels.data(), sw, sh, sw};
        doc->m_mapWidth = mapW;
        doc->m_mapHeight = mapH;
        doc->m_chipWidth = cw;
        doc->m_chipHeight = ch;
        doc->m_chipBitmapWidth = uint32_t(sw);
        doc->m_chipBitmapHeight = uint32_t(sh);
        // Mostly chips of the sheet, a few past its last row, which come out black.
        for (uint32_t x = 0; x <= mapW; ++x)
            for (uint32_t y = 0; y <= mapH; ++y) doc->SetCell(x, y, uint16_t(rng() % 22));
        // Map sizes are highest indexes: mapW 12 with chips 11 wide gives 13 x 11 = 143 pixels.
        width = (mapW + 1) * cw;
        height = (mapH + 1) * ch;
    }

    // The returned function keeps a pointer to this object, which must stay alive and in place
    // while the writer runs. It only reads the object's state, and the writer may call it from
    // several threads.
    PngRowSource Source() {
        return [this](uint32_t top, uint32_t rows, uint32_t* pixels) {
            // The buffer holds just the requested rows. Passing top as the vertical origin puts
            // image row top at row 0 of the buffer, while the rectangle stays in image
            // coordinates.
            PixelBuffer dst{pixels, int32_t(width), int32_t(rows), int32_t(width)};
            DrawMapLayer(*doc, &sheet, dst,
                         PixelRect{0, int32_t(top), int32_t(width), int32_t(top + rows)}, 0,
                         int32_t(top));
        };
    }

    // The whole image in one buffer, as RGB bytes.
    std::vector<uint8_t> Expected() {
        // One call for the full height has no strip boundaries, so a mistake at a boundary in the
        // encoded image shows up against it.
        std::vector<uint32_t> pixels(size_t(width) * height);
        Source()(0, height, pixels.data());
        std::vector<uint8_t> rgb(pixels.size() * 3);
        PackRgb(pixels.data(), uint32_t(pixels.size()), rgb.data());
        return rgb;
    }
};

std::string Encode(uint32_t width, uint32_t height, const PngRowSource& source,
                   const PngStripOptions& options) {
    std::string bytes;
    const bool ok = WritePngInStrips(
        [&](const void* data, size_t size) {
            bytes.append(static_cast<const char*>(data), size);
            return true;
        },
        width, height, source, options);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The caller still gets whatever bytes were written.
    EXPECT_TRUE(ok);
    return bytes;
}

uint32_t BigEndian(const std::string& s, size_t at) {
    // The step through uint8_t matters where char is signed: a byte of 0x80 would otherwise widen
    // to 0xFFFFFF80 and spoil the higher bytes.
    const auto b = [&](size_t i) { return uint32_t(uint8_t(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Walks the chunks checking every CRC, then inflates the joined IDAT data as one zlib stream,
// which checks its Adler-32, and returns the filtered rows. Fails on anything after the end
// of the stream or after IEND.
std::string InflateImageData(const std::string& png) {
    std::string idat;
    // Starts past the 8-byte PNG signature, which this function does not check; the decoders do.
    size_t at = 8;
    bool ended = false;
    // A chunk takes at least 12 bytes: 4 of length, 4 of type and 4 of CRC around its data.
    while (at + 12 <= png.size() && !ended) {
        const uint32_t length = BigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        // The CRC covers the type and the data but not the length, so it runs over 4 + length
        // bytes and is stored right after them.
        EXPECT_EQ(crc32_z(0, typeAndData, 4 + length), BigEndian(png, at + 8 + length)) << type;
        if (type == "IDAT") idat.append(png, at + 8, length);
        ended = type == "IEND";
        at += 12 + size_t(length);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, png.size());

    std::string rows(1 << 16, '\0');
    std::string out;
    z_stream zip{};
    EXPECT_EQ(inflateInit(&zip), Z_OK);
    // All the input is handed over at once, and only the output buffer is renewed in the loop. A
    // stream cut short therefore ends the loop with an error status instead of waiting for more
    // data.
    zip.next_in = reinterpret_cast<Bytef*>(idat.data());
    zip.avail_in = uInt(idat.size());
    int status = Z_OK;
    while (status == Z_OK) {
        zip.next_out = reinterpret_cast<Bytef*>(rows.data());
        zip.avail_out = uInt(rows.size());
        status = inflate(&zip, Z_NO_FLUSH);
        // avail_out is the space left over, so the last round adds only the bytes really produced.
        out.append(rows.data(), rows.size() - zip.avail_out);
    }
    EXPECT_EQ(status, Z_STREAM_END) << (zip.msg ? zip.msg : "");
    EXPECT_EQ(zip.avail_in, 0u) << "bytes after the end of the stream";
    inflateEnd(&zip);
    return out;
}

std::vector<uint8_t> DecodeWithLibpng(const std::string& png, uint32_t& w, uint32_t& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // A failed decode returns no bytes, which FirstDifference then reports as a difference in
    // size.
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    w = image.width;
    h = image.height;
    return rgb;
}

std::vector<uint8_t> DecodeWithQt(const std::string& png, uint32_t& w, uint32_t& h) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
        return {};
    image = image.convertToFormat(QImage::Format_RGB888);
    w = uint32_t(image.width());
    h = uint32_t(image.height());
    std::vector<uint8_t> rgb;
    // Rows are copied one at a time because QImage pads its lines to 4 bytes: 143 pixels are 429
    // bytes of colour in a line of 432.
    for (int y = 0; y < image.height(); ++y)
        rgb.insert(rgb.end(), image.constScanLine(y), image.constScanLine(y) + w * 3);
    return rgb;
}

// Index of the first differing pixel, as "x,y", or "" when equal.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            uint32_t width) {
    // The sizes must be compared first, as std::mismatch reads b for the full length of a.
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    if (diff.first == a.end()) return "";
    // Byte 430 in an image 143 pixels wide is pixel 143, reported as "0,1".
    const size_t pixel = size_t(diff.first - a.begin()) / 3;
    return std::to_string(pixel % width) + "," + std::to_string(pixel / width);
}

// stripBytes counts filtered rows, each one filter byte plus 3 bytes a pixel. At 143 pixels a row
// is 430 bytes, so 2150 asks for strips of 5 rows.
struct StripCase {
    const char* name;
    uint32_t mapW, mapH, cw, ch;
    SheetKind sheet;
    unsigned threads;
    size_t stripBytes;
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class CPngStrips : public testing::TestWithParam<StripCase> {};

TEST_P(CPngStrips, DecodeToTheMapLayerWithEveryThreadCount) {
    const StripCase& c = GetParam();
    CMapImage map(c.mapW, c.mapH, c.cw, c.ch, c.sheet);
    const std::vector<uint8_t> expected = map.Expected();
    const std::string parallel =
        Encode(map.width, map.height, map.Source(), PngStripOptions{c.threads, c.stripBytes});
    // The serial output is judged by its pixels, not against the parallel bytes, so the two may
    // compress differently.
    const std::string serial =
        Encode(map.width, map.height, map.Source(), PngStripOptions{1, c.stripBytes});
    // Checks chunk CRCs, the joined zlib stream and the row count before any decoder sees the
    // file, which separates a broken container from wrong pixels.
    ASSERT_EQ(InflateImageData(parallel).size(), size_t(map.height) * (1 + map.width * 3));

    for (const std::string* png : {&parallel, &serial}) {
        const char* which = png == &parallel ? "parallel" : "serial";
        uint32_t w = 0, h = 0;
        const std::vector<uint8_t> libpng = DecodeWithLibpng(*png, w, h);
        EXPECT_EQ(w, map.width) << which;
        EXPECT_EQ(h, map.height) << which;
        EXPECT_EQ(FirstDifference(libpng, expected, map.width), "") << which << " by libpng";
        const std::vector<uint8_t> qt = DecodeWithQt(*png, w, h);
        EXPECT_EQ(FirstDifference(qt, expected, map.width), "") << which << " by Qt";
    }
}

constexpr size_t ROW = 1;  // a strip of one row: every row starts a strip
// TallerThanTheStripsInFlight is 21 x 4 = 84 pixels wide, so a row is 253 bytes and 200 rows make
// 100 strips. RowsWiderThanTheWindow has 11011 pixels, or 33034 bytes a row, just over the 32768
// of the window. OnePixelWide has 9009 rows in strips of 1024, so the window spans 8 strips.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CPngStrips,
    testing::Values(
        StripCase{"OneStrip", 5, 4, 16, 16, SheetKind::Speckled, 4, size_t(1) << 19},
        // Strips of 5 rows in chip rows of 13: most boundaries cut a chip row.
        StripCase{"BoundaryInsideChipRow", 12, 9, 11, 13, SheetKind::Smooth, 3, 5 * (1 + 143 * 3)},
        StripCase{"BoundaryInsideChipRowUnfiltered", 12, 9, 11, 13, SheetKind::Speckled, 3,
                  5 * (1 + 143 * 3)},
        // 100 strips through a ring of 6.
        StripCase{"TallerThanTheStripsInFlight", 20, 99, 4, 2, SheetKind::Smooth, 3, 2 * 253},
        // Strips tall enough for the map layer's one-pixel path.
        StripCase{"OnePixelChips", 300, 200, 1, 1, SheetKind::Speckled, 4, 60 * 904},
        StripCase{"OnePixelChipsEveryRowAStrip", 300, 60, 1, 1, SheetKind::Smooth, 5, ROW},
        // 1009 pixels, a prime, with the strip size no multiple of the row.
        StripCase{"PrimeWidth", 1008, 6, 1, 5, SheetKind::Smooth, 4, 10000},
        // Rows longer than the deflate window: one row primes the next strip.
        StripCase{"RowsWiderThanTheWindow", 1000, 2, 11, 3, SheetKind::Speckled, 4, ROW},
        // Rows of 4 bytes: the window reaches back over many strips.
        StripCase{"OnePixelWide", 0, 1000, 1, 9, SheetKind::Smooth, 4, 4096}),
    [](const testing::TestParamInfo<StripCase>& info) { return info.param.name; });

// The filter type byte that opens each row.
std::vector<int> FilterTypes(const std::string& rows, uint32_t width) {
    std::vector<int> types;
    // Steps from one filter byte to the next, 1 + 3 x width bytes apart. It needs inflated rows,
    // not the PNG file itself.
    for (size_t at = 0; at < rows.size(); at += 1 + size_t(width) * 3) types.push_back(rows[at]);
    return types;
}

TEST(PngStripFilter, UpForSmoothChipsAndNoneForSpeckledOnes) {
    for (const SheetKind kind : {SheetKind::Smooth, SheetKind::Speckled}) {
        CMapImage map(40, 30, 8, 8, kind);
        const std::string png =
            Encode(map.width, map.height, map.Source(), PngStripOptions{2, 4096});
        const std::vector<int> types = FilterTypes(InflateImageData(png), map.width);
        // In PNG, filter type 2 is Up and 0 is None. Every row must carry the wanted type, the
        // first included, so a choice that changes partway down fails.
        const int want = kind == SheetKind::Smooth ? 2 : 0;
        EXPECT_EQ(std::count(types.begin(), types.end(), want), long(types.size()))
            << (kind == SheetKind::Smooth ? "smooth" : "speckled");
    }
}

TEST(PngStripPipeline, HoldsNoMoreThanTwoStripsAThreadAhead) {
    // Rows of 2 pixels and strips of one row: strip k is rows k and up.
    const uint32_t width = 2, height = 400;
    const unsigned threads = 4;
    // Atomic because the sink sets it while the source may be reading it on other threads.
    std::atomic<bool> begun{false};
    std::atomic<uint32_t> chunksWritten{0}, worstLead{0};
    const PngRowSource source = [&](uint32_t top, uint32_t rows, uint32_t* pixels) {
        std::fill(pixels, pixels + size_t(rows) * width, 0xFF000000u | top);
        if (!begun) return;  // the filter's trials, made before anything is written
        // The last row drawn gives the strip's number, even when the call also asks for rows
        // before the strip.
        const uint32_t strip = top + rows - 1;
        // How many strips, this one included, are not yet written. Strip 9 with 3 chunks out leads
        // by 10 - 3 = 7. The min keeps the unsigned subtraction from wrapping should the count
        // have passed the strip.
        const uint32_t lead = strip + 1 - std::min(strip + 1, chunksWritten.load());
        uint32_t seen = worstLead.load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // this lead is stored or another thread has stored one at least as large.
        while (lead > seen && !worstLead.compare_exchange_weak(seen, lead)) {
        }
    };
    const bool ok = WritePngInStrips(
        [&](const void* data, size_t size) {
            begun = true;
            // A chunk's length and type arrive as one 8-byte write, with the type in the last 4
            // bytes. The count relies on that split and on one IDAT chunk a strip.
            if (size == 8 && std::string(static_cast<const char*>(data) + 4, 4) == "IDAT")
                ++chunksWritten;
            return true;
        },
        width, height, source, PngStripOptions{threads, 1});
    EXPECT_TRUE(ok);
    EXPECT_EQ(chunksWritten.load(), height);
    // With 4 threads the lead may reach 8. Without this bound a slow sink would let drawn strips
    // pile up in memory.
    EXPECT_LE(worstLead.load(), 2 * threads);
}

TEST(PngStripPipeline, StopsAtTheFirstRefusedWrite) {
    CMapImage map(50, 80, 4, 4, SheetKind::Speckled);
    for (const unsigned threads : {1u, 6u}) {
        // Plain variables are enough only because the sink is not called from two threads at once.
        size_t calls = 0, callsAfterRefusal = 0;
        bool refused = false;
        const bool ok = WritePngInStrips(
            [&](const void*, size_t) {
                // Tested before refused is updated, so the refused call itself, the 40th, is not
                // counted, but one that follows it is.
                if (refused) ++callsAfterRefusal;
                refused = ++calls == 40;
                return !refused;
            },
            map.width, map.height, map.Source(), PngStripOptions{threads, 512});
        EXPECT_FALSE(ok) << threads;
        EXPECT_TRUE(refused) << threads;
        EXPECT_EQ(callsAfterRefusal, 0u) << threads;
    }
}

TEST(PngStripPipeline, BringsAStripsExceptionBackAfterEveryThreadHasStopped) {
    CMapImage map(50, 80, 4, 4, SheetKind::Speckled);
    const PngRowSource draw = map.Source();
    // One thread and six, so that an exception is carried back both without and with other threads
    // at work.
    for (const unsigned threads : {1u, 6u}) {
        std::atomic<bool> begun{false}, thrown{false};
        std::string written;
        const PngRowSource source = [&](uint32_t top, uint32_t rows, uint32_t* pixels) {
            draw(top, rows, pixels);
            // Past the filter's trials, halfway down the image.
            if (begun && top + rows > 200 && top <= 200) {
                // Recorded before the throw so the test can tell that the failure was reached. The
                // image is 81 x 4 = 324 rows tall, so row 200 exists and strips before and after
                // it may be under way.
                thrown = true;
                throw std::runtime_error("row source");
            }
        };
        const PngSink sink = [&](const void* data, size_t size) {
            begun = true;
            written.append(static_cast<const char*>(data), size);
            return true;
        };
        EXPECT_THROW(
            WritePngInStrips(sink, map.width, map.height, source, PngStripOptions{threads, 512}),
            std::runtime_error)
            << threads;
        EXPECT_TRUE(thrown) << threads;
        // Strips finished before the failure may have gone out, but the image never ends.
        EXPECT_EQ(written.find("IEND"), std::string::npos) << threads;
    }
}

// PNG sizes run from 1 to 2^31 - 1, so 0 is too small and 0x80000000 is one too many. The refusal
// must come before any row is drawn, and the sink accepts everything, so it is not the cause of
// the false result.
TEST(PngStripPipeline, RefusesSizesNoPngHolds) {
    const PngRowSource none = [](uint32_t, uint32_t, uint32_t*) { FAIL() << "drew rows"; };
    const PngSink sink = [](const void*, size_t) { return true; };
    for (const auto& size : {std::pair<uint32_t, uint32_t>{0, 5}, {5, 0}, {0x80000000u, 1}})
        EXPECT_FALSE(WritePngInStrips(sink, size.first, size.second, none, {}));
}

}  // namespace
