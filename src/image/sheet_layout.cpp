/*
 * Works out from the headers whether a sheet's pixel data is all there, without decoding it. The
 * signature picks the BMP or PNG reader, which fills a SheetLayout step by step and returns at the
 * first thing it cannot accept, so the fields set so far tell how far it came. The pixels stay
 * Unsupported until a check says otherwise. An uncompressed BMP can be judged from its head and
 * the file's size; run-length codes and PNG chunks need a second call with every byte.
 */
#include "image/sheet_layout.h"

#include <algorithm>
#include <cstring>

#include "core/doc/little_endian.h"
#include "image/bmp_bit_fields.h"

namespace {

constexpr size_t BMP_FILE_HEADER = 14;
constexpr uint32_t BMP_CORE_HEADER = 12;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its numbers high byte first. Without the casts, a first byte of 0x80 or more would be
// shifted into the sign bit of an int.
uint32_t Be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

constexpr uint32_t BMP_WIN4_HEADER = 108;

bool KnownInfoHeader(uint32_t size) {
    return size == BMP_CORE_HEADER || size == 40 || size == 64 || size == BMP_WIN4_HEADER ||
           size == 124;
}

// Where the pixel data begins for the decoder: after the headers, the colour masks of a
// version-3 header and the colour table, or at bfOffBits when that lies further on. Zero
// when the decoder would refuse the table.
uint64_t BmpPixelStart(uint32_t pixelOffset, uint32_t infoSize, uint32_t bitCount,
                       uint32_t compression, uint32_t coloursUsed) {
    uint64_t start = BMP_FILE_HEADER + infoSize;
    if (infoSize < BMP_WIN4_HEADER && compression == BI_BITFIELDS &&
        (bitCount == 16 || bitCount == 32))
        start += 12;
    if (bitCount <= 8) {
        // A count of 0 means a full table: an 8-bit sheet with a 40-byte header and no count
        // starts at 14 + 40 + 256 x 4 = 1078.
        const uint32_t colours = coloursUsed != 0 ? coloursUsed : 1u << bitCount;
        if (colours > 256) return 0;
        start += uint64_t(colours) * (infoSize == BMP_CORE_HEADER ? 3 : 4);
    }
    return pixelOffset > start ? pixelOffset : start;
}

bool DecodableBmp(uint32_t bitCount, uint32_t compression) {
    switch (compression) {
        case BI_RGB:
            return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                   bitCount == 24 || bitCount == 32;
        case BI_RLE8:
            return bitCount == 8;
        case BI_RLE4:
            return bitCount == 4;
        case BI_BITFIELDS:
            return bitCount == 16 || bitCount == 32;
    }
    return false;
}

// Walks run-length codes from `at` as Qt's reader consumes them and says whether they end,
// by an end-of-bitmap code or by passing the last row, before the bytes do. The reader cuts
// a run at the end of its buffer and reads only the cut run's bytes, so the walk tracks the
// same position; RLE8 and RLE4 differ only in how many bytes an absolute run takes.
bool RunLengthCodesEnd(const uint8_t* data, size_t size, uint64_t at, int64_t width, int64_t height,
                       bool four) {
    // The walk counts one byte a pixel for RLE4 as well, in rows padded to 4 bytes. The last row
    // counts without its padding: 10 x 3 pixels give rows of 12 and an end at 2 x 12 + 10 = 34.
    const int64_t rowBytes = (width + 3) / 4 * 4;
    const int64_t bufferEnd = (height - 1) * rowBytes + width;
    int64_t x = 0, y = 0;
    // Row y = 0 is the last row of the buffer, so the room grows with y: in the 10 x 3 sheet it is
    // 10 at the start of row 0 and 22 at the start of row 1. A run is cut only at the buffer's
    // end, not at its row's end.
    auto room = [&] { return bufferEnd - ((height - y - 1) * rowBytes + x); };
    while (y < height) {
        if (at + 2 > size) return false;
        const uint8_t count = data[at], code = data[at + 1];
        at += 2;
        if (count != 0) {  // a run of one colour
            x += std::min<int64_t>(count, room());
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (at + 2 > size) return false;
            // A jump is held to the last column and row, so it cannot end the walk by itself; that
            // takes an end-of-line or end-of-bitmap code.
            x = std::min<int64_t>(x + data[at], width - 1);
            y = std::min<int64_t>(y + data[at + 1], height - 1);
            at += 2;
        } else {
            // The bytes follow from the cut run, not from the code. An uncut run of 5 takes 6
            // bytes in RLE8; in RLE4 its 3 bytes are padded to 4.
            const int64_t run = std::min<int64_t>(code, room());
            // Absolute runs are padded to a word.
            const uint64_t bytes = four ? uint64_t((run + 1) / 2 + 1) & ~uint64_t(1)
                                        : uint64_t(run + 1) & ~uint64_t(1);
            at += bytes;
            if (at > size) return false;
            x += run;
        }
    }
    return true;
}

// The masks follow a 40-byte header (or one Qt treats alike) and sit inside a larger one.
bool ReadMasks(const uint8_t* data, size_t size, uint32_t infoSize, SheetLayout& layout) {
    // With a 40-byte header both branches give 54; a 64-byte header puts the masks at 78.
    const size_t at = BMP_FILE_HEADER + (infoSize < BMP_WIN4_HEADER ? infoSize : 40);
    if (size < at + 12) return false;
    layout.masks = {LoadLE32(data + at), LoadLE32(data + at + 4), LoadLE32(data + at + 8)};
    return true;
}

SheetLayout ReadBmp(const uint8_t* data, size_t size, uint64_t fileSize) {
    SheetLayout layout;
    layout.format = SheetFormat::Bmp;
    // The header's own size is the four bytes at 14, so 18 bytes must be there before it can be
    // read.
    if (size < BMP_FILE_HEADER + 4) return layout;
    const uint32_t pixelOffset = LoadLE32(data + 10);
    const uint32_t infoSize = LoadLE32(data + 14);
    uint32_t bitCount = 0, compression = BI_RGB, coloursUsed = 0;
    const bool core = infoSize == BMP_CORE_HEADER;
    // Covers every fixed field read below: the last one ends at byte 26 for a core header and at
    // byte 50 for the others.
    if (size < BMP_FILE_HEADER + (core ? BMP_CORE_HEADER : 40)) return layout;
    layout.headerComplete = true;
    if (!KnownInfoHeader(infoSize)) return layout;  // Qt would read another size than ours
    if (core) {
        layout.width = LoadLE16(data + 18);
        layout.height = LoadLE16(data + 20);
        bitCount = LoadLE16(data + 24);
    } else {
        layout.width = int32_t(LoadLE32(data + 18));
        const int32_t height = int32_t(LoadLE32(data + 22));
        // Negated in 64 bits, because the lowest 32-bit height, -2147483648, has no positive
        // 32-bit counterpart.
        layout.height = height < 0 ? -int64_t(height) : height;
        layout.topDown = height < 0;
        bitCount = LoadLE16(data + 28);
        compression = LoadLE32(data + 30);
        coloursUsed = LoadLE32(data + 46);
    }
    if (layout.width <= 0 || layout.height <= 0) return layout;
    if (!DecodableBmp(bitCount, compression)) return layout;
    layout.bitCount = bitCount;
    layout.bitFields = compression == BI_BITFIELDS;
    if (layout.bitFields) {
        if (!ReadMasks(data, size, infoSize, layout)) {
            layout.pixels = SheetPixels::CutShort;
            return layout;
        }
        // Checked before the pixel data is looked for, so a sheet with both faults is reported as
        // BadMasks.
        if (!ReadableColourMasks(layout.masks, bitCount)) {
            layout.pixels = SheetPixels::BadMasks;
            return layout;
        }
    }
    layout.pixelStart = BmpPixelStart(pixelOffset, infoSize, bitCount, compression, coloursUsed);
    if (layout.pixelStart == 0) return layout;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        layout.runLength = true;
        // Only walking the codes shows where they end, so a partial head gives no verdict and
        // pixels keeps its default.
        if (size < fileSize) {
            layout.wholeFileNeeded = true;
            return layout;
        }
        const bool ends = RunLengthCodesEnd(data, size, layout.pixelStart, layout.width,
                                            layout.height, compression == BI_RLE4);
        layout.pixels = ends ? SheetPixels::Present : SheetPixels::CutShort;
        return layout;
    }
    // Rows are rounded up to 32 bits: 10 pixels of 24 bits are 240 bits, which take 8 words or 32
    // bytes. Even the largest width, height and offset a header can declare keep neededSize within
    // 64 bits.
    const uint64_t rowBytes = (uint64_t(layout.width) * bitCount + 31) / 32 * 4;
    layout.neededSize = layout.pixelStart + rowBytes * uint64_t(layout.height);
    layout.pixels = layout.neededSize <= fileSize ? SheetPixels::Present : SheetPixels::CutShort;
    return layout;
}

