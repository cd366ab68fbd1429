// The player's sound switch in the options: music and effects play only
// while it is on. It has its own persisted key, apart from the mute flag the
// stage restores raise and lower, so neither undoes the other; delete-all
// removes it, so a fresh start is audible.
#pragma once

namespace SoundSwitch {

constexpr const char* kKey = "SOUND_OFF_KEY";  // 1 = the player switched sound off

bool isOn();
// Saves the choice and applies it at once: off silences the music and any
// effect still sounding, on brings the current track back.
void set(bool on);

}  // namespace SoundSwitch
