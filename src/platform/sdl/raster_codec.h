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

}  // namespace platform::raster
