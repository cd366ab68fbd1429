// The window build's audio back end: SDL's audio device fed by our own
// mixer. Effects are decoded once, the music streams from its Ogg bytes.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/sdl/mixer.h"

namespace platform {

// Whether anything here could play sound: a sound card (its devices under
// `dev`) or a sound server's socket (under `runtimeDir`, the user's runtime
// folder, or a system-wide one under `run`).
bool soundOutputPossible(const std::filesystem::path& dev, const std::filesystem::path& run,
                         const std::filesystem::path& runtimeDir);

class SdlAudioBackend : public AudioBackend {
public:
    // The device opens with the first sound; without one (an error line
    // then) every start() returns 0.
    static std::unique_ptr<SdlAudioBackend> create();
    ~SdlAudioBackend() override;

    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file) override;
    VoiceId start(const AudioClip& clip, float volume, bool loop, const std::string& category) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;

protected:
    void pausedChanged(bool paused) override;

private:
    SdlAudioBackend() = default;
    static void fill(void* self, Uint8* stream, int bytes);
    bool deviceReady();
    std::shared_ptr<const Sound> sound(const AudioClip& clip);

    // The device's thread mixes while the game thread starts and stops voices.
    class Locked {
    public:
        explicit Locked(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
        ~Locked() { SDL_UnlockAudioDevice(d_); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        SDL_AudioDeviceID d_;
    };

    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    Mixer mixer_;
    std::map<std::string, std::shared_ptr<const Sound>> sounds_;  // by file; nullptr: unreadable
};

}  // namespace platform
