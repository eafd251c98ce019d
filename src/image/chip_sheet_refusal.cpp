/*
 * Builds the phrase from the result alone: the refusal picks the wording, and the sizes or message
 * stored beside it fill in the details. The refusals about opening the path go through
 * DescribeReadRefusal for their words.
 */
#include <string>

#include "core/doc/read_file.h"
#include "image/chip_sheet_loader.h"

namespace {

std::string SizeOf(const ChipSheetResult& result) {
    return std::to_string(result.width) + " x " + std::to_string(result.height);
}

}  // namespace

std::string DescribeChipSheetRefusal(const ChipSheetResult& result) {
    switch (result.refusal) {
        case ChipSheetRefusal::None:
            return "";
        case ChipSheetRefusal::CannotOpen:
            return DescribeReadRefusal({ReadRefusal::CannotOpen, result.systemMessage});
        case ChipSheetRefusal::Folder:
            return DescribeReadRefusal({ReadRefusal::Folder, {}});
        case ChipSheetRefusal::NotRegularFile:
            return DescribeReadRefusal({ReadRefusal::NotRegularFile, {}});
        case ChipSheetRefusal::WrongFormat:
            return result.formats == ChipSheetFormats::Bmp ? "is not a BMP file"
                                                           : "is not a BMP or PNG file";
        case ChipSheetRefusal::TooLarge:
            // A width of 0 means no size was read from a header, so the size is left out. A 20000
            // x 100 sheet gives "(20000 x 100 pixels)", then the limits of 16384 a side and
            // 67108864 in all.
            return "the chip bitmap is too large" +
                   (result.width > 0 ? " (" + SizeOf(result) + " pixels)" : std::string()) +
                   ": at most " + std::to_string(MAX_CHIP_SHEET_SIDE) + " pixels a side and " +
                   std::to_string(MAX_CHIP_SHEET_PIXELS) + " pixels in all";
        case ChipSheetRefusal::FileTooLarge:
            return "the chip bitmap file is too large (" + std::to_string(result.fileSize) +
                   " bytes): no accepted sheet takes more than " +
                   std::to_string(result.fileSizeLimit) + " bytes";
        case ChipSheetRefusal::CutShort:
            // neededSize stays 0 where the format does not fix it, as for run-length codes and
            // PNG, so byte counts are given only when they show a shortfall.
            if (result.neededSize > result.fileSize)
                return "the chip bitmap is cut short: its pixels need " +
                       std::to_string(result.neededSize) + " bytes, the file has " +
                       std::to_string(result.fileSize);
            return "the chip bitmap is cut short";
        case ChipSheetRefusal::Undecodable:
            return "cannot decode the chip bitmap: " + result.systemMessage;
    }
    return "";
}
