// The window build's audio back end on SDL_mixer: every voice is a mixer
// channel, so a player's main clip and each of its one-shots mix freely.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

class SdlMixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; nullptr (and an error line) when there is none.
    static std::unique_ptr<SdlMixerAudioBackend> open();
    ~SdlMixerAudioBackend() override;

    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file) override;
    VoiceId start(const AudioClip& clip, float volume, bool loop, const std::string& category) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;

protected:
    void pausedChanged(bool paused) override;

private:
    SdlMixerAudioBackend() = default;

    struct Channel {
        VoiceId voice = 0;
        std::uint64_t startTicks = 0;
        double length = 0;
        bool loop = false;
    };
    // The channel that plays `voice`, or -1 once it has finished or was reused.
    int channelOf(VoiceId voice) const;
    Mix_Chunk* decoded(const AudioClip& clip);

    std::vector<Channel> channels_;
    std::map<std::string, std::shared_ptr<Mix_Chunk>> decoded_;  // by file
    std::uint64_t pausedAt_ = 0;  // ticks when the mixer paused
};

}  // namespace platform
