#pragma once

#include <zlib.h>

#include <cstdint>
#include <functional>
#include <vector>

// Writes an 8-bit RGB PNG one row at a time, so an image of any height needs only a row's
// memory. Bytes go to the sink, which returns false when it could not take them.
class CPngStreamWriter {
public:
    using Sink = std::function<bool(const void* data, size_t size)>;

    explicit CPngStreamWriter(Sink sink);
    ~CPngStreamWriter();
    CPngStreamWriter(const CPngStreamWriter&) = delete;
    CPngStreamWriter& operator=(const CPngStreamWriter&) = delete;

    // Signature and header; width and height from 1 to 2^31 - 1.
    bool Begin(uint32_t width, uint32_t height);
    // One row of `width` pixels 0xAARRGGBB; alpha is dropped.
    bool WriteRow(const uint32_t* pixels);
    // The last data and the end chunk; false unless every row was written.
    bool Finish();

private:
    bool Deflate(const uint8_t* data, size_t size, int flush);
    bool WriteChunk(const char type[4], const uint8_t* data, size_t size);

    Sink m_sink;
    z_stream m_zip{};
    bool m_zipOpen = false;
    bool m_failed = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_rowsWritten = 0;
    std::vector<uint8_t> m_row;  // filter byte and RGB triples
    std::vector<uint8_t> m_out;  // compressed bytes of one IDAT chunk
};
