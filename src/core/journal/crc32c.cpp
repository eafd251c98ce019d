/*
 * Computes CRC-32C, with the processor's CRC instruction where it is available and with tables
 * otherwise. SoftwareCrc and HardwareCrc both take and return the uncomplemented register; the
 * public functions complement it on the way in and out, so either path can continue the other's
 * result.
 */
#include "core/journal/crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <nmmintrin.h>
#define TESSELLOR_CRC32C_SSE42 1
#endif

namespace {

// Slicing by eight where the processor has no CRC instruction: eight bytes a step.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

Tables MakeTables() {
    Tables t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0x82F63B78u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    // t[s][n] is the register after byte n and s zero bytes. Each entry builds on the one for s -
    // 1 and on t[0], which must be complete first.
    for (uint32_t n = 0; n < 256; ++n)
        for (size_t s = 1; s < 8; ++s) t[s][n] = (t[s - 1][n] >> 8) ^ t[0][t[s - 1][n] & 0xFF];
    return t;
}

uint32_t SoftwareCrc(const uint8_t* data, size_t size, uint32_t crc) {
    static const Tables t = MakeTables();
    while (size >= 8) {
        // Assembled byte by byte, so the result does not depend on the host's byte order. The
        // first byte goes through t[7] because seven more follow it in the step.
        const uint32_t low = crc ^ (uint32_t(data[0]) | uint32_t(data[1]) << 8 |
                                    uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
        data += 8;
        size -= 8;
    }
    while (size-- > 0) crc = t[0][(crc ^ *data++) & 0xFF] ^ (crc >> 8);
    return crc;
}

#ifdef TESSELLOR_CRC32C_SSE42
// The attribute enables the instructions for this function alone, so call it only after
// HasHardwareCrc returns true.
__attribute__((target("sse4.2"))) uint32_t HardwareCrc(const uint8_t* data, size_t size,
                                                       uint32_t crc) {
    uint64_t c = crc;
    while (size >= 8) {
        uint64_t word;
        std::memcpy(&word, data, 8);
        c = _mm_crc32_u64(c, word);
        data += 8;
        size -= 8;
    }
    // The instruction leaves the upper 32 bits zero, so nothing is lost here.
    uint32_t c32 = uint32_t(c);
    while (size-- > 0) c32 = _mm_crc32_u8(c32, *data++);
    return c32;
}

bool HasHardwareCrc() {
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}
#endif

}  // namespace

uint32_t Crc32c(const uint8_t* data, size_t size, uint32_t crc) {
    crc = ~crc;
#ifdef TESSELLOR_CRC32C_SSE42
    if (HasHardwareCrc()) return ~HardwareCrc(data, size, crc);
#endif
    return ~SoftwareCrc(data, size, crc);
}

uint32_t Crc32cByTable(const uint8_t* data, size_t size, uint32_t crc) {
    return ~SoftwareCrc(data, size, ~crc);
}
