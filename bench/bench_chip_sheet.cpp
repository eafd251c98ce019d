// needs-gui: the chip sheet loader on big sheets. The exports used to read only a header;
// now they decode the sheet like render and the editor. Baselines: reading the file's bytes,
// the least any loader does, and Qt's header-only size read, what the exports did before.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <vector>

#include "bench_support.h"
#include "core/doc/read_file.h"
#include "image/chip_sheet_loader.h"

namespace {

std::string SheetFile(int side) {
    const std::string path =
        QDir::tempPath().toStdString() + "/tessellor-bench-sheet-" + std::to_string(side) + ".bmp";
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, qRgb(x, y, x ^ y));
    image.save(QString::fromStdString(path), "BMP");
    return path;
}

const std::string& Sheet(int side) {
    static std::string small = SheetFile(1024), big = SheetFile(4096);
    return side == 1024 ? small : big;
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = Sheet(int(state.range(0)));
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        ReadRegularFile(path, size_t(1) << 30, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_HeaderSize(benchmark::State& state) {
    const QString path = QString::fromStdString(Sheet(int(state.range(0))));
    for (auto _ : state) {
        QImageReader reader(path, "bmp");
        benchmark::DoNotOptimize(reader.size());
    }
}

void BM_LoadChipSheet(benchmark::State& state) {
    const std::string& path = Sheet(int(state.range(0)));
    for (auto _ : state) {
        ChipSheetResult sheet = LoadChipSheet(path, ChipSheetFormats::BmpOrPng);
        if (!sheet.ok()) state.SkipWithError("sheet refused");
        benchmark::DoNotOptimize(sheet.image.constBits());
    }
}

BENCHMARK(BM_PlainRead)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSize)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadChipSheet)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv,
                         {{"BM_LoadChipSheet/1024", "BM_PlainRead/1024", 0},
                          {"BM_LoadChipSheet/4096", "BM_PlainRead/4096", 0},
                          {"BM_LoadChipSheet/1024", "BM_HeaderSize/1024", 0},
                          {"BM_LoadChipSheet/4096", "BM_HeaderSize/4096", 0}});
}
