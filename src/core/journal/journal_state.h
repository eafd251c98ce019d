#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/doc/file_stamp.h"

class CTessellorDoc;

// What the journal keeps of the document as of one finished edit: what Save would write
// (W, H and the walk range's cells) and what makes the recovered map look as it did.
struct CJournalState {
    uint32_t width = 0;   // W
    uint32_t height = 0;  // H
    // The (W + 1) x (H + 1) cells of the walk range, column by column as in the .map file.
    std::vector<uint16_t> cells;
    uint32_t chipWidth = 16;
    uint32_t chipHeight = 16;
    std::string pathName;  // empty for a map that has no file yet
    std::string title;
    std::string chipSheetPath;  // empty when no chip sheet was chosen
    int64_t editTimeMs = 0;     // the edit's time, milliseconds since 1970 UTC
    // The map's file as the document last read or wrote it, so a restored map's Save can tell
    // whether somebody changed the file since.
    CFileStamp diskStamp;
};

bool operator==(const CJournalState& a, const CJournalState& b);

// Copies the document's walk range and settings into state, reusing its storage. W and H past
// the grid are cut to it, as every walk does.
void CaptureJournalState(const CTessellorDoc& doc, const std::string& chipSheetPath,
                         int64_t editTimeMs, CJournalState& state);

// Writes the state's W, H, cells, chip size, path name, title and disk stamp into the document.
// Cells outside the walk range keep their values, as after an open. False, changing nothing, for a
// state whose size leaves the grid or does not match its cells.
bool ApplyJournalState(const CJournalState& state, CTessellorDoc& doc);
