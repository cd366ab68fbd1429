#include "platform/sdl/blend.h"

#include <algorithm>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::blend {
namespace {

// x / 255, rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

inline std::uint32_t over(std::uint32_t d, std::uint32_t s, Tint t, bool opaque) {
    const std::uint32_t a = div255((opaque ? 255 : s >> 24) * t.a), ia = 255 - a;
    const std::uint32_t r = div255(div255(channel(s, 16) * t.r) * a + channel(d, 16) * ia);
    const std::uint32_t g = div255(div255(channel(s, 8) * t.g) * a + channel(d, 8) * ia);
    const std::uint32_t b = div255(div255(channel(s, 0) * t.b) * a + channel(d, 0) * ia);
    const std::uint32_t da = div255(255 * a + channel(d, 24) * ia);
    return da << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// x / 255, rounded, in each 16-bit lane: (x + 128) * 257 >> 16.
inline __m128i div255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

// The alpha lane of each of two unpacked pixels, in all four of its lanes.
inline __m128i spreadAlpha(__m128i x) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF); }

// Two unpacked pixels: c at alpha a over d. c's alpha lane must be 255, so
// that the result's alpha is the union of both.
inline __m128i mix(__m128i d, __m128i c, __m128i a) {
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255(_mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, ia)));
}

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Four pixels: each unpacked pair through f(d, s), packed back.
template <class F>
inline __m128i perPair(__m128i d, __m128i s, F f) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(f(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero)),
                            f(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero)));
}
#endif

}  // namespace

void row(std::uint32_t* dst, const std::uint32_t* src, int n, Tint tint, bool opaqueSource) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (opaqueSource && white) {
        // A faded picture: one alpha for every pixel.
        const __m128i a = _mm_set1_epi16(tint.a), full = _mm_set1_epi32(int(0xFF000000u));
        for (; i + 4 <= n; i += 4)
            store(dst + i, perPair(load(dst + i), _mm_or_si128(load(src + i), full),
                                   [a](__m128i d, __m128i s) { return mix(d, s, a); }));
    } else if (!opaqueSource && white && tint.a == 255) {
        // Text and cut-out pictures: clear runs are skipped, solid ones copied.
        for (; i + 4 <= n; i += 4) {
            const __m128i s = load(src + i);
            const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(s, 24), _mm_setzero_si128())) & 0x1111;
            if (alphas == 0x1111) continue;
            if ((_mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_or_si128(s, _mm_set1_epi32(int(0xFF000000u))))) == 0xFFFF)) {
                store(dst + i, s);
                continue;
            }
            store(dst + i, perPair(load(dst + i), s, [alphaLane](__m128i d, __m128i s2) {
                      return mix(d, _mm_or_si128(s2, alphaLane), spreadAlpha(s2));
                  }));
        }
    } else {
        const __m128i tints = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
        const __m128i force = _mm_set1_epi32(opaqueSource ? int(0xFF000000u) : 0);
        for (; i + 4 <= n; i += 4)
            store(dst + i, perPair(load(dst + i), _mm_or_si128(load(src + i), force), [&](__m128i d, __m128i s) {
                      const __m128i m = div255(_mm_mullo_epi16(s, tints));
                      return mix(d, _mm_or_si128(m, alphaLane), spreadAlpha(m));
                  }));
    }
#endif
    for (; i < n; ++i) dst[i] = over(dst[i], src[i], tint, opaqueSource);
}

void fill(std::uint32_t* dst, int n, std::uint32_t rgb, std::uint8_t alpha) {
    // A row of the colour serves as the source, a chunk at a time.
    std::uint32_t colours[64];
    std::fill(std::begin(colours), std::end(colours), 0xFF000000u | (rgb & 0xFFFFFF));
    for (int i = 0; i < n; i += 64) row(dst + i, colours, std::min(64, n - i), Tint{255, 255, 255, alpha}, true);
}

}  // namespace platform::blend
