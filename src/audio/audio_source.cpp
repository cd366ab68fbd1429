/*
 * Stops the player first, then hands the source to onDestroyed.
 */
#include "audio/audio_source.h"

void AudioSource::onDestroy() {
    player.stop();
    if (auto fn = std::move(onDestroyed)) fn(this);
}

QUORRIN_COMPONENT(AudioSource)
