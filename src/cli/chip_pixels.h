#pragma once

#include <QImage>
#include <string>

#include "core/view/pixel_buffer.h"

// Decodes a chip bitmap into 32-bit pixels (0xFFRRGGBB), the form the map renderer copies
// from. On failure returns a null image and says why in `error`.
QImage LoadChipPixels(const std::string& path, std::string& error);

// The image's pixels as the renderer sees them; the image must outlive the buffer.
PixelBuffer PixelsOf(QImage& image);
