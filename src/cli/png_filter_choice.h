#pragma once

#include "cli/png_row_filter.h"
#include "cli/png_strip_encoder.h"
#include "core/tasks/task_runner.h"

// The filter that compresses a few bands of rows spread over the image smaller. Which one
// wins depends on the chips, and every strip must use the same rule, since each strip is
// primed with the filtered rows before it. The trials run on the runner's threads.
PngFilter ChoosePngFilter(const CPngStripLayout& layout, const PngRowSource& source,
                          const CTaskRunner& runner);
