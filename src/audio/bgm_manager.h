// The music manager: one looping track at a time, cross-faded between two
// alternating players. A single persistent object that survives scene
// switches; a manager placed in a later scene removes itself.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"

class BgmManager : public platform::Component {
public:
    // The cached manager, else the first live one (then cached); nullptr and
    // an error line when there is none.
    static BgmManager* Instance();
    // The live manager, created on a persistent object when there is none.
    static BgmManager* Ensure();
    // A live manager, without the error line of Instance() (overlay, automation).
    static BgmManager* findLive();

    void Play(const std::string& bgmName);
    void Stop();
    void StopImmediately();
    // The first player that is not the current one.
    platform::AudioPlayer* SubPlayer() const;

    // Name of the current player's clip; "" when there is no current track.
    std::string currentTrack() const;
    // The current track sounds, or is about to (its fade-in waits to start).
    bool isSounding() const;
    // Follows the player's sound switch: off stops both players at once, on
    // starts the current track again unless it was stopped meanwhile.
    void applySoundSwitch();

    bool DebugMode = true;
    float TargetVolume = 1.0f;
    float TimeToFade = 2.0f;
    float CrossFadeRatio = 1.0f;
    platform::AudioPlayer* CurrentPlayer = nullptr;
    std::vector<std::unique_ptr<platform::AudioPlayer>> Players;
    std::map<std::string, std::shared_ptr<platform::AudioClip>> ClipDict;

    void awake() override;
    void onDestroy() override;

    // The debug overlay's immediate-mode drawing (window build, --dev only).
    void drawDebugOverlay();

private:

    platform::Routine FadeIn(platform::AudioPlayer* player, float from, float to, double delay);
    platform::Routine FadeOut(platform::AudioPlayer* player, float from, float to);
    float fadeRatio(double elapsed) const;

    static BgmManager* instance;
    RoutineId fadeOutRoutine = 0;
    RoutineId fadeInRoutine = 0;
    bool removed_ = false;  // a second manager on its way out
    bool trackWanted_ = false;  // Play() asked for the current track and no stop came since
};
