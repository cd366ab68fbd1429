// Alpha blending of 32-bit rows for the software renderer. SDL's own
// blitters take a pixel at a time through a general loop once a copy is
// tinted or faded, at several times the cost of a plain copy; these take
// four pixels a step.
#pragma once

#include <cstdint>

namespace platform::blend {

// What the source is multiplied by: colour, and alpha (a fade).
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// dst = src over dst, both 0xAARRGGBB with straight alpha; the result's
// alpha is the union of both. Colours are rounded to the nearest step.
// An opaque source's alpha bytes are not read (taken as full).
void row(std::uint32_t* dst, const std::uint32_t* src, int n, Tint tint, bool opaqueSource);

// One colour (0x..RRGGBB) at the tint's alpha over n pixels.
void fill(std::uint32_t* dst, int n, std::uint32_t rgb, std::uint8_t alpha);

}  // namespace platform::blend
