// Names of every sound effect and music track. The names are also the clip
// names: "Audio/SE/<name>" for effects, "Audio/BGM/<name>" for music.
#pragma once

#include <array>

namespace SEConst {

// Sound effects.
inline constexpr const char* SE_tap = "tap";
// The constant's value is what counts at run time: playSE() looks effects up by this string, not
// by the constant's name.
inline constexpr const char* SE_get = "get";
inline constexpr const char* SE_clear = "clear";
inline constexpr const char* SE_text = "text";
// Played by the battle scene when the game is lost.
inline constexpr const char* SE_over = "over";
inline constexpr const char* SE_carten = "carten";
inline constexpr const char* SE_don = "don";
inline constexpr const char* SE_door_open = "door_open";
inline constexpr const char* SE_door_unlock = "door_unlock";
inline constexpr const char* SE_drop = "drop";
inline constexpr const char* SE_push = "push";
inline constexpr const char* SE_neko = "neko";
inline constexpr const char* SE_shower = "shower";
inline constexpr const char* SE_ok = "ok";
inline constexpr const char* SE_piano_1 = "piano_1";
inline constexpr const char* SE_piano_2 = "piano_2";
inline constexpr const char* SE_piano_3 = "piano_3";
inline constexpr const char* SE_piano_4 = "piano_4";
inline constexpr const char* SE_piano_5 = "piano_5";
inline constexpr const char* SE_piano_6 = "piano_6";
inline constexpr const char* SE_piano_7 = "piano_7";
// A new effect also needs a place in ALL_SE below. SoundControl::awake() builds its voice tables
// from that list, so playSE() would report an effect left out of it as unknown, and the "sound"
// name check would refuse it.
inline constexpr const char* SE_ng = "ng";

// Every effect the sound-effect player keeps a voice table for.
inline constexpr std::array<const char*, 22> ALL_SE = {
    SE_tap,      SE_get,    SE_clear,  SE_text,   SE_over,    SE_carten,   SE_don,     SE_door_open,
    SE_door_unlock, SE_drop, SE_push,  SE_neko,   SE_shower,  SE_ok,       SE_piano_1, SE_piano_2,
    SE_piano_3,  SE_piano_4, SE_piano_5, SE_piano_6, SE_piano_7, SE_ng,
};

// Music tracks.
inline constexpr const char* BGM_buttle = "buttle";
// BgmManager finds a track by file name without extension, so this value has to match the file's
// stem.
inline constexpr const char* BGM_title_select = "title_select";
inline constexpr const char* BGM_stage = "stage";
inline constexpr const char* BGM_stage04 = "stage04";
inline constexpr const char* BGM_stage05 = "stage05";
inline constexpr const char* BGM_stage07 = "stage07";
inline constexpr const char* BGM_stage09 = "stage09";
inline constexpr const char* BGM_stage10 = "stage10";
inline constexpr const char* BGM_ending = "ending";

// The size is written by hand: a tenth name without raising it does not compile, while a size too
// large leaves null pointers at the end.
inline constexpr std::array<const char*, 9> ALL_BGM = {
    BGM_buttle,  BGM_title_select, BGM_stage,   BGM_stage04, BGM_stage05,
    BGM_stage07, BGM_stage09,      BGM_stage10, BGM_ending,
};

}  // namespace SEConst
