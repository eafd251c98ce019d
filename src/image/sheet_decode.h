#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

#include "image/sheet_layout.h"

class QIODevice;

// Decodes a BMP or PNG held in memory into the decoder's own format (indexed, mono or 32-bit),
// without the layout checks of DecodeChipSheet. Every byte of the image is set to `fill`
// before the decoder writes it, so a pixel the decoder leaves alone is `fill`, never what the
// heap held; loads fill with 0, which gives the pixels a run-length coded sheet skips colour
// 0 of its table. Gives a null image and the decoder's words in `error` when it gives up.
QImage DecodeSheetImage(const uint8_t* data, size_t size, SheetFormat format, uint8_t fill,
                        std::string& error);

// Decodes a BMP from the device (read from its start) whose layout was read from the same
// bytes, likewise filled; bit-field sheets go through their own decoder.
QImage DecodeBmp(QIODevice& device, const SheetLayout& layout, uint8_t fill, std::string& error);
