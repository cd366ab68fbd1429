/*
 * Builds the whole PNG in memory before the file is opened, so a failed conversion or compression
 * leaves an existing file as it was. Pixels are filtered into one buffer, deflated in a single
 * call into a second, then wrapped in chunks appended to one byte vector.
 */
#include "platform/sdl/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Most significant byte first, as PNG stores its integers: 0x01020304 goes out as 01 02 03 04.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

// `type` needs four characters. The CRC covers type and data but not the length, so `start` is
// taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t n) {
    put32(out, std::uint32_t(n));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(n + 4))));
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& file) {
    // The loop below reads 32-bit words with red in bits 16 to 23; other formats are converted
    // first, and the call nests only once.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) return false;
        const bool ok = writePng(argb, file);
        SDL_FreeSurface(argb);
        return ok;
    }
    const int w = surface->w, h = surface->h;
    const std::size_t row = std::size_t(w) * 3;
    const std::size_t rawSize = (row + 1) * std::size_t(h);
    // Filter type 1 ("sub"): each byte minus the same channel one pixel left.
    // Buffers are left uninitialised: every byte is written before it is read.
    std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rawSize]);
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * surface->pitch);
        std::uint8_t* dst = raw.get() + std::size_t(y) * (row + 1);
        *dst++ = 1;
        std::uint32_t left = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            // Shifting before subtracting keeps borrows from lower channels out; the cast wraps
            // modulo 256, so 0x10 after 0x20 stores 0xF0.
            dst[0] = std::uint8_t((p >> 16) - (left >> 16));
            dst[1] = std::uint8_t((p >> 8) - (left >> 8));
            dst[2] = std::uint8_t(p - left);
            dst += 3;
            left = p;
        }
    }
    SDL_UnlockSurface(surface);

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    // Room for the worst case lets one Z_FINISH call end the stream.
    const std::size_t bound = deflateBound(&z, uLong(rawSize));
    std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
    z.next_in = raw.get();
    z.avail_in = uInt(rawSize);
    z.next_out = packed.get();
    z.avail_out = uInt(bound);
    const int rc = deflate(&z, Z_FINISH);
    const std::size_t packedSize = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return false;

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, chunk framing and header take 8 + 36 + 13 = 57 bytes.
    out.reserve(packedSize + 64);
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, std::uint32_t(w));
    put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr.data(), ihdr.size());
    chunk(out, "IDAT", packed.get(), packedSize);
    chunk(out, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first in the test, so the file is closed even after a short write, and a
    // failed final flush counts too.
    return std::fclose(f) == 0 && ok;
}

}  // namespace platform
