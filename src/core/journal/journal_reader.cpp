/*
 * Checks and decodes a journal held in memory. ReadJournal tests the header, then CBytes walks the
 * fields in the order EncodeJournal wrote them, and the cells must fill exactly what is left. The
 * state is built aside and moved into the result only at the end, so an error hands back none of
 * the fields read so far.
 */
#include "core/journal/journal_reader.h"

#include <cstring>
#include <string>
#include <utility>

#include "core/doc/grid.h"
#include "core/doc/little_endian.h"
#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_format.h"

namespace {

// Reads the bytes front to back; every read fails once they run out.
class CBytes {
public:
    CBytes(const uint8_t* data, size_t size) : m_p(data), m_end(data + size) {}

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
    bool Get64(uint64_t& v) {
        uint32_t low = 0, high = 0;
        // Low word first: the words 2 and 1 give 0x100000002. A failure on the second leaves the
        // first consumed, so callers give up at the first failed read.
        if (!Get32(low) || !Get32(high)) return false;
        v = uint64_t(high) << 32 | low;
        return true;
    }
    bool GetString(std::string& text) {
        uint32_t length = 0;
        // The length is held against the bytes left before anything is copied, so a damaged length
        // causes neither a huge allocation nor a read past the end.
        if (!Get32(length) || Left() < length) return false;
        text.assign(reinterpret_cast<const char*>(m_p), length);
        m_p += length;
        return true;
    }
    const uint8_t* Here() const { return m_p; }
    size_t Left() const { return size_t(m_end - m_p); }

private:
    const uint8_t* m_p;
    const uint8_t* m_end;
};

bool ChipSideOk(uint32_t side) { return side >= MAP_SIZE_DLG_MIN && side <= MAP_SIZE_DLG_MAX; }

bool GetStamp(CBytes& in, CFileStamp& stamp) {
    uint8_t known = 0;
    uint64_t size = 0, mtime = 0;
    if (!in.Get8(known) || known > 1 || !in.Get64(stamp.device) || !in.Get64(stamp.inode) ||
        !in.Get64(size) || !in.Get64(mtime))
        return false;
    stamp.known = known == 1;
    stamp.size = int64_t(size);
    stamp.mtimeNs = int64_t(mtime);
    return true;
}

// Everything before the cells; false when it is cut or out of range.
bool GetSettings(CBytes& in, CJournalState& state) {
    uint64_t time = 0;
    if (!in.Get64(time) || !in.Get32(state.width) || !in.Get32(state.height) ||
        !in.Get32(state.chipWidth) || !in.Get32(state.chipHeight) ||
        !in.GetString(state.pathName) || !in.GetString(state.title) ||
        !in.GetString(state.chipSheetPath) || !GetStamp(in, state.diskStamp))
        return false;
    state.editTimeMs = int64_t(time);
    // Width and height are the last column and row, not counts, hence below GRID_SIZE.
    return state.width < GRID_SIZE && state.height < GRID_SIZE && ChipSideOk(state.chipWidth) &&
           ChipSideOk(state.chipHeight);
}

}  // namespace

CJournalReadResult ReadJournal(const uint8_t* data, size_t size) {
    CJournalReadResult result;
    // The size test comes first because the magic and version, 8 + 4 bytes, are read without
    // CBytes.
    if (size < JOURNAL_HEADER_SIZE || std::memcmp(data, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) != 0) {
        result.error = JournalError::NotJournal;
        return result;
    }
    if (LoadLE32(data + sizeof JOURNAL_MAGIC) != JOURNAL_VERSION) {
        result.error = JournalError::Version;
        return result;
    }
    CBytes in(data + JOURNAL_HEADER_SIZE, size - JOURNAL_HEADER_SIZE);
    CJournalState state;
    // GetSettings runs first, so the product uses checked sizes. Width 2 and height 1 need 3 x 2
    // cells, 12 bytes; one byte more or less is refused.
    if (!GetSettings(in, state) ||
        in.Left() != (size_t(state.width) + 1) * (size_t(state.height) + 1) * 2) {
        result.error = JournalError::Damaged;
        return result;
    }
    state.cells.resize(in.Left() / 2);
    LoadLE16Array(state.cells.data(), in.Here(), state.cells.size());
    result.state = std::move(state);
    return result;
}
