/*
 * Prints a map's size and cell counts as name-value lines for scripts to read.
 */
#include <cstdint>
#include <cstdio>

#include "cli/commands.h"
#include "cli/load_map.h"
#include "core/doc/tessellor_doc.h"

int RunInfo(const CliArgs& args) {
    const auto doc = LoadMapOrRefuse(args.positional[0]);
    if (!doc) return 1;

    const uint32_t width = LastWalked(doc->m_mapWidth), height = LastWalked(doc->m_mapHeight);
    uint64_t used = 0;
    // Both bounds are inclusive: a width of 9 and a height of 4 walk 10 * 5 = 50 cells.
    for (uint32_t x = 0; x <= width; ++x)
        for (uint32_t y = 0; y <= height; ++y) used += doc->Cell(x, y) != 0;
    std::printf("width %u\nheight %u\ncells %llu\nused %llu\n", unsigned(width), unsigned(height),
                static_cast<unsigned long long>(uint64_t(width + 1) * (height + 1)),
                static_cast<unsigned long long>(used));
    return 0;
}
