/*
 * Derives whole-chip counts from the pixel sizes of a chip bitmap.
 */
#include "cli/tmx/chip_sheet.h"

#include "core/doc/chip_index.h"

uint32_t ChipSheet::PerRow() const { return ChipsPerRow(imageWidth, chipWidth); }
// Integer division leaves out a partial last row: 100 pixels at 16 a chip give 6 rows.
uint32_t ChipSheet::Rows() const { return chipHeight == 0 ? 0 : imageHeight / chipHeight; }
