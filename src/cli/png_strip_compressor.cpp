#include "cli/png_strip_compressor.h"

#include <algorithm>

namespace {

// zlib's greedy matcher (levels 1 to 3) with every string of a match put into the hash, so a
// run of repeated chips or of zeros the Up filter leaves is matched at its nearest distance,
// and a search of 32 candidates. Measured on the example, the bench maps, a map spread evenly
// over 64 flat chips and a one-chip map (make bench), it keeps every PNG smaller than
// tmxrasterizer's at over 5 times its speed on two cores; level 3 as it is gave the one-chip
// map 1.35 times the peer's size.
constexpr int LEVEL = 3;
constexpr int GOOD_LENGTH = 4;    // level 3's; only the lazy matcher reads it
constexpr int MAX_INSERT = 258;   // the longest match whose strings all go into the hash: all
constexpr int NICE_LENGTH = 258;  // no search stops before the longest match deflate has
constexpr int MAX_CHAIN = 32;
constexpr int RAW_WINDOW_BITS = -15;  // raw deflate: the pipeline writes header and trailer
constexpr int MEM_LEVEL = 8;
constexpr size_t BUFFER_SIZE = size_t(1) << 16;

}  // namespace

CPngStripCompressor::CPngStripCompressor() : m_buffer(BUFFER_SIZE) {
    m_open = deflateInit2(&m_zip, LEVEL, Z_DEFLATED, RAW_WINDOW_BITS, MEM_LEVEL,
                          Z_DEFAULT_STRATEGY) == Z_OK;
}

CPngStripCompressor::~CPngStripCompressor() {
    if (m_open) deflateEnd(&m_zip);
}

bool CPngStripCompressor::Compress(const uint8_t* history, size_t historySize, const uint8_t* data,
                                   size_t size, bool last, std::vector<uint8_t>& out) {
    // deflateReset takes the level's own search limits back, so they are set again after it.
    if (!m_open || deflateReset(&m_zip) != Z_OK ||
        deflateTune(&m_zip, GOOD_LENGTH, MAX_INSERT, NICE_LENGTH, MAX_CHAIN) != Z_OK)
        return false;
    if (historySize) {
        const size_t primed = std::min(historySize, DEFLATE_WINDOW);
        if (deflateSetDictionary(&m_zip, history + historySize - primed, uInt(primed)) != Z_OK)
            return false;
    }
    // A full flush would forget the window; a sync flush only aligns to a byte, and the next
    // strip starts from the dictionary anyway.
    return Run(data, size, last ? Z_FINISH : Z_SYNC_FLUSH, out);
}

bool CPngStripCompressor::Run(const uint8_t* data, size_t size, int flush,
                              std::vector<uint8_t>& out) {
    // zlib counts input in uInt, which the widest strips could overrun.
    do {
        const size_t piece = std::min<size_t>(size, 1u << 30);
        m_zip.next_in = const_cast<Bytef*>(data);
        m_zip.avail_in = uInt(piece);
        data += piece;
        size -= piece;
        const int pieceFlush = size == 0 ? flush : Z_NO_FLUSH;
        int status;
        do {
            m_zip.next_out = m_buffer.data();
            m_zip.avail_out = uInt(m_buffer.size());
            status = deflate(&m_zip, pieceFlush);
            if (status == Z_STREAM_ERROR) return false;
            out.insert(out.end(), m_buffer.data(), m_zip.next_out);
        } while (m_zip.avail_out == 0 || (pieceFlush == Z_FINISH && status != Z_STREAM_END));
    } while (size != 0);
    return true;
}
