#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/view/pixel_buffer.h"

class CTessellorDoc;

// Runs task(0) to task(count - 1), each once, on any threads and in any order, and returns
// when all of them have run.
using RunTasks = std::function<void(size_t count, const std::function<void(size_t)>& task)>;

// Told, on the thread that drew them, that rows [top, bottom) of dst hold their final pixels.
using StripFinished = std::function<void(int32_t top, int32_t bottom)>;

// Leaves dst exactly as DrawMapLayer with the same arguments does, drawn as strips of
// `stripRows` rows (at least 1) that `run` may draw at once: each strip reads the document and
// the chips and writes only its own rows. The strips cover every row that DrawMapLayer writes
// and rows [top, bottom) of dst, so a caller that passes each finished strip on passes on all
// of those rows exactly once.
void DrawMapLayerInStrips(const CTessellorDoc& doc, const PixelBuffer* chips, PixelBuffer& dst,
                          const PixelRect& clip, int32_t ox, int32_t oy, int32_t top,
                          int32_t bottom, int32_t stripRows, const RunTasks& run,
                          const StripFinished& finished = {});
