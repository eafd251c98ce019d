#pragma once

#include <cstdint>

#include "core/doc/tessellor_doc.h"

// Makes the map side x side and fills its walk range with chips 0 to 63, the same cells on
// every run, so the view benchmarks draw one picture.
inline void FillBenchMap(CTessellorDoc& doc, uint32_t side) {
    doc.m_mapWidth = doc.m_mapHeight = side;
    uint32_t seed = 1;
    for (uint32_t x = 0; x <= side; ++x)
        for (uint32_t y = 0; y <= side; ++y) {
            seed = seed * 1103515245u + 12345u;
            doc.SetCell(x, y, uint16_t((seed >> 8) % 64));
        }
}
