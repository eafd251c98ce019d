#pragma once

#include <cstdint>

// A 32-bit pixel buffer owned elsewhere (a QImage's bits in the gui, a strip in the CLI).
// stride counts pixels, not bytes.
struct PixelBuffer {
    uint32_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    // Not 0: every buffer with this key holds these same pixels, so what was worked out from
    // them may be kept. 0: nothing may be kept.
    uint64_t contentKey = 0;

    bool IsNull() const { return bits == nullptr || width <= 0 || height <= 0; }
};

// What tells a buffer's pixels from another's, for a table worked out from them and kept.
struct PixelSource {
    uint64_t contentKey = 0;
    const uint32_t* bits = nullptr;
    int32_t width = 0, height = 0, stride = 0;

    static PixelSource Of(const PixelBuffer& b) {
        return {b.contentKey, b.bits, b.width, b.height, b.stride};
    }
    // Whether what was kept from this source serves the buffer; never one without a key.
    bool Serves(const PixelBuffer& b) const {
        return b.contentKey != 0 && b.contentKey == contentKey && b.bits == bits &&
               b.width == width && b.height == height && b.stride == stride;
    }
};

// Left and top included, right and bottom excluded.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
};

constexpr uint32_t PIXEL_BLACK = 0xFF000000u;
