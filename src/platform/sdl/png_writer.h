// Screenshots as PNG, written for speed: opaque RGB, each row stored as
// its difference to the pixel on the left, and the fastest deflate, which
// suits flat art (long runs of one colour) well. The alpha channel is dropped.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

bool writePng(SDL_Surface* surface, const std::string& file);

}  // namespace platform
