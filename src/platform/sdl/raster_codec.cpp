/*
 * Packs 32-bit rasters into a byte stream and back, coding each pixel against the one before it. A
 * stream is a 12-byte header, the tagged pixels and a 4-byte end mark. encode() and unpack() both
 * keep the previous colour and a 64-entry table of colours; the stream carries neither, so the two
 * sides must start and update them in step. The readers pass the bytes through header() first,
 * then let unpack() walk the pixels, each with its own callback to receive them.
 */
#include "platform/sdl/raster_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::raster {
namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'R', 'S', '1'};
constexpr std::size_t kHeader = 12;
constexpr std::uint8_t kEnd[4] = {0, 0, 0, 1};

// Tags: two high bits, except the two full-colour forms.
constexpr std::uint8_t kIndex = 0x00, kDiff = 0x40, kLuma = 0x80, kRun = 0xc0;
constexpr std::uint8_t kRgb = 0xfe, kRgba = 0xff;

struct Px {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Px&) const = default;
};

Px unpack(std::uint32_t v) {
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24)};
}
std::uint32_t pack(Px p) { return std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b; }
// Both directions must compute the same slot. Opaque black gives 255 * 11 = 2805, and 2805 & 63 =
// 53. Different colours can share a slot.
int slot(Px p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) & 63; }

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}
std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

// image.pixels must hold w * h entries, as readers take their count from the header; header()
// accepts sides of 1 to 16384 only.
std::vector<std::uint8_t> encode(const Image& image) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeader + image.pixels.size() / 8 + 64);
    out.insert(out.end(), kMagic, kMagic + 4);
    put32(out, std::uint32_t(image.w));
    put32(out, std::uint32_t(image.h));
    std::array<Px, 64> seen{};
    // A default Px is opaque black, so the table is cleared to transparent black explicitly,
    // matching unpack().
    seen.fill(Px{0, 0, 0, 0});
    Px prev;
    int run = 0;
    const std::size_t n = image.pixels.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Px px = unpack(image.pixels[i]);
        if (px == prev) {
            // A run byte stores length - 1. Lengths 63 and 64 would give 0xfe and 0xff, the
            // full-colour tags, so runs stop at 62: 100 equal pixels become 0xfd (62) and 0xe5
            // (38). The last pixel also closes its run, since nothing after the loop does.
            if (++run == 62 || i + 1 == n) {
                out.push_back(std::uint8_t(kRun | (run - 1)));
                run = 0;
            }
            continue;
        }
        // The pending run repeats prev, so it has to be written before this pixel's own code.
        if (run > 0) {
            out.push_back(std::uint8_t(kRun | (run - 1)));
            run = 0;
        }
        const int s = slot(px);
        if (seen[s] == px) {
            out.push_back(std::uint8_t(kIndex | s));
        } else {
            seen[s] = px;
            // The difference and kRgb forms carry no alpha; the reader keeps the previous one.
            if (px.a == prev.a) {
                const int dr = int(px.r) - prev.r, dg = int(px.g) - prev.g, db = int(px.b) - prev.b;
                const int drg = dr - dg, dbg = db - dg;
                // Differences wrap at 256 like the channels themselves.
                auto wrap = [](int d) { return std::int8_t(std::uint8_t(d)); };
                // A channel going from 255 to 0 has difference -255, which wraps to 1 and fits the
                // shortest form; the reader's 8-bit addition wraps it back.
                const int wr = wrap(dr), wg = wrap(dg), wb = wrap(db), wrg = wrap(drg), wbg = wrap(dbg);
                if (wr >= -2 && wr <= 1 && wg >= -2 && wg <= 1 && wb >= -2 && wb <= 1) {
                    out.push_back(std::uint8_t(kDiff | (wr + 2) << 4 | (wg + 2) << 2 | (wb + 2)));
                } else if (wg >= -32 && wg <= 31 && wrg >= -8 && wrg <= 7 && wbg >= -8 && wbg <= 7) {
                    // From (100, 100, 100) to (110, 112, 108), green moves by 12 and red and blue
                    // by -2 and -4 relative to it, giving bytes 0xac and 0x64.
                    out.push_back(std::uint8_t(kLuma | (wg + 32)));
                    out.push_back(std::uint8_t((wrg + 8) << 4 | (wbg + 8)));
                } else {
                    out.insert(out.end(), {kRgb, px.r, px.g, px.b});
                }
            } else {
                out.insert(out.end(), {kRgba, px.r, px.g, px.b, px.a});
            }
        }
        prev = px;
    }
    out.insert(out.end(), kEnd, kEnd + 4);
    return out;
}

