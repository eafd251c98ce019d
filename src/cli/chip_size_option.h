#pragma once

#include <cstdint>
#include <string>

#include "cli/cli_args.h"

// "--chip WxH": the chip size in pixels, each side within the map size dialog's range.
extern const CliOption CHIP_SIZE_OPTION;

// Parses "WxH" with both sides from MAP_SIZE_DLG_MIN to MAP_SIZE_DLG_MAX; false otherwise.
bool ParseChipSize(const std::string& text, uint32_t& width, uint32_t& height);

// The --chip of parsed arguments, 16x16 when it was left out.
void ChipSizeOf(const CliArgs& args, uint32_t& width, uint32_t& height);
