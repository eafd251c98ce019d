/*
 * Turns a snapshot into the bytes of a journal file, appended to a buffer in one pass. The Put
 * helpers write numbers byte by byte, whatever the processor's own byte order. ReadJournal takes
 * the fields in this same order, so a change of layout here needs the same change there and a new
 * JOURNAL_VERSION.
 */
#include "core/journal/journal_format.h"

#include <string>

#include "core/doc/little_endian.h"

namespace {

void Put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    Put32(out, uint32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void PutStamp(std::vector<uint8_t>& out, const CFileStamp& stamp) {
    Put8(out, stamp.known ? 1 : 0);
    Put64(out, stamp.device);
    Put64(out, stamp.inode);
    Put64(out, uint64_t(stamp.size));
    Put64(out, uint64_t(stamp.mtimeNs));
}

}  // namespace

void EncodeJournal(const CJournalState& state, std::vector<uint8_t>& out) {
    out.insert(out.end(), JOURNAL_MAGIC, JOURNAL_MAGIC + sizeof JOURNAL_MAGIC);
    Put32(out, JOURNAL_VERSION);
    Put64(out, uint64_t(state.editTimeMs));
    Put32(out, state.width);
    Put32(out, state.height);
    Put32(out, state.chipWidth);
    Put32(out, state.chipHeight);
    PutString(out, state.pathName);
    PutString(out, state.title);
    PutString(out, state.chipSheetPath);
    PutStamp(out, state.diskStamp);
    const size_t at = out.size();
    out.resize(at + state.cells.size() * 2);
    // The address is taken after the resize, which may move the buffer.
    StoreLE16Array(out.data() + at, state.cells.data(), state.cells.size());
}
