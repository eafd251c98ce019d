/*
 * Loads a chip sheet from a path or from memory and returns either an RGB32 image or a refusal
 * with its details. LoadChipSheet opens the file, tells the format from its first bytes and
 * applies the size limit, then DecodeFromFile either decodes straight from the file or hands all
 * its bytes to DecodeChipSheet. Both ways run CheckLayout before a decoder and TakeDecoded after
 * it, sharing one ChipSheetResult that gathers the sizes, the refusal and the message.
 */
#include "image/chip_sheet_loader.h"

#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/doc/read_file.h"
#include "image/sheet_decode.h"
#include "image/sheet_layout.h"

namespace {

// More than the largest headers, masks and colour table.
constexpr size_t HEAD_BYTES = 4096;

bool FormatAsked(SheetFormat format, ChipSheetFormats formats) {
    return format == SheetFormat::Bmp ||
           (format == SheetFormat::Png && formats == ChipSheetFormats::BmpOrPng);
}

// Returns false so that CheckLayout can refuse and return in one statement. An empty message
// leaves systemMessage alone, which keeps whatever a decoder has put there when TakeDecoded
// refuses a null image.
bool Refuse(ChipSheetResult& result, ChipSheetRefusal refusal, std::string message = {}) {
    result.refusal = refusal;
    if (!message.empty()) result.systemMessage = std::move(message);
    return false;
}

// Everything the headers can tell before a decoder runs.
bool CheckLayout(const SheetLayout& layout, ChipSheetResult& result) {
    if (!FormatAsked(layout.format, result.formats))
        return Refuse(result, ChipSheetRefusal::WrongFormat);
    // Stored ahead of the checks below, so a refusal for size or missing pixels still carries the
    // dimensions; TakeDecoded later compares the image with them.
    result.width = layout.width;
    result.height = layout.height;
    if (!layout.headerComplete) return Refuse(result, ChipSheetRefusal::CutShort);
    if (layout.width <= 0 || layout.height <= 0)
        return Refuse(result, ChipSheetRefusal::Undecodable,
                      "its header is broken or declares no pixels");
    // The sides are tested before the product, so the multiplication only runs on two positive
    // values within the side limit.
    if (layout.width > MAX_CHIP_SHEET_SIDE || layout.height > MAX_CHIP_SHEET_SIDE ||
        layout.width * layout.height > MAX_CHIP_SHEET_PIXELS)
        return Refuse(result, ChipSheetRefusal::TooLarge);
    switch (layout.pixels) {
        case SheetPixels::Present:
            return true;
        case SheetPixels::CutShort:
            result.neededSize = layout.neededSize;
            return Refuse(result, ChipSheetRefusal::CutShort);
        case SheetPixels::Unsupported:
            return Refuse(result, ChipSheetRefusal::Undecodable,
                          "unsupported bit depth or compression");
        case SheetPixels::BadMasks:
            return Refuse(result, ChipSheetRefusal::Undecodable,
                          "its colour masks overlap, have gaps, are empty or take more than 16 "
                          "bits");
    }
    return true;
}

// The decoder's image, checked against the header and held as Format_RGB32.
void TakeDecoded(QImage decoded, ChipSheetResult& result) {
    // A null image keeps the decoder's own message; only a size mismatch, which the decoder did
    // not see as a failure, gets one here.
    if (decoded.isNull() || decoded.width() != result.width || decoded.height() != result.height) {
        if (!decoded.isNull()) result.systemMessage = "the decoded size differs from the header's";
        Refuse(result, ChipSheetRefusal::Undecodable);
        return;
    }
    result.image = decoded.convertToFormat(QImage::Format_RGB32);
    if (result.image.isNull()) Refuse(result, ChipSheetRefusal::Undecodable, "out of memory");
}

// Anything but a PNG gets the BMP limit, so the caller must have turned other formats away first.
uint64_t FileSizeLimit(SheetFormat format) {
    return format == SheetFormat::Png ? MAX_CHIP_SHEET_PNG_FILE : MAX_CHIP_SHEET_BMP_FILE;
}

ChipSheetResult Failed(ChipSheetFormats formats, ChipSheetRefusal refusal, std::string message) {
    ChipSheetResult result;
    result.formats = formats;
    result.refusal = refusal;
    result.systemMessage = std::move(message);
    return result;
}

// A sheet whose check needs every byte (run-length codes, a PNG), read whole.
ChipSheetResult DecodeWholeFile(QFile& file, uint64_t size, ChipSheetFormats formats) {
    // Reads from the start of the file, as the head was only peeked at. Should fewer bytes arrive
    // than the size promised, DecodeChipSheet is given the count really read and judges the sheet
    // by that.
    const QByteArray bytes = file.read(qint64(size));
    if (file.error() != QFileDevice::NoError)
        return Failed(formats, ChipSheetRefusal::CannotOpen, file.errorString().toStdString());
    return DecodeChipSheet(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()), formats);
}

