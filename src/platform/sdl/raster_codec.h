// Lossless packing of 32-bit rasters for the on-disk picture cache: runs of
// one colour, a small table of recent colours and small per-channel
// differences, so flat vector art shrinks to a few percent and unpacks at
// memory speed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::raster {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row
};

std::vector<std::uint8_t> encode(const Image& image);
// nullopt when the bytes are not a whole, well-formed packed raster.
std::optional<Image> decode(const std::uint8_t* data, std::size_t size);

// What a packed raster holds, read without unpacking it: its size, and
// whether every pixel is opaque. nullopt when the bytes are not a whole,
// well-formed packed raster.
struct PackedInfo {
    int w = 0, h = 0;
    bool opaque = false;
};
std::optional<PackedInfo> inspect(const std::uint8_t* data, std::size_t size);
// Unpacks straight into `out`, rows `pitch` bytes apart (a texture's own
// pixels); false when the bytes are not a whole, well-formed packed raster.
bool decodeInto(const std::uint8_t* data, std::size_t size, std::uint32_t* out, std::size_t pitch);

}  // namespace platform::raster
