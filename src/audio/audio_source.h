// An audio player carried by a scene object, so it lives and dies with that
// object: whatever it sounds stops when the object is destroyed.
#pragma once

#include <functional>

#include "platform/audio.h"
#include "platform/component.h"

class AudioSource : public platform::Component {
public:
    platform::AudioPlayer player;
    // Told when the object goes, for code that keeps a pointer to this source.
    std::function<void(AudioSource*)> onDestroyed;

    void onDestroy() override;
};