namespace {

struct Header {
    int w = 0, h = 0;
    std::size_t n = 0;
};

std::optional<Header> header(const std::uint8_t* data, std::size_t size) {
    if (size < kHeader + 4 || std::memcmp(data, kMagic, 4) != 0) return std::nullopt;
    Header hd;
    hd.w = int(get32(data + 4));
    hd.h = int(get32(data + 8));
    // Stored sizes of 2^31 and up turn negative in the cast and are refused here; the upper limit
    // keeps n within 2^28.
    if (hd.w <= 0 || hd.h <= 0 || hd.w > 16384 || hd.h > 16384) return std::nullopt;
    hd.n = std::size_t(hd.w) * std::size_t(hd.h);
    // Every pixel takes at least one byte, or a run byte for up to 62: a
    // header asking for more cannot be whole (and is not allocated for).
    if (hd.n > (size - kHeader - 4) * 62) return std::nullopt;
    return hd;
}

// Walks the packed pixels in order, handing each run of one colour to
// `put(first, count, argb)`; false when the bytes are not whole.
template <class Put>
bool unpack(const std::uint8_t* data, std::size_t size, const Header& hd, Put&& put) {
    const std::uint8_t* p = data + kHeader;
    // The end mark lies outside the readable range, so no pixel code can consume it.
    const std::uint8_t* end = data + size - 4;
    std::array<Px, 64> seen{};
    seen.fill(Px{0, 0, 0, 0});
    Px px;
    // Kept beside px so that a run needs no repacking; a run at the very start repeats opaque
    // black, as in encode().
    std::uint32_t packed = pack(px);
    std::size_t i = 0;
    while (i < hd.n) {
        if (p >= end) return false;
        const std::uint8_t b = *p++;
        if (b == kRgb) {
            if (end - p < 3) return false;
            px.r = p[0], px.g = p[1], px.b = p[2];
            p += 3;
        } else if (b == kRgba) {
            if (end - p < 4) return false;
            px.r = p[0], px.g = p[1], px.b = p[2], px.a = p[3];
            p += 4;
        } else if ((b & 0xc0) == kIndex) {
            px = seen[b & 63];
        } else if ((b & 0xc0) == kDiff) {
            px.r = std::uint8_t(px.r + ((b >> 4) & 3) - 2);
            px.g = std::uint8_t(px.g + ((b >> 2) & 3) - 2);
            px.b = std::uint8_t(px.b + (b & 3) - 2);
        } else if ((b & 0xc0) == kLuma) {
            if (p >= end) return false;
            const int dg = (b & 63) - 32;
            const std::uint8_t rb = *p++;
            px.r = std::uint8_t(px.r + dg + ((rb >> 4) & 15) - 8);
            px.g = std::uint8_t(px.g + dg);
            px.b = std::uint8_t(px.b + dg + (rb & 15) - 8);
        } else {  // run of the previous colour
            const std::size_t count = std::size_t(b & 63) + 1;
            // Keeps every put() within n pixels, which the callbacks rely on, as they check no
            // bounds themselves.
            if (count > hd.n - i) return false;
            put(i, count, packed);
            i += count;
            continue;
        }
        // Runs skip this step, just as encode() leaves its table alone during a run.
        seen[slot(px)] = px;
        packed = pack(px);
        put(i++, 1, packed);
    }
    // Leftover bytes before the end mark also make the stream invalid.
    return p == end && std::memcmp(end, kEnd, 4) == 0;
}

}  // namespace

std::optional<Image> decode(const std::uint8_t* data, std::size_t size) {
    const auto hd = header(data, size);
    if (!hd) return std::nullopt;
    Image img;
    img.w = hd->w;
    img.h = hd->h;
    img.pixels.resize(hd->n);
    std::uint32_t* out = img.pixels.data();
    if (!unpack(data, size, *hd, [out](std::size_t i, std::size_t count, std::uint32_t argb) { std::fill_n(out + i, count, argb); }))
        return std::nullopt;
    return img;
}

// Walks the whole stream to test alpha and validity, but stores no pixels.
std::optional<PackedInfo> inspect(const std::uint8_t* data, std::size_t size) {
    const auto hd = header(data, size);
    if (!hd) return std::nullopt;
    bool opaque = true;
    if (!unpack(data, size, *hd, [&opaque](std::size_t, std::size_t, std::uint32_t argb) { opaque &= argb >> 24 == 0xff; }))
        return std::nullopt;
    return PackedInfo{hd->w, hd->h, opaque};
}

// out needs room for h rows of w pixels. Rows written before a failure is found stay written.
bool decodeInto(const std::uint8_t* data, std::size_t size, std::uint32_t* out, std::size_t pitch) {
    const auto hd = header(data, size);
    if (!hd) return false;
    const std::size_t w = std::size_t(hd->w);
    std::uint32_t* row = out;
    std::size_t x = 0;
    // Pixels come in order; a run may cross the end of a row.
    return unpack(data, size, *hd, [&](std::size_t, std::size_t count, std::uint32_t argb) {
        // With w = 4 and x = 2, a run of 6 fills 2 pixels, moves down a row and fills 4 more.
        while (count > 0) {
            const std::size_t inRow = std::min(count, w - x);
            std::fill_n(row + x, inRow, argb);
            x += inRow;
            count -= inRow;
            if (x == w) {
                x = 0;
                // pitch counts bytes, so the step is made on a byte pointer; padding past w is
                // left untouched.
                row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(row) + pitch);
            }
        }
    });
}

}  // namespace platform::raster
