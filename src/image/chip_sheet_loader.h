#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

// Which formats a caller takes. The editor reads the .bmp sheets it offers; the command-line
// tool also takes PNG. The format is told by the bytes, never by the file name.
enum class ChipSheetFormats { Bmp, BmpOrPng };

// Why a chip sheet was refused. The editor and the command-line tool each turn this into a
// message of their own, so both refuse the same files for the same reasons. CannotOpen,
// Folder, NotRegularFile and TooLarge are ReadRefusal's (core/doc/read_file.h).
enum class ChipSheetRefusal {
    None,
    CannotOpen,
    Folder,
    NotRegularFile,
    WrongFormat,   // the bytes are none of the formats asked for
    TooLarge,      // larger than MAX_CHIP_SHEET_SIDE a side or MAX_CHIP_SHEET_PIXELS in all
    FileTooLarge,  // more bytes than any accepted sheet of its format takes; nothing was read
    CutShort,      // the file ends before the pixel data its header promises
    Undecodable,   // the headers are broken or the decoder gave up; see systemMessage
};

// Larger sheets are refused before decoding: such a sheet is of no use, and a decoder would
// allocate whatever size a header claims. The pixel limit is 256 MB of 32-bit pixels.
constexpr int64_t MAX_CHIP_SHEET_SIDE = 16384;
constexpr int64_t MAX_CHIP_SHEET_PIXELS = int64_t(8192) * 8192;

// The largest files an accepted sheet can take, past which a file is refused from its size.
// A BMP: the largest headers (14 + 124 bytes), colour masks (12) and colour table (256 x 4),
// and pixels of at most 4 bytes (rows padded to 4 bytes never take more), with 1 MiB for what
// writers put beside them (a colour profile).
constexpr uint64_t MAX_CHIP_SHEET_BMP_FILE =
    14 + 124 + 12 + 1024 + uint64_t(MAX_CHIP_SHEET_PIXELS) * 4 + (1 << 20);
// A PNG is compressed, so its bound is what the loader reads at most: the largest sheet
// stored uncompressed, 8 bytes a pixel (16-bit RGBA) and a filter byte a row, with a 64th for
// deflate's stored blocks and the chunks' own bytes, and 1 MiB for other chunks.
constexpr uint64_t MAX_CHIP_SHEET_PNG_RAW =
    uint64_t(MAX_CHIP_SHEET_PIXELS) * 8 + uint64_t(MAX_CHIP_SHEET_SIDE);
constexpr uint64_t MAX_CHIP_SHEET_PNG_FILE =
    MAX_CHIP_SHEET_PNG_RAW + MAX_CHIP_SHEET_PNG_RAW / 64 + (1 << 20);

struct ChipSheetResult {
    ChipSheetRefusal refusal = ChipSheetRefusal::None;
    ChipSheetFormats formats = ChipSheetFormats::Bmp;  // what was asked for
    std::string systemMessage;  // the system's or the decoder's words (CannotOpen, Undecodable)
    int64_t width = 0;          // the declared size, once the header was read
    int64_t height = 0;
    uint64_t neededSize = 0;     // CutShort: bytes the pixels need, when the format fixes it
    uint64_t fileSize = 0;       // the file's bytes
    uint64_t fileSizeLimit = 0;  // FileTooLarge: the most its format takes
    QImage image;                // Format_RGB32 at the sheet's own size; null unless accepted

    bool ok() const { return refusal == ChipSheetRefusal::None; }
};

// Reads a chip sheet: only a regular file is opened (a FIFO, a device or a folder is refused
// without waiting on it), and a file larger than any accepted sheet is refused from its size.
// An uncompressed BMP is decoded from the file; a run-length coded one and a PNG are read
// whole and decoded from memory.
ChipSheetResult LoadChipSheet(const std::string& path, ChipSheetFormats formats);

// Decodes a sheet held in memory, with the same checks.
ChipSheetResult DecodeChipSheet(const uint8_t* data, size_t size, ChipSheetFormats formats);

// One English phrase for the command-line tool, e.g. "is not a BMP or PNG file".
std::string DescribeChipSheetRefusal(const ChipSheetResult& result);
