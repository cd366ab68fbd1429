/*
 * Keeps the switch as a stored number, where a missing key means on. set() saves before applying,
 * because applySoundSwitch() reads the choice back through isOn().
 */
#include "audio/sound_switch.h"

#include "audio/bgm_manager.h"
#include "audio/sound_control.h"
#include "platform/audio.h"
#include "platform/store.h"

namespace SoundSwitch {

bool isOn() { return KeyValueStore::GetInt(kKey, 0) != 1; }

void set(bool on) {
    KeyValueStore::SetInt(kKey, on ? 0 : 1);
    if (!on)
        if (platform::AudioPlayer* effects = SoundControl::player()) effects->stop();
    if (BgmManager* music = BgmManager::findLive()) music->applySoundSwitch();
}

}  // namespace SoundSwitch
