#include <cstdint>
#include <cstdio>

#include "cli/commands.h"
#include "cli/tmx/load_map.h"
#include "core/doc/tessellor_doc.h"

int RunInfo(const std::vector<std::string>& args) {
    const CliCommand& command = *FindCliCommand("info");
    if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) return UsageError(command);
    const auto doc = LoadMapOrRefuse(args[0]);
    if (!doc) return 1;

    const uint32_t width = LastWalked(doc->m_mapWidth), height = LastWalked(doc->m_mapHeight);
    uint64_t used = 0;
    for (uint32_t x = 0; x <= width; ++x)
        for (uint32_t y = 0; y <= height; ++y) used += doc->Cell(x, y) != 0;
    std::printf("width %u\nheight %u\ncells %llu\nused %llu\n", unsigned(width), unsigned(height),
                static_cast<unsigned long long>(uint64_t(width + 1) * (height + 1)),
                static_cast<unsigned long long>(used));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
