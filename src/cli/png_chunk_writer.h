#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A PNG's width or height: from 1 to 2^31 - 1.
inline bool IsPngSide(uint32_t side) { return side != 0 && side <= 0x7FFFFFFFu; }

// Takes the PNG's bytes in order; false when it could not take them.
using PngSink = std::function<bool(const void* data, size_t size)>;

// Frames PNG chunks (length, type, data, CRC) for an 8-bit RGB image and hands them to the
// sink. Once the sink has refused bytes every later call fails. Written here because libpng's
// writer insists on compressing the rows itself, on one thread; zlib gives the CRC.
class CPngChunkWriter {
public:
    explicit CPngChunkWriter(PngSink sink) : m_sink(std::move(sink)) {}

    // The signature and the header; false unless both sides pass IsPngSide.
    bool Begin(uint32_t width, uint32_t height);
    bool WriteImageData(const uint8_t* data, size_t size);
    bool End();

private:
    bool WriteChunk(const char type[4], const uint8_t* data, size_t size);

    PngSink m_sink;
    bool m_failed = false;
};
