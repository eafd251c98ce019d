#include "cli/png_strip_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "cli/png_filter_choice.h"
#include "cli/png_strip_encoder.h"
#include "core/tasks/task_runner.h"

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

// zlib deflates on one thread only, and pigz, which splits a stream this way, is a program
// rather than a library, so the pipeline is our own. Threads take strips in order and encode
// them into a ring of slots; whichever thread finds the next strip done writes it, so the
// strips go out in order. A thread waits while the ring is full, so only the ring's strips
// are ever held; the earliest unwritten strip never waits, so the ring always drains.
class CStripPipeline {
public:
    CStripPipeline(const CPngStripLayout& layout, const PngRowSource& source,
                   const CTaskRunner& runner)
        : m_layout(layout), m_source(source), m_runner(runner), m_slots(2 * runner.Threads()) {
        for (unsigned i = 0; i < runner.Threads(); ++i) m_encoders.emplace_back(layout, source);
    }

    bool Run(CStripJoiner& joiner) {
        m_runner.Run(m_layout.count, [&](size_t k, unsigned worker) {
            try {
                Encode(uint32_t(k), m_encoders[worker]);
                WriteFinished(joiner);
            } catch (...) {
                // The others may be waiting for this strip.
                Stop();
                throw;
            }
        });
        return !m_stop && m_written == m_layout.count;
    }

private:
    struct Slot {
        PngEncodedStrip strip;
        bool done = false;
    };

    void Encode(uint32_t k, CPngStripEncoder& encoder) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || k < m_written + m_slots.size(); });
            if (m_stop) return;
        }
        // The slot's last strip has been written, and no other thread touches it now.
        Slot& slot = m_slots[k % m_slots.size()];
        encoder.Encode(k, slot.strip);
        std::lock_guard<std::mutex> lock(m_mutex);
        slot.done = true;
    }

    // Writes the finished strips that come next, unless another thread is writing them.
    void WriteFinished(CStripJoiner& joiner) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_writing) return;
        m_writing = true;
        while (!m_stop && m_written < m_layout.count) {
            Slot& slot = m_slots[m_written % m_slots.size()];
            if (!slot.done) break;
            lock.unlock();
            bool ok = false;
            try {
                ok = joiner.Write(m_written, slot.strip);
            } catch (...) {
                lock.lock();
                m_writing = false;
                throw;
            }
            lock.lock();
            slot.done = false;
            ++m_written;
            m_stop = !ok;
            m_changed.notify_all();
        }
        m_writing = false;
    }

    void Stop() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }

    const CPngStripLayout& m_layout;
    const PngRowSource& m_source;
    const CTaskRunner& m_runner;
    std::vector<Slot> m_slots;
    std::deque<CPngStripEncoder> m_encoders;  // one a worker
    std::mutex m_mutex;
    std::condition_variable m_changed;
    uint32_t m_written = 0;  // strips written
    bool m_writing = false;  // a thread is writing strips
    bool m_stop = false;
};

}  // namespace

bool WritePngInStrips(const PngSink& sink, uint32_t width, uint32_t height,
                      const PngRowSource& source, const PngStripOptions& options) {
    if (!IsPngSide(width) || !IsPngSide(height)) return false;
    CPngStripLayout layout(width, height, options.stripBytes);
    const CTaskRunner runner(options.threads);
    // Chosen before the first byte goes out, so a failed write never waits on the trials.
    layout.filter = ChoosePngFilter(layout, source, runner);

    CPngChunkWriter png(sink);
    if (!png.Begin(width, height)) return false;
    CStripJoiner joiner(png, layout.count);
    const CTaskRunner strips(std::min<unsigned>(runner.Threads(), layout.count));
    return CStripPipeline(layout, source, strips).Run(joiner) && png.End();
}