// An uncompressed BMP, decoded from the file row by row: only the image is held in memory.
ChipSheetResult DecodeFromFile(QFile& file, const uint8_t* head, size_t headSize, uint64_t size,
                               ChipSheetFormats formats) {
    // The layout is worked out from the head alone, but with the size of the whole file, so that
    // missing pixels can be noticed without reading them.
    const SheetLayout layout = ReadSheetLayout(head, headSize, size);
    if (layout.wholeFileNeeded || layout.format != SheetFormat::Bmp || layout.runLength)
        return DecodeWholeFile(file, size, formats);
    ChipSheetResult result;
    result.formats = formats;
    result.fileSize = size;
    if (!CheckLayout(layout, result)) return result;
    TakeDecoded(DecodeBmp(file, layout, 0, result.systemMessage), result);
    return result;
}

}  // namespace

// Also the last stage for files that DecodeWholeFile has read, so a change to the checks here
// affects both loading from a path and decoding from memory.
ChipSheetResult DecodeChipSheet(const uint8_t* data, size_t size, ChipSheetFormats formats) {
    ChipSheetResult result;
    result.formats = formats;
    result.fileSize = size;
    const SheetLayout layout = ReadSheetLayout(data, size);
    if (!CheckLayout(layout, result)) return result;
    TakeDecoded(DecodeSheetImage(data, size, layout.format, 0, result.systemMessage), result);
    return result;
}

ChipSheetResult LoadChipSheet(const std::string& path, ChipSheetFormats formats) {
    ReadResult opened;
    const int fd = OpenRegularFile(path, opened);
    if (fd < 0)
        return Failed(formats, AsRefusal<ChipSheetRefusal>(opened.refusal), opened.systemMessage);
    QFile file;
    // The QFile closes the descriptor itself only once open has succeeded; after a failed open it
    // is still owned here and would leak without the close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Failed(formats, ChipSheetRefusal::CannotOpen, file.errorString().toStdString());
    }
    const uint64_t size = uint64_t(file.size());
    uint8_t head[HEAD_BYTES];
    // Peeking leaves the position at 0 for the decoders. A file shorter than the buffer gives a
    // smaller count, and only that many bytes of head are filled, so got goes along with head from
    // here on.
    const qint64 got = file.peek(reinterpret_cast<char*>(head), qint64(HEAD_BYTES));
    if (got < 0)
        return Failed(formats, ChipSheetRefusal::CannotOpen, file.errorString().toStdString());
    const SheetFormat format = SniffSheetFormat(head, size_t(got));
    if (!FormatAsked(format, formats)) return Failed(formats, ChipSheetRefusal::WrongFormat, {});
    // Refused from its size alone: no accepted sheet takes that many bytes.
    if (size > FileSizeLimit(format)) {
        ChipSheetResult result = Failed(formats, ChipSheetRefusal::FileTooLarge, {});
        result.fileSize = size;
        result.fileSizeLimit = FileSizeLimit(format);
        return result;
    }
    return DecodeFromFile(file, head, size_t(got), size, formats);
}
