/*
 * Turns a chip sheet's bytes into a 32-bit image or a reason for refusal. LoadChipSheet reads the
 * file under a size cap and hands the bytes to DecodeChipSheet, which judges the layout first and
 * runs the decoder only after format, dimensions and pixel data have passed. The first check that
 * fails fixes the reason.
 */
#include "image/chip_sheet_loader.h"

#include <utility>
#include <vector>

#include "core/doc/read_file.h"
#include "image/sheet_decode.h"
#include "image/sheet_layout.h"

namespace {

// The largest file any accepted sheet needs: its pixels at 32 bits, with room for headers.
constexpr size_t MAX_CHIP_SHEET_FILE = size_t(MAX_CHIP_SHEET_PIXELS) * 4 + (1 << 20);

bool FormatAsked(SheetFormat format, ChipSheetFormats formats) {
    return format == SheetFormat::Bmp ||
           (format == SheetFormat::Png && formats == ChipSheetFormats::BmpOrPng);
}

}  // namespace

ChipSheetResult DecodeChipSheet(const uint8_t* data, size_t size, ChipSheetFormats formats) {
    ChipSheetResult result;
    result.formats = formats;
    result.fileSize = size;
    const SheetLayout layout = ReadSheetLayout(data, size);
    if (!FormatAsked(layout.format, formats)) {
        result.refusal = ChipSheetRefusal::WrongFormat;
        return result;
    }
    // Set ahead of the checks below, so their refusals carry the declared size for the message.
    result.width = layout.width;
    result.height = layout.height;
    if (!layout.headerComplete) {
        result.refusal = ChipSheetRefusal::CutShort;
        return result;
    }
    if (layout.width <= 0 || layout.height <= 0) {
        result.refusal = ChipSheetRefusal::Undecodable;
        result.systemMessage = "its header is broken or declares no pixels";
        return result;
    }
    // The area limit binds before two full sides do: 16384 x 4096 just passes, 16384 x 4097 is
    // refused.
    if (layout.width > MAX_CHIP_SHEET_SIDE || layout.height > MAX_CHIP_SHEET_SIDE ||
        layout.width * layout.height > MAX_CHIP_SHEET_PIXELS) {
        result.refusal = ChipSheetRefusal::TooLarge;
        return result;
    }
    if (layout.pixels == SheetPixels::CutShort) {
        result.refusal = ChipSheetRefusal::CutShort;
        result.neededSize = layout.neededSize;
        return result;
    }
    if (layout.pixels == SheetPixels::Unsupported) {
        result.refusal = ChipSheetRefusal::Undecodable;
        result.systemMessage = "unsupported bit depth or compression";
        return result;
    }

    QImage decoded = DecodeSheetImage(data, size, layout.format, 0, result.systemMessage);
    // The limits were checked against the header's size, so an image of another size has not
    // passed them.
    if (decoded.isNull() || decoded.width() != layout.width || decoded.height() != layout.height) {
        result.refusal = ChipSheetRefusal::Undecodable;
        if (!decoded.isNull()) result.systemMessage = "the decoded size differs from the header's";
        return result;
    }
    // The conversion may allocate a second image and gives a null one on failure; checking it
    // keeps ok() from going with a null image.
    result.image = decoded.convertToFormat(QImage::Format_RGB32);
    if (result.image.isNull()) {
        result.refusal = ChipSheetRefusal::Undecodable;
        result.systemMessage = "out of memory";
    }
    return result;
}

ChipSheetResult LoadChipSheet(const std::string& path, ChipSheetFormats formats) {
    std::vector<uint8_t> bytes;
    const ReadResult read = ReadRegularFile(path, MAX_CHIP_SHEET_FILE, bytes, true);
    if (!read.ok()) {
        ChipSheetResult result;
        result.formats = formats;
        // A file over the read cap becomes TooLarge here with width and height still 0, as no
        // header was read.
        result.refusal = AsRefusal<ChipSheetRefusal>(read.refusal);
        result.systemMessage = read.systemMessage;
        return result;
    }
    return DecodeChipSheet(bytes.data(), bytes.size(), formats);
}
