#pragma once

#include <array>
#include <filesystem>
#include <string_view>

namespace sfx {

// The clip names the game loads: the effect list in its fixed order, and the
// music tracks.
inline constexpr std::array<std::string_view, 22> kEffectNames = {
    "tap",         "get",     "clear",   "text",    "over",    "carten", "don",     "door_open",
    "door_unlock", "drop",    "push",    "neko",    "shower",  "ok",     "piano_1", "piano_2",
    "piano_3",     "piano_4", "piano_5", "piano_6", "piano_7", "ng"};
inline constexpr std::array<std::string_view, 9> kMusicNames = {
    "title_select", "stage", "stage04", "stage05", "stage07", "stage09", "stage10", "buttle", "ending"};

// Verifies a generated asset folder: every expected file present and a valid
// WAV, sensible length, audible, unclipped, no DC, seamless loops, piano keys
// in tune, and the effect list. Prints a table of measurements; returns the
// number of problems found. A folder decoded from a lossy format (Ogg Vorbis)
// is allowed the coding noise the encoder leaves at the end of a stream, a
// step at the loop seam of up to kLossySeamStep beyond the usual.
inline constexpr double kLossySeamStep = 0.02;
int checkAssets(const std::filesystem::path& assets, bool lossy = false);

}  // namespace sfx
