#pragma once

#include <QImage>
#include <cstdint>

#include "image/sheet_layout.h"

class QIODevice;

// Whether the decoder can read the masks in pixels of that many bits: each is one run of set
// bits, at most 16 of them, inside the pixel, and no two share a bit.
bool ReadableColourMasks(const BmpColourMasks& masks, uint32_t bitCount);

// Decodes a 16- or 32-bit BI_BITFIELDS sheet whose readable masks and pixel start the layout
// holds. A channel value v of a mask whose largest value is m becomes (v x 255 + m / 2) / m, so
// every width reaches 0 to 255; 5-6-5 and 5-5-5 sheets keep the values they have always had,
// v shifted up to 8 bits (31 is 248). Rows the device cannot give stay at `fill`.
QImage DecodeBitFields(QIODevice& device, const SheetLayout& layout, uint8_t fill);
