// The window build's audio back end: SDL's audio device fed by our own
// mixer. Effects are decoded once, the music streams from its Ogg bytes.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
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
    // The device opens on a worker with the first sound, which plays once it
    // is open; without a device (an error line then) later starts return 0.
    static std::unique_ptr<SdlAudioBackend> create();
    // Waits until the device is open or has failed; true when it is open.
    bool waitForDevice();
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
    void openDevice();
    // Pauses or runs the device as the game is; SDL's device lock is never
    // taken while lock_ is held (its thread takes them the other way round).
    void applyPause();
    std::shared_ptr<const Sound> sound(const AudioClip& clip);

    enum class Device { Closed, Opening, Open, Failed };
    // The device's thread mixes while the game thread starts and stops
    // voices; the opener hands over the device. One lock guards all three.
    mutable std::mutex lock_;
    std::mutex pauseLock_;
    std::condition_variable settled_;
    Device state_ = Device::Closed;
    bool gamePaused_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::thread opener_;
    Mixer mixer_;
    std::map<std::string, std::shared_ptr<const Sound>> sounds_;  // by file; nullptr: unreadable
};

}  // namespace platform
