/*
 * Rebuilds the latest document state from a journal's bytes. ReadJournal checks the header, has
 * ReadChain replay each region from its snapshot onwards, and keeps the chain of the newer
 * generation. A record must pass its length check, its checksum and the tests in ApplyRecord, in
 * that order, before it changes the chain's state. The first one that fails ends its region's
 * chain, and the state built up to there is the result.
 */
#include "core/journal/journal_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/doc/grid.h"
#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"
#include "core/journal/crc32c.h"
#include "core/journal/journal_format.h"

namespace {

// Reads a payload front to back; every read fails once the bytes run out.
class CPayload {
public:
    // Borrows the bytes, which must outlive it. A copy has its own position, so a payload can be
    // read twice from the same place.
    CPayload(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

    bool Get8(uint8_t& v) {
        if (Left() < 1) return false;
        v = *m_p++;
        return true;
    }
    bool Get32(uint32_t& v) {
        if (Left() < 4) return false;
        v = LoadLE32(m_p);
        m_p += 4;
        return true;
    }
    bool GetString(std::string& text) {
        uint32_t length = 0;
        // The length is held against the bytes left before anything is allocated for it.
        if (!Get32(length) || Left() < length) return false;
        text.assign(reinterpret_cast<const char*>(m_p), length);
        m_p += length;
        return true;
    }
    bool GetCells(uint16_t* cells, size_t count) {
        // Halving what is left, instead of doubling count, cannot overflow. With 5 bytes left, 2
        // cells fit.
        if (Left() / 2 < count) return false;
        LoadLE16Array(cells, m_p, count);
        m_p += count * 2;
        return true;
    }
    // Checks that count cells follow and steps over them.
    bool SkipCells(size_t count) {
        if (Left() / 2 < count) return false;
        m_p += count * 2;
        return true;
    }
    size_t Left() const { return size_t(m_end - m_p); }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

bool ChipSideOk(uint32_t side) { return side >= MAP_SIZE_DLG_MIN && side <= MAP_SIZE_DLG_MAX; }

// The payload's common part into next; false when it is cut or out of range.
bool ReadSettings(CPayload& in, JournalRecordKind& kind, uint32_t& generation,
                  CJournalState& next) {
    uint8_t kindByte = 0;
    uint32_t timeLow = 0, timeHigh = 0;
    // The order is the one BeginRecord writes.
    if (!in.Get8(kindByte) || !in.Get32(generation) || !in.Get32(timeLow) || !in.Get32(timeHigh) ||
        !in.Get32(next.width) || !in.Get32(next.height) || !in.Get32(next.chipWidth) ||
        !in.Get32(next.chipHeight) || !in.GetString(next.pathName) || !in.GetString(next.title) ||
        !in.GetString(next.chipSheetPath))
        return false;
    kind = JournalRecordKind(kindByte);
    next.editTimeMs = int64_t(uint64_t(timeHigh) << 32 | timeLow);
    // Width and height are the last walked column and row, not counts, so GRID_SIZE itself is
    // already out of range. These bounds also limit the cell count ApplyRecord works out.
    return (kind == JournalRecordKind::Snapshot || kind == JournalRecordKind::Delta) &&
           next.width < GRID_SIZE && next.height < GRID_SIZE && ChipSideOk(next.chipWidth) &&
           ChipSideOk(next.chipHeight);
}

// Checks every run of a delta against the walk range before any cell is written, so a bad
// delta leaves the state as it was.
bool DeltaRunsFit(CPayload in, size_t cellCount) {
    uint32_t runs = 0;
    if (!in.Get32(runs)) return false;
    for (uint32_t r = 0; r < runs; ++r) {
        uint32_t start = 0, count = 0;
        // Testing start first keeps cellCount - start from wrapping. With 100 cells, a run from 98
        // may hold 2 cells but not 3. A run count that is too high fails when the bytes run out.
        if (!in.Get32(start) || !in.Get32(count) || start > cellCount ||
            count > cellCount - start || !in.SkipCells(count))
            return false;
    }
    // Bytes after the last run also make the delta bad.
    return in.Left() == 0;
}

// Ignores the results of its reads, so it must be called only after DeltaRunsFit has passed the
// same payload from the same position.
void ApplyDeltaRuns(CPayload in, std::vector<uint16_t>& cells) {
    uint32_t runs = 0;
    in.Get32(runs);
    for (uint32_t r = 0; r < runs; ++r) {
        uint32_t start = 0, count = 0;
        in.Get32(start);
        in.Get32(count);
        in.GetCells(&cells[start], count);
    }
}

// One region's chain of records, as far as it is good.
struct CChain {
    CJournalState state;
    uint32_t generation = 0;
    size_t records = 0;
    size_t end = 0;  // offset just past the last good record
};

// Applies one checked payload to the chain; false (chain unchanged) when it does not fit.
bool ApplyRecord(const uint8_t* payload, size_t size, CChain& chain) {
    CPayload in(payload, size);
    CJournalState next;
    JournalRecordKind kind{};
    uint32_t generation = 0;
    if (!ReadSettings(in, kind, generation, next)) return false;
    // The first record sets the chain's generation, whatever it is; later ones must match it.
    const bool first = chain.records == 0;
    // Records of an older generation are what a region held before it was written over.
    if (!first && generation != chain.generation) return false;
    CJournalState& state = chain.state;
    // A width of 99 and a height of 49 make 100 * 50 = 5,000 cells, so a snapshot must have
    // exactly 10,000 bytes left here.
    const size_t cellCount = (size_t(next.width) + 1) * (size_t(next.height) + 1);
    if (kind == JournalRecordKind::Snapshot) {
        if (in.Left() != cellCount * 2) return false;
        next.cells.resize(cellCount);
        in.GetCells(next.cells.data(), cellCount);
        state = std::move(next);
        chain.generation = generation;
        return true;
    }
    // A delta needs a state to change, so it cannot open a chain.
    if (first || next.width != state.width || next.height != state.height ||
        !DeltaRunsFit(in, cellCount))
        return false;
    // Nothing can fail from here on, so the cells are changed in place. They then move into next,
    // which already has the delta's settings, and next becomes the state without the cells being
    // copied.
    ApplyDeltaRuns(in, state.cells);
    next.cells.swap(state.cells);
    state = std::move(next);
    return true;
}

// Reads the chain of the region from `at` to `end`.
CChain ReadChain(const uint8_t* data, size_t at, size_t end) {
    CChain chain;
    chain.end = at;
    // at never passes end, so the subtraction cannot wrap.
    while (end - at >= JOURNAL_RECORD_HEAD_SIZE) {
        const uint32_t length = LoadLE32(data + at);
        // The length must be checked before the checksum, which reads that many bytes.
        if (length > JOURNAL_MAX_PAYLOAD || length > end - at - JOURNAL_RECORD_HEAD_SIZE) break;
        const uint8_t* payload = data + at + JOURNAL_RECORD_HEAD_SIZE;
        if (Crc32c(payload, length, Crc32c(data + at, 4)) != LoadLE32(data + at + 4)) break;
        if (!ApplyRecord(payload, length, chain)) break;
        // Counted after ApplyRecord, which takes a count of zero to mean the first record.
        ++chain.records;
        at += JOURNAL_RECORD_HEAD_SIZE + length;
        chain.end = at;
    }
    return chain;
}

}  // namespace

CJournalReadResult ReadJournal(const uint8_t* data, size_t size) {
    CJournalReadResult result;
    if (size == 0) {
        result.error = JournalError::Empty;
        return result;
    }
    if (size < JOURNAL_HEADER_SIZE || std::memcmp(data, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) != 0) {
        result.error = JournalError::NotJournal;
        return result;
    }
    if (LoadLE32(data + sizeof JOURNAL_MAGIC) != JOURNAL_VERSION) {
        result.error = JournalError::Version;
        return result;
    }
    const uint64_t region = LoadLE32(data + sizeof JOURNAL_MAGIC + 4);
    if (region == 0) {
        result.error = JournalError::NotJournal;
        return result;
    }
    // Clamps a region to the file. With regions of 131,072 bytes and a file of 200,000, the first
    // ends at 131,088 and the second at 200,000 instead of 262,160.
    const auto regionEnd = [size](uint64_t start, uint64_t length) {
        return size_t(std::min<uint64_t>(size, start + length));
    };
    const size_t firstEnd = regionEnd(JOURNAL_HEADER_SIZE, region);
    CChain chain = ReadChain(data, JOURNAL_HEADER_SIZE, firstEnd);
    size_t chainRegionEnd = firstEnd;
    if (size > JOURNAL_HEADER_SIZE + region) {
        const size_t secondEnd = regionEnd(JOURNAL_HEADER_SIZE + region, region);
        CChain second = ReadChain(data, JOURNAL_HEADER_SIZE + size_t(region), secondEnd);
        // If a turnover was cut short, the region being written over has no good first record, so
        // the other chain stands. On equal generations the first region is kept.
        if (second.records > 0 && (chain.records == 0 || second.generation > chain.generation)) {
            chain = std::move(second);
            chainRegionEnd = secondEnd;
        }
    }
    result.records = chain.records;
    result.goodBytes = chain.end;
    // False when the chain runs right up to the end of its region or of a shorter file.
    result.tailDropped = chain.end != chainRegionEnd;
    result.generation = chain.generation;
    result.state = std::move(chain.state);
    if (result.records == 0) result.error = JournalError::NoRecord;
    return result;
}

std::string DescribeJournalError(JournalError error) {
    switch (error) {
        case JournalError::None:
            return "no error";
        case JournalError::Empty:
            return "the journal is empty";
        case JournalError::NotJournal:
            return "not a journal";
        case JournalError::Version:
            return "a journal version this program does not read";
        case JournalError::NoRecord:
            return "no whole record in the journal";
    }
    return "unknown error";
}
