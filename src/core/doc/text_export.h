#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CTessellorDoc;

constexpr char TEXT_LINE_END[] = "\n";

// Longest line: "1022 -1 ;65535" and its line end, with room to spare.
constexpr size_t TEXT_LINE_MAX = 32;

// Writes the line of cell x of row y with value v into out and returns its length. The row
// number is H - y - 1 in unsigned 32 bits printed signed, so row H gives -1.
size_t FormatTextLine(char* out, uint32_t x, uint32_t y, uint32_t height, uint16_t v);

// Every line of the text export of the document, in file order.
std::string TextExportBytes(const CTessellorDoc& doc);
