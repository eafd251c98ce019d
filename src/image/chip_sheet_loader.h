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
    WrongFormat,  // the bytes are none of the formats asked for
    TooLarge,     // larger than MAX_CHIP_SHEET_SIDE a side or MAX_CHIP_SHEET_PIXELS in all
    CutShort,     // the file ends before the pixel data its header promises
    Undecodable,  // the headers are broken or the decoder gave up; see systemMessage
};

// Larger sheets are refused before decoding: such a sheet is of no use, and a decoder would
// allocate whatever size a header claims. The pixel limit is 256 MB of 32-bit pixels.
constexpr int64_t MAX_CHIP_SHEET_SIDE = 16384;
constexpr int64_t MAX_CHIP_SHEET_PIXELS = int64_t(8192) * 8192;

struct ChipSheetResult {
    ChipSheetRefusal refusal = ChipSheetRefusal::None;
    ChipSheetFormats formats = ChipSheetFormats::Bmp;  // what was asked for
    std::string systemMessage;  // the system's or the decoder's words (CannotOpen, Undecodable)
    int64_t width = 0;          // the declared size, once the header was read
    int64_t height = 0;
    uint64_t neededSize = 0;  // CutShort: bytes the pixels need, when the format fixes it
    uint64_t fileSize = 0;    // bytes read
    QImage image;             // Format_RGB32 at the sheet's own size; null unless accepted

    bool ok() const { return refusal == ChipSheetRefusal::None; }
};

// Reads a chip sheet: only a regular file is opened (a FIFO, a device or a folder is refused
// without waiting on it), its bytes are read whole and then decoded from memory.
ChipSheetResult LoadChipSheet(const std::string& path, ChipSheetFormats formats);

// Decodes a sheet held in memory, with the same checks.
ChipSheetResult DecodeChipSheet(const uint8_t* data, size_t size, ChipSheetFormats formats);

// One English phrase for the command-line tool, e.g. "is not a BMP or PNG file".
std::string DescribeChipSheetRefusal(const ChipSheetResult& result);
