#pragma once

#include <cstddef>
#include <cstdint>

// What a chip sheet's own bytes say about it, read before any decoder sees them.
enum class SheetFormat { Unknown, Bmp, Png };

enum class SheetPixels {
    Present,      // every pixel row (or the whole chunk list) is in the bytes
    CutShort,     // the bytes end before the pixel data does
    Unsupported,  // a size or compression no decoder of ours reads
    BadMasks,     // BI_BITFIELDS masks that overlap, have gaps, are empty or too wide
};

// A BMP's red, green and blue masks (BI_BITFIELDS); alpha is not drawn and not read.
struct BmpColourMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};

struct SheetLayout {
    SheetFormat format = SheetFormat::Unknown;
    bool headerComplete = false;  // the headers that give the size are all there
    int64_t width = 0;            // pixels, as the header declares them
    int64_t height = 0;           // pixels; a top-down BMP's negative height is made positive
    SheetPixels pixels = SheetPixels::Unsupported;
    bool runLength = false;        // a BMP of run-length codes, which may skip pixels
    uint64_t pixelStart = 0;       // BMP: where the decoder starts reading the pixel data
    uint64_t neededSize = 0;       // bytes the pixel data reaches to, when the format fixes it
    bool wholeFileNeeded = false;  // the check needs more bytes than the head it was given
    uint32_t bitCount = 0;         // BMP: bits a pixel
    bool topDown = false;          // BMP: rows stored from the top
    bool bitFields = false;        // BMP: pixels read through colour masks
    BmpColourMasks masks;          // their masks
};

// The format from the first bytes: "BM" or the PNG signature.
SheetFormat SniffSheetFormat(const uint8_t* data, size_t size);

// Reads the headers and checks that the pixel data the headers promise is present: for an
// uncompressed BMP the rows, for a run-length coded one the codes up to the end of the
// bitmap, for a PNG every chunk up to IEND. Decoders are lenient about missing data (Qt's BMP
// reader leaves missing rows as the heap held them), so a sheet is refused before it is
// decoded unless this says it is whole. A BMP's pixels are looked for where Qt's reader
// takes them: at bfOffBits, or right after the headers, masks and colour table when
// bfOffBits points inside them.
SheetLayout ReadSheetLayout(const uint8_t* data, size_t size);

// The same from the file's first bytes and its whole size. Where the check needs every byte
// (run-length codes, a PNG's chunks), the layout says wholeFileNeeded.
SheetLayout ReadSheetLayout(const uint8_t* head, size_t headSize, uint64_t fileSize);
