#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte order of the .map file and the map block. On little-endian hosts the bulk copies are
// plain memcpy; elsewhere they swap each value.
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
constexpr bool HOST_IS_LITTLE_ENDIAN = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#elif defined(_WIN32)
constexpr bool HOST_IS_LITTLE_ENDIAN = true;
#else
constexpr bool HOST_IS_LITTLE_ENDIAN = false;  // the byte-wise path is right on any host
#endif

inline uint16_t LoadLE16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

inline uint32_t LoadLE32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void StoreLE16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void StoreLE32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// count little-endian uint16 values from bytes into values.
inline void LoadLE16Array(uint16_t* values, const uint8_t* bytes, size_t count) {
    if (HOST_IS_LITTLE_ENDIAN) {
        if (count) std::memcpy(values, bytes, count * 2);
    } else {
        for (size_t i = 0; i < count; ++i) values[i] = LoadLE16(bytes + 2 * i);
    }
}

inline void StoreLE16Array(uint8_t* bytes, const uint16_t* values, size_t count) {
    if (HOST_IS_LITTLE_ENDIAN) {
        if (count) std::memcpy(bytes, values, count * 2);
    } else {
        for (size_t i = 0; i < count; ++i) StoreLE16(bytes + 2 * i, values[i]);
    }
}
