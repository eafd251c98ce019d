/*
 * Checks a picture's size against both limits and words the refusal.
 */
#include "cli/render_size.h"

std::string RenderSizeRefusal(uint64_t width, uint64_t height) {
    // Sides are tested first: with both below 2^31, the product cannot wrap 64 bits.
    if (width <= RENDER_MAX_SIDE && height <= RENDER_MAX_SIDE &&
        width * height <= RENDER_MAX_PIXELS)
        return std::string();
    return "image too large: " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels (at most " + std::to_string(RENDER_MAX_PIXELS) + " pixels and " +
           std::to_string(RENDER_MAX_SIDE) + " a side)";
}