SheetLayout ReadPng(const uint8_t* data, size_t size) {
    SheetLayout layout;
    layout.format = SheetFormat::Png;
    // 29 bytes are needed: the signature, the chunk's length and type, and IHDR's 13 bytes of
    // data.
    size_t at = sizeof PNG_SIGNATURE;
    // IHDR comes first and holds the size.
    if (size < at + 8 + 13) return layout;
    layout.headerComplete = true;
    if (Be32(data + at) != 13 || std::memcmp(data + at + 4, "IHDR", 4) != 0) return layout;
    layout.width = Be32(data + at + 8);
    layout.height = Be32(data + at + 12);
    // From here the file counts as cut short until the walk reaches a complete IEND. The walk
    // starts at IHDR again, as the first chunk.
    layout.pixels = SheetPixels::CutShort;
    while (at + 12 <= size) {
        const uint64_t length = Be32(data + at);
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        // Length, type and checksum take 12 bytes beside the data. Stepping over them first leaves
        // only the data to compare with what remains, and the loop's condition keeps size - at
        // from wrapping. Checksums are not verified here.
        at += 12;
        if (length > size - at) return layout;
        at += size_t(length);
        if (end) {
            layout.pixels = SheetPixels::Present;
            break;
        }
    }
    return layout;
}

}  // namespace

SheetFormat SniffSheetFormat(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return SheetFormat::Bmp;
    if (size >= sizeof PNG_SIGNATURE && std::memcmp(data, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0)
        return SheetFormat::Png;
    return SheetFormat::Unknown;
}

SheetLayout ReadSheetLayout(const uint8_t* data, size_t size) {
    return ReadSheetLayout(data, size, size);
}

// headSize bounds what may be read, while fileSize is only compared against; the head must not be
// longer than the file.
SheetLayout ReadSheetLayout(const uint8_t* head, size_t headSize, uint64_t fileSize) {
    switch (SniffSheetFormat(head, headSize)) {
        case SheetFormat::Bmp:
            return ReadBmp(head, headSize, fileSize);
        case SheetFormat::Png:
            // Not even the width and height are filled in here, so the caller has no size to check
            // until it passes the whole file.
            if (headSize < fileSize) {
                SheetLayout layout;
                layout.format = SheetFormat::Png;
                layout.wholeFileNeeded = true;
                return layout;
            }
            return ReadPng(head, headSize);
        case SheetFormat::Unknown:
            break;
    }
    return SheetLayout{};
}
