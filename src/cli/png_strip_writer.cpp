#include "cli/png_strip_writer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "cli/png_filter_choice.h"
#include "cli/png_strip_encoder.h"

namespace {

// Joins the strips, in order, into the IDAT chunks of one zlib stream.
class CStripJoiner {
public:
    CStripJoiner(CPngChunkWriter& png, uint32_t count) : m_png(png), m_count(count) {}

    bool Write(uint32_t strip, PngEncodedStrip& encoded) {
        if (!encoded.ok) return false;
        std::vector<uint8_t>& bytes = encoded.bytes;
        if (strip == 0) bytes.insert(bytes.begin(), ZLIB_HEADER, ZLIB_HEADER + 2);
        m_adler = adler32_combine(m_adler, encoded.adler, z_off_t(encoded.size));
        if (strip + 1 == m_count)
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(m_adler >> shift));
        return m_png.WriteImageData(bytes.data(), bytes.size());
    }

private:
    CPngChunkWriter& m_png;
    uint32_t m_count;
    uLong m_adler = adler32(0L, Z_NULL, 0);
};

bool WriteOneByOne(const CPngStripLayout& layout, const PngRowSource& source,
                   CStripJoiner& joiner) {
    CPngStripEncoder encoder(layout, source);
    PngEncodedStrip encoded;
    for (uint32_t k = 0; k < layout.count; ++k)
        if (!encoder.Encode(k, encoded) || !joiner.Write(k, encoded)) return false;
    return true;
}

// zlib deflates on one thread only, and pigz, which splits a stream this way, is a program
// rather than a library, so the pipeline is our own. Workers take strips in order and encode
// them into a ring of slots; the calling thread writes each slot as soon as it is done. A
// worker waits while the ring is full, so only the ring's strips are ever held.
class CStripPipeline {
public:
    CStripPipeline(const CPngStripLayout& layout, const PngRowSource& source, unsigned threads)
        : m_layout(layout), m_source(source), m_threads(threads), m_slots(2 * threads) {}

    bool Run(CStripJoiner& joiner) {
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < m_threads; ++i) workers.emplace_back([this] { Work(); });
        bool ok = true;
        for (uint32_t k = 0; ok && k < m_layout.count; ++k) {
            Slot& slot = m_slots[k % m_slots.size()];
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return slot.done; });
            }
            ok = joiner.Write(k, slot.strip);
            std::lock_guard<std::mutex> lock(m_mutex);
            slot.done = false;
            ++m_written;
            m_stop = !ok;
            m_changed.notify_all();
        }
        for (std::thread& t : workers) t.join();
        return ok;
    }

private:
    struct Slot {
        PngEncodedStrip strip;
        bool done = false;
    };

    void Work() {
        CPngStripEncoder encoder(m_layout, m_source);
        for (;;) {
            uint32_t k;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] {
                    return m_stop || m_next == m_layout.count ||
                           m_next < m_written + m_slots.size();
                });
                if (m_stop || m_next == m_layout.count) return;
                k = m_next++;
            }
            // The slot's last strip has been written, and no other thread touches it now.
            Slot& slot = m_slots[k % m_slots.size()];
            encoder.Encode(k, slot.strip);
            std::lock_guard<std::mutex> lock(m_mutex);
            slot.done = true;
            m_changed.notify_all();
        }
    }

    const CPngStripLayout& m_layout;
    const PngRowSource& m_source;
    unsigned m_threads;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint32_t m_next = 0;     // next strip to encode
    uint32_t m_written = 0;  // strips written
    bool m_stop = false;
};

}  // namespace

bool WritePngInStrips(const PngSink& sink, uint32_t width, uint32_t height,
                      const PngRowSource& source, const PngStripOptions& options) {
    if (!IsPngSide(width) || !IsPngSide(height)) return false;
    CPngStripLayout layout(width, height, options.stripBytes);
    unsigned threads = options.threads ? options.threads : std::thread::hardware_concurrency();
    threads = std::max(threads, 1u);
    // Chosen before the first byte goes out, so a failed write never waits on the trials.
    layout.filter = ChoosePngFilter(layout, source, threads);
    threads = std::min<unsigned>(threads, layout.count);

    CPngChunkWriter png(sink);
    if (!png.Begin(width, height)) return false;
    CStripJoiner joiner(png, layout.count);
    const bool ok = threads == 1 ? WriteOneByOne(layout, source, joiner)
                                 : CStripPipeline(layout, source, threads).Run(joiner);
    return ok && png.End();
}
