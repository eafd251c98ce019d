// needs-gui: the chip sheet loader on big sheets. Baselines: reading the file's bytes, the
// least any loader does; Qt's header-only size read, what the exports did before they decoded
// the sheet; and QImage's own decode of the file, against which the editor's load (one decode
// that the view and the palette share) is held in time and in peak memory.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "core/doc/read_file.h"
#include "image/chip_sheet_loader.h"
#include "platform/chip_sheet_file.h"
#include "platform/surface.h"

namespace {

constexpr double LOAD_TARGET = 1.6;
constexpr double MEMORY_TARGET = 1.5;
constexpr int WIDE = 16384, WIDE_HEIGHT = 4096;  // the widest sheet's side at a quarter height

std::string SheetFile(int width, int height) {
    const std::string path = QDir::tempPath().toStdString() + "/tessellor-bench-sheet-" +
                             std::to_string(width) + "x" + std::to_string(height) + ".bmp";
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = qRgb(x, y, x ^ y);
    }
    image.save(QString::fromStdString(path), "BMP");
    return path;
}

const std::string& Sheet(int width, int height) {
    static std::map<std::pair<int, int>, std::string> made;
    std::string& path = made[{width, height}];
    if (path.empty()) path = SheetFile(width, height);
    return path;
}

const std::string& SheetOf(const benchmark::State& state) {
    return Sheet(int(state.range(0)), int(state.range(1)));
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = SheetOf(state);
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadRegularFile(path, size_t(1) << 30, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_HeaderSize(benchmark::State& state) {
    const QString path = QString::fromStdString(SheetOf(state));
    for (auto _ : state) {
        QImageReader reader(path, "bmp");
        benchmark::DoNotOptimize(reader.size());
    }
}

void BM_QImageDecode(benchmark::State& state) {
    const QString path = QString::fromStdString(SheetOf(state));
    for (auto _ : state) {
        QImage image(path, "BMP");
        if (image.isNull()) state.SkipWithError("Qt refused the sheet");
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LoadChipSheet(benchmark::State& state) {
    const std::string& path = SheetOf(state);
    for (auto _ : state) {
        ChipSheetResult sheet = LoadChipSheet(path, ChipSheetFormats::BmpOrPng);
        if (!sheet.ok()) state.SkipWithError("sheet refused");
        benchmark::DoNotOptimize(sheet.image.constBits());
    }
}

// The editor's load: one read and decode, taken by the view's surface and the palette's.
bool EditorLoad(const std::string& path) {
    CMemorySurface view, palette;
    const CChipSheetFile file = ReadChipSheetFile(QString::fromStdString(path));
    const CChipSheetTexts texts;
    return LoadChipSheetInto(view, file, texts) && LoadChipSheetInto(palette, file, texts);
}

void BM_EditorLoad(benchmark::State& state) {
    const std::string& path = SheetOf(state);
    for (auto _ : state)
        if (!EditorLoad(path)) state.SkipWithError("sheet refused");
}

BENCHMARK(BM_PlainRead)->Args({1024, 1024})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSize)->Args({1024, 1024})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChipSheet)->Args({1024, 1024})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageDecode)->Args({WIDE, WIDE_HEIGHT})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoad)->Args({WIDE, WIDE_HEIGHT})->Unit(benchmark::kMillisecond);

// Resident memory of this process in KiB: "VmRSS" now, "VmHWM" its peak so far.
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// Run in a fresh process of this program: one load, then its peak and where it started.
int MeasurePeak(const std::string& what, const std::string& path) {
    const long start = StatusKiB("VmRSS");
    const bool ok =
        what == "qimage" ? !QImage(QString::fromStdString(path), "BMP").isNull() : EditorLoad(path);
    std::printf("%ld %ld\n", start, StatusKiB("VmHWM"));
    return ok ? 0 : 1;
}

bool PeakOf(const char* what, const std::string& path, double& startMiB, double& peakMiB) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return false;
    const std::string command = std::string("'") + self + "' --peak-of " + what + " '" + path + "'";
    FILE* child = popen(command.c_str(), "r");
    long start = 0, peak = 0;
    const bool read = child && std::fscanf(child, "%ld %ld", &start, &peak) == 2;
    if (child && pclose(child) != 0) return false;
    startMiB = start / 1024.0;
    peakMiB = peak / 1024.0;
    return read;
}

void PrintPeakMemory() {
    const std::string& path = Sheet(WIDE, WIDE_HEIGHT);
    double qtStart = 0, qtPeak = 0, oursStart = 0, oursPeak = 0;
    if (!PeakOf("qimage", path, qtStart, qtPeak) || !PeakOf("editor", path, oursStart, oursPeak)) {
        std::printf("peak memory: not measured\n");
        return;
    }
    const double ratio = oursPeak / qtPeak;
    std::printf("peak memory of one load of a %d x %d sheet, each in a fresh process:\n", WIDE,
                WIDE_HEIGHT);
    std::printf("  QImage's own decode  %7.1f MiB (%.1f MiB above its start)\n", qtPeak,
                qtPeak - qtStart);
    std::printf("  the editor's load    %7.1f MiB (%.1f MiB above its start)\n", oursPeak,
                oursPeak - oursStart);
    std::printf("%-40s %6.2fx of %-28s target within %.1fx  %s\n", "peak memory of BM_EditorLoad",
                ratio, "QImage's own decode", MEMORY_TARGET,
                ratio <= MEMORY_TARGET ? "ok" : "MISSED");
    std::printf("%-40s %6.2fx of %s\n", "memory above the start",
                (oursPeak - oursStart) / (qtPeak - qtStart), "QImage's own decode");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt's default limit (128 MB) refuses the wide sheet; the loader raises it likewise.
    QImageReader::setAllocationLimit(1024);
    if (argc == 4 && std::string(argv[1]) == "--peak-of") return MeasurePeak(argv[2], argv[3]);
    // Read first: a second, steadier pass sets it in this process too.
    const bool firstPass = std::getenv(STEADY_PASS) == nullptr;
    const std::string wide = "/" + std::to_string(WIDE) + "/" + std::to_string(WIDE_HEIGHT);
    const int status =
        RunWithRatios(argc, argv,
                      {{"BM_LoadChipSheet/1024/1024", "BM_PlainRead/1024/1024", 0},
                       {"BM_LoadChipSheet/4096/4096", "BM_PlainRead/4096/4096", 0},
                       {"BM_LoadChipSheet/1024/1024", "BM_HeaderSize/1024/1024", 0},
                       {"BM_LoadChipSheet/4096/4096", "BM_HeaderSize/4096/4096", 0},
                       {"BM_EditorLoad" + wide, "BM_QImageDecode" + wide, LOAD_TARGET}});
    if (firstPass) PrintPeakMemory();
    return status;
}
