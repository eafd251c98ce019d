// Loading, saving and exporting a 1000 x 1000 map against plain byte I/O of the same bytes and,
// for the export, the same lines formatted and written plainly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/doc/map_file.h"
#include "core/doc/map_file_reader.h"
#include "core/doc/tessellor_doc.h"

namespace {

std::string BenchFile(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(TESSELLOR_BINARY_DIR) / "bench-files";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A 1000 x 1000 map with every walked cell non-zero, as a fully used map has.
CTessellorDoc& FullMap() {
    static CTessellorDoc* doc = [] {
        auto* d = new CTessellorDoc();
        d->m_mapWidth = d->m_mapHeight = 1000;
        uint32_t seed = 12345;
        for (uint32_t x = 0; x <= 1000; ++x)
            for (uint32_t y = 0; y <= 1000; ++y) {
                seed = seed * 1103515245u + 12345u;
                d->SetCell(x, y, uint16_t(1 + (seed >> 16) % 65535));
            }
        return d;
    }();
    return *doc;
}

const std::string& SavedMap() {
    static const std::string path = [] {
        const std::string p = BenchFile("full.map");
        SaveMapFile(FullMap(), p);
        return p;
    }();
    return path;
}

// The editor's way: one reader kept from load to load, as the document manager keeps it.
void BM_LoadMap(benchmark::State& state) {
    const std::string& path = SavedMap();
    auto doc = std::make_unique<CTessellorDoc>();
    CMapFileReader reader;
    for (auto _ : state) {
        if (!reader.Load(*doc, path).ok()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc->m_cells[0]);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(MapFileSize(1000, 1000)));
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = SavedMap();
    std::vector<uint8_t> buffer(MapFileSize(1000, 1000));
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f || std::fread(buffer.data(), 1, buffer.size(), f) != buffer.size())
            state.SkipWithError("read failed");
        if (f) std::fclose(f);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(buffer.size()));
}

void BM_SaveMap(benchmark::State& state) {
    const std::string path = BenchFile("saved.map");
    for (auto _ : state)
        if (!SaveMapFile(FullMap(), path).ok()) state.SkipWithError("save failed");
    state.SetBytesProcessed(state.iterations() * int64_t(MapFileSize(1000, 1000)));
}

// The same bytes written in place, with and without the sync a safe save needs.
void PlainWrite(benchmark::State& state, bool sync) {
    const std::string path = BenchFile("plain.map");
    const std::vector<uint8_t> bytes = WriteMapBytes(FullMap());
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            state.SkipWithError("write failed");
        if (f && sync) {
            std::fflush(f);
            (void)fsync(fileno(f));
        }
        if (f) std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
void BM_PlainWrite(benchmark::State& state) { PlainWrite(state, false); }
void BM_PlainWriteSynced(benchmark::State& state) { PlainWrite(state, true); }

void BM_ExportText(benchmark::State& state) {
    const std::string path = BenchFile("full.txt");
    for (auto _ : state)
        if (!FullMap().WriteTextFile(path)) state.SkipWithError("export failed");
}

// The plain job of the export: the same lines formatted with to_chars into memory, then one
// write of them and the sync a safe save needs.
void BM_ToCharsWriteSynced(benchmark::State& state) {
    const CTessellorDoc& doc = FullMap();
    const std::string path = BenchFile("plain.txt");
    std::string text;
    for (auto _ : state) {
        text.clear();
        char line[48];
        char* const end = line + 32;  // the separators always fit beyond it
        for (uint32_t y = 0; y <= doc.m_mapHeight; ++y)
            for (uint32_t x = 0; x <= doc.m_mapWidth; ++x)
                if (const uint16_t v = doc.Cell(x, y)) {
                    char* p = std::to_chars(line, end, int(x)).ptr;
                    *p++ = ' ';
                    p = std::to_chars(p, end, int(doc.m_mapHeight - y - 1)).ptr;
                    *p++ = ' ';
                    *p++ = ';';
                    p = std::to_chars(p, end, int(v)).ptr;
                    *p++ = '\n';
                    text.append(line, size_t(p - line));
                }
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size())
            state.SkipWithError("write failed");
        if (f) {
            std::fflush(f);
            (void)fsync(fileno(f));
            std::fclose(f);
        }
    }
}

}  // namespace

BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteSynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsWriteSynced)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_LoadMap", "BM_PlainRead", 2.0},
                          // A save syncs before its rename so that it survives a crash: beside
                          // the unsynced write the figure shows what the sync costs (reported
                          // only), beside the synced one what the save adds to it.
                          {"BM_SaveMap", "BM_PlainWrite", 0},
                          {"BM_SaveMap", "BM_PlainWriteSynced", 2.0},
                          {"BM_ExportText", "BM_ToCharsWriteSynced", 2.0}});
}
