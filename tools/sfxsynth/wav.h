#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

// Writes 16-bit PCM RIFF/WAVE, byte by byte in little-endian order.
void writeWav(const std::filesystem::path& file, const Clip& clip);

struct WavInfo {
    bool ok = false;
    std::string error;  // why the file is not a usable 16-bit PCM WAV
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

WavInfo readWav(const std::filesystem::path& file);

}  // namespace sfx
