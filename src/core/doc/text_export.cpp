/*
 * Turns the non-zero cells of the walk range into text lines, row by row. ExportLines does the
 * walk and hands chunks to a sink, which either appends to a string or writes to a file, so both
 * outputs hold the same bytes. A sink that returns false ends the walk.
 */
#include "core/doc/text_export.h"

#include <charconv>
#include <cstring>

#include "core/doc/atomic_file.h"
#include "core/doc/grid.h"
#include "core/doc/tessellor_doc.h"

namespace {

constexpr size_t LINE_END_LENGTH = sizeof(TEXT_LINE_END) - 1;
constexpr size_t CHUNK_SIZE = 1 << 16;

// Calls sink(chars, length) with the export in chunks of about CHUNK_SIZE bytes.
template <class Sink>
bool ExportLines(const CTessellorDoc& doc, Sink&& sink) {
    const uint32_t width = LastWalked(doc.m_mapWidth);
    const uint32_t height = LastWalked(doc.m_mapHeight);
    // Before each line used is below CHUNK_SIZE, so the spare TEXT_LINE_MAX bytes always have room
    // for one more line.
    char chunk[CHUNK_SIZE + TEXT_LINE_MAX];
    size_t used = 0;
    for (uint32_t y = 0; y <= height; ++y) {
        for (uint32_t x = 0; x <= width; ++x) {
            const uint16_t v = doc.m_cells[CellIndex(x, y)];
            if (v == 0) continue;
            used += FormatTextLine(chunk + used, x, y, height, v);
            if (used >= CHUNK_SIZE) {
                if (!sink(chunk, used)) return false;
                used = 0;
            }
        }
    }
    // With nothing left over, as for a map of zeros, the sink is not called and the export still
    // succeeds.
    return used == 0 || sink(chunk, used);
}

}  // namespace

size_t FormatTextLine(char* out, uint32_t x, uint32_t y, uint32_t height, uint16_t v) {
    char* const end = out + TEXT_LINE_MAX;
    char* p = std::to_chars(out, end, int32_t(x)).ptr;
    *p++ = ' ';
    // With height 16, row 0 prints 15; row 16 wraps to 4294967295, which prints as -1.
    p = std::to_chars(p, end, int32_t(height - y - 1)).ptr;
    *p++ = ' ';
    *p++ = ';';
    p = std::to_chars(p, end, unsigned(v)).ptr;
    std::memcpy(p, TEXT_LINE_END, LINE_END_LENGTH);
    return size_t(p - out) + LINE_END_LENGTH;
}

std::string TextExportBytes(const CTessellorDoc& doc) {
    std::string text;
    ExportLines(doc, [&](const char* chars, size_t length) {
        text.append(chars, length);
        return true;
    });
    return text;
}

bool CTessellorDoc::WriteTextFile(const std::string& path) const {
    CAtomicFile out(path);
    if (!out.IsOpen()) return false;
    // A failed write returns before Commit.
    if (!ExportLines(*this,
                     [&](const char* chars, size_t length) { return out.Write(chars, length); }))
        return false;
    return out.Commit();
}
