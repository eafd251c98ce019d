#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Deflates one strip of a zlib stream that several threads build at once, as pigz does: each
// strip is raw deflate data primed with the 32 KiB before it, and ends on a byte boundary, so
// the strips joined in order, between a zlib header and trailer, are one valid stream.
class CPngStripCompressor {
public:
    CPngStripCompressor();
    ~CPngStripCompressor();
    CPngStripCompressor(const CPngStripCompressor&) = delete;
    CPngStripCompressor& operator=(const CPngStripCompressor&) = delete;

    // Appends the deflated data to out. history is the uncompressed data just before this
    // strip (only its last 32 KiB are used); last ends the deflate stream. False on a zlib
    // failure.
    bool Compress(const uint8_t* history, size_t historySize, const uint8_t* data, size_t size,
                  bool last, std::vector<uint8_t>& out);

private:
    bool Run(const uint8_t* data, size_t size, int flush, std::vector<uint8_t>& out);

    z_stream m_zip{};
    std::vector<uint8_t> m_buffer;  // deflate output before it is appended
    bool m_open = false;
};

// The two bytes that open the zlib stream: deflate, 32 KiB window, a fast level.
constexpr uint8_t ZLIB_HEADER[2] = {0x78, 0x5E};
// The window a strip is primed with.
constexpr size_t DEFLATE_WINDOW = 32768;
