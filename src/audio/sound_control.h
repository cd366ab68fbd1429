// The sound-effect player: every effect goes through one shared player on a
// scene object named "SoundControl", created on first use in each scene. Each
// effect has a table of 10 voices; a voice stays busy for a tenth of the
// clip's length, which caps bursts of the same effect.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"

class AudioSource;

// One voice of an effect.
struct SEInfo {
    int index = 0;
    float curTime = 0;  // seconds the voice stays busy
    float volume = 0;
};

// The voice table of one effect.
struct ClipInfo {
    ClipInfo(std::string resourceName, std::string name, int maxSENum, float initVolume);

    std::map<int, SEInfo> stockList;   // free voices by index
    std::vector<SEInfo> playingList;   // busy voices
    int maxSENum;
    float initVolume;
    float attenuate;
    std::string resourceName, name;
    std::shared_ptr<platform::AudioClip> clip;  // resolved on first play
};

// The effect clip list, "Audio/SEData.json": the effect names whose clips
// are "Audio/SE/<name>".
struct SEData {
    std::vector<std::shared_ptr<platform::AudioClip>> ListSE;
    static SEData load();
};

class SoundControl : public platform::Component {
public:
    static constexpr int kVoices = 10;
    static constexpr float kInitVolume = 2.0f;

    // The live instance, created with its object and player if there is none.
    static SoundControl* Instance();

    // False when effects are muted, else true (also when no voice was free).
    bool playSE(const std::string& seName, bool isLoop = false);
    // Silences every effect, one-shot or looped.
    void StopSE();
    // The shared player sounds and its main clip has not advanced.
    bool isPlaying() const;

    static bool isSoundEnabled();
    static void disableSoundConfig();
    static void enableSoundConfig();

    // Waits `delay` seconds (one frame more when muted at its start), then
    // plays the effect once. Start it on a component: c.startRoutine(...).
    static platform::Routine playDelayedSE(std::string seName, float delay);

    // Newton's method for the per-voice ratio p with sum_{k<n} p^k = 1 / initVolume,
    // in single precision; `steps` receives the number of updates made.
    static float computeAttenuation(int n, float initVolume, int* steps = nullptr);

    // What the statics hold (tests, automation).
    static platform::Node* playerObject() { return soundPlayerObj; }
    static platform::AudioPlayer* player();
    const std::map<std::string, ClipInfo>& clips() const { return audioClips; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    static AudioSource* addPlayer(platform::Node* holder);

    std::optional<SEData> _SEData;
    std::map<std::string, ClipInfo> audioClips;

    static SoundControl* mInstance;
    static platform::Node* soundPlayerObj;
    static AudioSource* audioSource;
};
