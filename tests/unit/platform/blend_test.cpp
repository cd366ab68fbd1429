/*
 * Blends rows and solid fills through platform::blend and compares each resulting pixel, bit for
 * bit, with a slow floating-point reference. Blending overwrites its destination, so the tests
 * keep the old background in a separate vector and hand the reference that copy. Rounding is part
 * of the contract: a result one step off in one channel fails.
 */
#include "platform/sdl/blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::blend::Tint;

// Straight-alpha "over", worked channel by channel in floating point.
std::uint32_t reference(std::uint32_t d, std::uint32_t s, Tint t, bool opaque) {
    auto ch = [](std::uint32_t p, int shift) { return double((p >> shift) & 255); };
    auto round255 = [](double v) { return std::lround(v / 255.0); };
    // Coverage is rounded to a whole 0 to 255 before it weights anything. Source alpha 128 under
    // tint alpha 100 gives 12800 / 255 = 50.2, so 50. An opaque source counts as 255 whatever its
    // alpha byte holds.
    const double a = double(round255((opaque ? 255 : ch(s, 24)) * t.a));
    auto mix = [&](double c, double under) { return std::uint32_t(round255(c * a + under * (255 - a))); };
    const std::uint32_t r = mix(double(round255(ch(s, 16) * t.r)), ch(d, 16));
    const std::uint32_t g = mix(double(round255(ch(s, 8) * t.g)), ch(d, 8));
    const std::uint32_t b = mix(double(round255(ch(s, 0) * t.b)), ch(d, 0));
    // Alpha is mixed like a colour whose source is 255: over an opaque pixel it stays 255, over a
    // transparent one it becomes the coverage itself.
    return mix(255, ch(d, 24)) << 24 | r << 16 | g << 8 | b;
}

TEST(Blend, RowsMatchTheReferenceInEveryPathAndAtTheirEnds) {
    // Clear, solid and part-covered pixels in runs of four (the fast paths
    // skip or copy whole runs) and a ragged end.
    const std::vector<std::uint32_t> src = {0x00FFFFFF, 0x00123456, 0x00000000, 0x00ABCDEF,  // clear run
                                            0xFFC9A245, 0xFF1E1B24, 0xFFFFFFFF, 0xFF000000,  // solid run
                                            0x00FFFFFF, 0x80C9A245, 0xFF1E1B24, 0x01FFFFFF,  // mixed, led by a clear one
                                            0xFE102030, 0x7F7F7F7F, 0x40FF0000};             // ragged end
    std::vector<std::uint32_t> under(src.size());
    for (std::size_t i = 0; i < under.size(); ++i) under[i] = 0xFF000000u | std::uint32_t(i * 0x0B1D37u);
    under[3] = 0x00000000;  // a transparent spot of a screenshot's surface
    struct Case {
        const char* what;
        Tint tint;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {"cut-out picture", {}, false},
        {"faded cut-out", {255, 255, 255, 100}, false},
        {"tinted text", {201, 162, 69, 255}, false},
        {"tinted and faded", {30, 27, 36, 217}, false},
        {"faded opaque picture", {255, 255, 255, 156}, true},
        {"darkened opaque picture", {90, 90, 90, 255}, true},
        {"invisible", {255, 255, 255, 0}, false},
    };
    for (const Case& c : cases) {
        // Three pixels are fewer than one run of four, so this length is all ragged end.
        for (std::size_t n : {src.size(), std::size_t(3)}) {
            std::vector<std::uint32_t> out(under.begin(), under.begin() + std::ptrdiff_t(n));
            platform::blend::row(out.data(), src.data(), int(n), c.tint, c.opaque);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_EQ(out[i], reference(under[i], src[i], c.tint, c.opaque)) << c.what << ", pixel " << i << " of " << n;
        }
    }
}

TEST(Blend, FillsMatchTheReferenceOverAnyLength) {
    for (int n : {0, 1, 63, 64, 65, 130}) {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(n)), under(static_cast<std::size_t>(n));
        // From i = 128 the product no longer fits in 24 bits, but the carry lands in alpha bits
        // that are already set, so the background stays opaque.
        for (int i = 0; i < n; ++i) out[i] = under[i] = 0xFF000000u | std::uint32_t(i * 0x020406u);
        platform::blend::fill(out.data(), n, 0x1E1B24, 217);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(out[i], reference(under[i], 0xFF1E1B24, {255, 255, 255, 217}, true)) << "pixel " << i << " of " << n;
    }
}

}  // namespace
