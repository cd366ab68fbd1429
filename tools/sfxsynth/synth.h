#pragma once

#include <cstdint>
#include <vector>

#include "model.h"

namespace sfx {

// Rendered audio, interleaved when stereo, already in 16-bit range.
struct Clip {
    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

// Renders one sound: voices, echo, reverb, DC removal, wrapping of the tail
// into the start for loops, normalisation to the sound's peak level.
Clip render(const Sound& sound);

}  // namespace sfx
