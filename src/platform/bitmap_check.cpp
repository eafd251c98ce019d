/*
 * Reads at most the first 54 bytes of a file, works out from them where its pixel rows should end,
 * and compares that with the file's size. A header it cannot judge counts as passing and is left
 * to the decoder, while a file that cannot be opened does not pass.
 */
#include "platform/bitmap_check.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr int FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;

}  // namespace

bool BitmapHoldsItsPixels(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(FILE_HEADER_SIZE + 40);
    if (head.size() < FILE_HEADER_SIZE + 4) return true;  // the decoder refuses it anyway
    const auto* p = reinterpret_cast<const uchar*>(head.constData());
    const uint32_t pixelOffset = qFromLittleEndian<uint32_t>(p + 10);
    const uint32_t infoSize = qFromLittleEndian<uint32_t>(p + 14);
    int64_t width, height;
    uint32_t bitCount, compression;
    // This header has 16-bit sizes and no compression field, so 26 bytes are enough to judge it.
    if (infoSize == CORE_HEADER_SIZE && head.size() >= FILE_HEADER_SIZE + 12) {
        width = qFromLittleEndian<uint16_t>(p + 18);
        height = qFromLittleEndian<uint16_t>(p + 20);
        bitCount = qFromLittleEndian<uint16_t>(p + 24);
        compression = BI_RGB;
    } else if (head.size() >= FILE_HEADER_SIZE + 40) {
        width = qFromLittleEndian<int32_t>(p + 18);
        // Rows stored top-down have a negative height. Widening before llabs gives even the lowest
        // 32-bit value a positive counterpart.
        height = std::llabs(int64_t(qFromLittleEndian<int32_t>(p + 22)));
        bitCount = qFromLittleEndian<uint16_t>(p + 28);
        compression = qFromLittleEndian<uint32_t>(p + 30);
    } else {
        return true;
    }
    // Run-length coded rows have no fixed size; the decoder clears those images first.
    if (compression != BI_RGB && compression != BI_BITFIELDS) return true;
    if (width <= 0 || bitCount == 0 || bitCount > 32) return true;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3 words,
    // so 12 bytes.
    const int64_t rowBytes = (width * bitCount + 31) / 32 * 4;
    return int64_t(file.size()) >= int64_t(pixelOffset) + rowBytes * height;
}
