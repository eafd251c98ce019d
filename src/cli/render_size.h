#pragma once

#include <cstdint>
#include <string>

// The largest picture `render` draws: at most 2^32 pixels, and each side within a PNG's and an
// int32's 2^31 - 1. Beyond that the encoder would write for hours into a file no reader opens.
constexpr uint64_t RENDER_MAX_PIXELS = uint64_t(1) << 32;
constexpr uint64_t RENDER_MAX_SIDE = (uint64_t(1) << 31) - 1;

// Empty when a picture of width x height pixels may be drawn; else why not, with its size.
std::string RenderSizeRefusal(uint64_t width, uint64_t height);
