// The recovery journal's cost for a finished edit that changes every cell of a 1000 x 1000
// map, on the writer's thread where nobody waits for it, beside a plain write and sync of the
// same bytes and beside the atomic writer's save of them; and the time the editor's GUI thread
// spends in the journal per edit, whose longest stretch must stay under 2 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/doc/atomic_file.h"
#include "core/doc/tessellor_doc.h"
#include "core/journal/journal_format.h"
#include "core/journal/journal_state.h"
#include "core/journal/journal_writer.h"

namespace {

constexpr uint32_t SIDE = 1000;
constexpr size_t WALKED = size_t(SIDE + 1) * (SIDE + 1);
constexpr double GUI_LIMIT_MS = 2.0;

double g_longestGuiMs = 0;  // over every run of BM_JournalGuiThread

std::string BenchFolder() {
    const std::filesystem::path dir =
        std::filesystem::path(TESSELLOR_BINARY_DIR) / "bench-files" / "journal";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Two full maps that differ in every walked cell, so each edit from one to the other changes
// the whole map.
CTessellorDoc& FullMap(int which) {
    static CTessellorDoc* docs[2] = {nullptr, nullptr};
    if (!docs[which]) {
        docs[which] = new CTessellorDoc();
        docs[which]->m_mapWidth = docs[which]->m_mapHeight = SIDE;
        uint32_t seed = 12345;
        for (uint32_t x = 0; x <= SIDE; ++x)
            for (uint32_t y = 0; y <= SIDE; ++y) {
                seed = seed * 1103515245u + 12345u;
                docs[which]->SetCell(x, y, uint16_t(1 + 2 * ((seed >> 16) % 30000) + which));
            }
    }
    return *docs[which];
}

// The bytes of one journal of the full map, for the baselines to write.
const std::vector<uint8_t>& JournalBytes() {
    static const std::vector<uint8_t> bytes = [] {
        CJournalState state;
        CaptureJournalState(FullMap(0), "/chips.bmp", 1, state);
        std::vector<uint8_t> out;
        EncodeJournal(state, out);
        return out;
    }();
    return bytes;
}

// A finished edit until its journal is on disk: the GUI thread's copy, then on the writer's
// thread the snapshot's bytes through the atomic writer.
void BM_JournalWholeMapEdit(benchmark::State& state) {
    CJournalWriter writer(BenchFolder(), "journal-bench.tjl", nullptr);
    int which = 0;
    writer.Submit(FullMap(which), "", 0);
    writer.Flush();
    for (auto _ : state) {
        which ^= 1;
        writer.Submit(FullMap(which), "/chips.bmp", 1);
        if (!writer.Flush()) state.SkipWithError("journal write failed");
    }
    writer.Discard();
    writer.Flush();
    state.SetBytesProcessed(state.iterations() * int64_t(JournalBytes().size()));
}

// The plain job: the same bytes written over a file that is already there, then synced.
void BM_PlainWriteSync(benchmark::State& state) {
    const std::string path = BenchFolder() + "/plain.bin";
    std::vector<uint8_t> bytes = JournalBytes();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        state.SkipWithError("cannot open");
        return;
    }
    for (auto _ : state) {
        bytes.back() ^= 1;
        if (::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()) ||
            ::fdatasync(fd) != 0)
            state.SkipWithError("write failed");
    }
    ::close(fd);
    ::unlink(path.c_str());
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}

// The program's own save of the same bytes: a temporary, synced, renamed, the folder synced.
void BM_AtomicWriterSave(benchmark::State& state) {
    const std::string path = BenchFolder() + "/atomic.bin";
    const std::vector<uint8_t>& bytes = JournalBytes();
    for (auto _ : state) {
        CAtomicFile file(path);
        if (!file.Write(bytes.data(), bytes.size()) || !file.Commit())
            state.SkipWithError("save failed");
    }
    ::unlink(path.c_str());
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}

// What the GUI thread does per edit: Submit, which copies the walked cells. The writer works
// meanwhile, as it would while the user goes on painting; the longest Submit is max_ms.
void BM_JournalGuiThread(benchmark::State& state) {
    CJournalWriter writer(BenchFolder(), "journal-gui.tjl", nullptr);
    int which = 0;
    double longest = 0;
    FullMap(0);
    FullMap(1);  // made before the clock runs
    for (auto _ : state) {
        which ^= 1;
        const CTessellorDoc& doc = FullMap(which);
        const auto start = std::chrono::steady_clock::now();
        writer.Submit(doc, "/chips.bmp", 1);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        longest = std::max(longest, took.count());
    }
    writer.Flush();
    writer.Discard();
    writer.Flush();
    state.counters["max_ms"] = longest * 1000;
    g_longestGuiMs = std::max(g_longestGuiMs, longest * 1000);
}

// The plain copy of the walked cells out of the grid, column by column.
void BM_CopyWalkedCells(benchmark::State& state) {
    const CTessellorDoc& doc = FullMap(0);
    std::vector<uint16_t> copy(WALKED);
    for (auto _ : state) {
        for (uint32_t x = 0; x <= SIDE; ++x)
            std::memcpy(&copy[x * (SIDE + 1)], &doc.m_cells[CellIndex(x, 0)], (SIDE + 1) * 2);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(WALKED * 2));
}

}  // namespace

BENCHMARK(BM_JournalWholeMapEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWriterSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalGuiThread)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyWalkedCells)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    const int status = RunWithRatios(argc, argv,
                                     {{"BM_JournalWholeMapEdit", "BM_PlainWriteSync", 0},
                                      {"BM_JournalWholeMapEdit", "BM_AtomicWriterSave", 0},
                                      {"BM_JournalGuiThread", "BM_CopyWalkedCells", 0}});
    if (g_longestGuiMs > 0)
        std::printf("%-40s %6.2f ms, target under %.1f ms  %s\n", "longest GUI-thread stretch",
                    g_longestGuiMs, GUI_LIMIT_MS, g_longestGuiMs < GUI_LIMIT_MS ? "ok" : "MISSED");
    return status;
}
