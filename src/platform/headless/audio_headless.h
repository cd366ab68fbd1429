// The silent audio back end of the headless runner and the tests.
//
// Nothing is decoded or played: a clip's length comes from its file's
// headers, and whether a voice still sounds (and where it is) is worked out
// from the clock the back end is given, normally the runner's game time.
// Every start is recorded so scripts can check what was played.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"

namespace platform {

class HeadlessAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string category;  // the player's category: "bgm", "se"
        std::string clip;      // clip name
        float volume;          // at the start
        bool loop;
        double startTime;      // clock value at the start
    };

    explicit HeadlessAudioBackend(std::function<double()> clock);

    std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file) override;
    VoiceId start(const AudioClip& clip, float volume, bool loop, const std::string& category) override;
    void setVoiceVolume(VoiceId voice, float volume) override;
    void stopVoice(VoiceId voice) override;
    bool isVoicePlaying(VoiceId voice) const override;
    double voicePosition(VoiceId voice) const override;

    // Every start since the last clearPlays(), oldest first.
    const std::vector<Play>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    // What sounds right now, with present volumes, oldest start first.
    std::vector<Play> sounding() const;

    // Duration of a WAV (RIFF/WAVE) or Ogg Vorbis file, from its headers.
    static std::optional<double> readLength(const std::filesystem::path& file);

private:
    struct Voice {
        Play play;
        double length;
    };
    bool sounds(const Voice& v, double now) const;

    std::function<double()> clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<Play> plays_;
};

}  // namespace platform
