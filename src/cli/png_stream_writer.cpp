/*
 * Compresses pixel rows as one zlib stream and passes the framed PNG bytes to the sink. Begin
 * comes first, then WriteRow once per row, then Finish; m_zipOpen and m_rowsWritten enforce that
 * order. WriteRow packs into m_row, Deflate compresses into m_out, and WriteChunk frames each
 * output as a chunk. Once m_failed is set, further rows and Finish are refused.
 */
#include "cli/png_stream_writer.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t PNG_MAX_SIDE = 0x7FFFFFFFu;
constexpr size_t IDAT_SIZE = 1 << 16;

void PutBigEndian(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

}  // namespace

CPngStreamWriter::CPngStreamWriter(Sink sink) : m_sink(std::move(sink)) {}

CPngStreamWriter::~CPngStreamWriter() {
    // Finish leaves the zlib state allocated, so it is released here whether or not the image was
    // completed.
    if (m_zipOpen) deflateEnd(&m_zip);
}

bool CPngStreamWriter::Begin(uint32_t width, uint32_t height) {
    if (m_zipOpen || width == 0 || height == 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE)
        return false;
    if (deflateInit(&m_zip, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
    m_zipOpen = true;
    m_width = width;
    m_height = height;
    // A width of 2 gives 1 + 6 = 7 bytes. WriteRow fills from byte 1, so the filter byte stays 0.
    m_row.assign(1 + size_t(width) * 3, 0);  // filter type 0: none
    m_out.resize(IDAT_SIZE);

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    PutBigEndian(header, width);
    PutBigEndian(header + 4, height);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // colour type: RGB
    // Compression, filter method and interlace stay 0.
    if (!m_sink(signature, sizeof signature) || !WriteChunk("IHDR", header, sizeof header))
        m_failed = true;
    return !m_failed;
}

bool CPngStreamWriter::WriteRow(const uint32_t* pixels) {
    if (!m_zipOpen || m_failed || m_rowsWritten == m_height) return false;
    uint8_t* out = m_row.data() + 1;
    for (uint32_t x = 0; x < m_width; ++x, out += 3) {
        const uint32_t p = pixels[x];
        out[0] = uint8_t(p >> 16);
        out[1] = uint8_t(p >> 8);
        out[2] = uint8_t(p);
    }
    ++m_rowsWritten;
    return Deflate(m_row.data(), m_row.size(), Z_NO_FLUSH);
}

bool CPngStreamWriter::Finish() {
    if (!m_zipOpen || m_failed || m_rowsWritten != m_height) return false;
    if (!Deflate(nullptr, 0, Z_FINISH)) return false;
    if (!WriteChunk("IEND", nullptr, 0)) m_failed = true;
    return !m_failed;
}

bool CPngStreamWriter::Deflate(const uint8_t* data, size_t size, int flush) {
    // zlib counts input in uInt, which the widest rows overrun.
    do {
        const size_t piece = std::min<size_t>(size, 1u << 30);
        m_zip.next_in = const_cast<Bytef*>(data);
        m_zip.avail_in = uInt(piece);
        data += piece;
        size -= piece;
        // The caller's flush goes with the last piece only, since Z_FINISH any earlier would end
        // the stream before the remaining input. With size 0, as from Finish, the loop still runs
        // once.
        const int pieceFlush = size == 0 ? flush : Z_NO_FLUSH;
        int status;
        do {
            m_zip.next_out = m_out.data();
            m_zip.avail_out = uInt(m_out.size());
            status = deflate(&m_zip, pieceFlush);
            if (status == Z_STREAM_ERROR) return !(m_failed = true);
            const size_t produced = m_out.size() - m_zip.avail_out;
            // zlib often holds a row back and produces nothing, and then no empty IDAT is written.
            if (produced && !WriteChunk("IDAT", m_out.data(), produced)) return !(m_failed = true);
        } while (m_zip.avail_out == 0 || (pieceFlush == Z_FINISH && status != Z_STREAM_END));
    } while (size != 0);
    return true;
}

bool CPngStreamWriter::WriteChunk(const char type[4], const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutBigEndian(head, uint32_t(size));
    for (int i = 0; i < 4; ++i) head[4 + i] = uint8_t(type[i]);
    // The CRC covers the type and the data but not the length.
    uLong crc = crc32(0L, head + 4, 4);
    if (size) crc = crc32(crc, data, uInt(size));
    uint8_t tail[4];
    PutBigEndian(tail, uint32_t(crc));
    return m_sink(head, sizeof head) && (size == 0 || m_sink(data, size)) &&
           m_sink(tail, sizeof tail);
}
