#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "cli/png_chunk_writer.h"

// Draws rows top to top + rows - 1 of the image into pixels (0xAARRGGBB, `width` a row, no
// gaps). Called from several threads at once, each with a buffer of its own.
using PngRowSource = std::function<void(uint32_t top, uint32_t rows, uint32_t* pixels)>;

struct PngStripOptions {
    // Threads that draw and compress strips; 0 means one a core the process may use, 1 does
    // everything on the calling thread.
    unsigned threads = 0;
    // Filtered bytes a strip holds at the least; a strip is at least one row.
    size_t stripBytes = size_t(1) << 19;
};

// Writes an 8-bit RGB PNG of width x height (each from 1 to 2^31 - 1) to the sink. The image
// is cut into strips of rows that are drawn, filtered and compressed in parallel and joined
// into one zlib stream in order; at most twice as many strips as threads are in memory at
// once, so memory does not grow with the image. The sink is called by one thread at a time,
// in order. False when the sink refused bytes or zlib failed; an exception of the source, the
// sink or the encoder comes out here once every thread has stopped.
bool WritePngInStrips(const PngSink& sink, uint32_t width, uint32_t height,
                      const PngRowSource& source, const PngStripOptions& options = {});
