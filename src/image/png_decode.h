#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

// Decodes a PNG held in memory into a Format_RGB32 image of the samples as stored: no gamma or
// colour space is applied, 16-bit samples are rounded to 8 bits and alpha is dropped, as Qt's
// reader and a conversion to RGB32 give them. libpng's complaints come back in `error` (its
// reason, e.g. "IDAT: incorrect data check"), never on stderr; a null image on failure.
QImage DecodePng(const uint8_t* data, size_t size, std::string& error);
