#include "platform/sdl/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t n) {
    put32(out, std::uint32_t(n));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    put32(out, std::uint32_t(crc32(0, out.data() + start, uInt(n + 4))));
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& file) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    if (!s) return false;
    const int w = s->w, h = s->h;
    const std::size_t row = std::size_t(w) * 3;
    // Filter type 1 ("sub"): each byte minus the same channel one pixel left.
    std::vector<std::uint8_t> raw((row + 1) * std::size_t(h));
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        std::uint8_t* dst = raw.data() + std::size_t(y) * (row + 1);
        dst[0] = 1;
        for (std::size_t i = 0; i < row; ++i) dst[1 + i] = std::uint8_t(src[i] - (i >= 3 ? src[i - 3] : 0));
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);

    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
    std::vector<std::uint8_t> packed(deflateBound(&z, uLong(raw.size())));
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = packed.data();
    z.avail_out = uInt(packed.size());
    const int rc = deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return false;

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, std::uint32_t(w));
    put32(ihdr, std::uint32_t(h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", ihdr.data(), ihdr.size());
    chunk(out, "IDAT", packed.data(), packed.size());
    chunk(out, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace platform
