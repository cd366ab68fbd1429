// The window build's software mixer: voices of decoded PCM or streamed Ogg
// Vorbis summed into the device's 44.1 kHz stereo 16-bit buffer. It knows
// nothing of SDL, so its arithmetic is tested without an audio device; the
// back end calls `mix` from the device's thread under the device lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace platform {

inline constexpr int kMixRate = 44100;

// A clip's sound, shared by every voice that plays it.
struct Sound {
    // Interleaved stereo at kMixRate, for clips decoded whole.
    std::vector<std::int16_t> pcm;
    // Ogg Vorbis bytes at kMixRate, decoded as they play (the music: a few
    // megabytes each instead of tens once decoded).
    std::vector<unsigned char> vorbis;
    std::int64_t frames = 0;

    bool streamed() const { return !vorbis.empty(); }
};

// Decodes a whole Ogg Vorbis file to interleaved stereo; empty when it cannot.
// `rate` gets the file's own sample rate.
std::vector<std::int16_t> decodeVorbis(const std::vector<unsigned char>& bytes, int& rate);
// An Ogg Vorbis file at kMixRate to stream; nullptr when it is unreadable or
// at another rate.
std::shared_ptr<const Sound> streamedVorbis(std::vector<unsigned char> bytes);

class Mixer {
public:
    static constexpr int kVoices = 32;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // False when every voice is busy or a stream cannot be opened.
    bool play(VoiceId id, std::shared_ptr<const Sound> sound, float volume, bool loop);
    void setVolume(VoiceId id, float volume);
    void stop(VoiceId id);
    void stopAll();
    bool playing(VoiceId id) const;
    // Seconds into the sound (back to 0 at each loop), from the frames mixed.
    double position(VoiceId id) const;

    // Fills `frames` stereo frames; a finished one-shot voice is freed.
    void mix(std::int16_t* out, int frames);

private:
    struct Voice;
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<std::int32_t> accumulator_;
    std::vector<std::int16_t> scratch_;
};

}  // namespace platform
