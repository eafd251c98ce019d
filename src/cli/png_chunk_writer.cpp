#include "cli/png_chunk_writer.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr uint32_t PNG_MAX_LENGTH = 0x7FFFFFFFu;

void PutBigEndian(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

}  // namespace

bool CPngChunkWriter::Begin(uint32_t width, uint32_t height) {
    if (!IsPngSide(width) || !IsPngSide(height)) return false;
    static const uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    PutBigEndian(header, width);
    PutBigEndian(header + 4, height);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type: RGB
    // Compression, filter method and interlace stay 0.
    if (m_failed || !m_sink(PNG_SIGNATURE, sizeof PNG_SIGNATURE)) m_failed = true;
    return WriteChunk("IHDR", header, sizeof header);
}

bool CPngChunkWriter::WriteImageData(const uint8_t* data, size_t size) {
    // A chunk's length is limited to 2^31 - 1; longer data goes into several chunks.
    do {
        const size_t piece = std::min<size_t>(size, PNG_MAX_LENGTH);
        if (!WriteChunk("IDAT", data, piece)) return false;
        data += piece;
        size -= piece;
    } while (size != 0);
    return true;
}

bool CPngChunkWriter::End() { return WriteChunk("IEND", nullptr, 0); }

bool CPngChunkWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size) {
    if (m_failed) return false;
    uint8_t head[8];
    PutBigEndian(head, uint32_t(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = uint8_t(type[i]);
    uLong crc = crc32(0L, head + 4, 4);
    // crc32_z takes a size_t length, so a chunk needs no splitting for zlib's sake.
    if (size) crc = crc32_z(crc, data, size);
    uint8_t tail[4];
    PutBigEndian(tail, uint32_t(crc));
    m_failed = !(m_sink(head, sizeof head) && (size == 0 || m_sink(data, size)) &&
                 m_sink(tail, sizeof tail));
    return !m_failed;
}
