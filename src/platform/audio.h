// Audio clips and players.
//
// Game components own AudioPlayer objects (the music manager has two, the
// sound-effect player one). A player has a main clip, played with play() and
// looped or not, and any number of fire-and-forget one-shots on top. All the
// sounding goes through the one active AudioBackend: the game's own mixer on
// SDL's audio device in the window build, a silent recording back end in the
// headless runner and the tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;           // file name without folder and extension: "stage", "tap"
    std::string path;           // the logical path it was loaded by: "Audio/BGM/stage"
    std::filesystem::path file;  // where it was read from
    double lengthSeconds = 0;
    std::uint64_t backendId = 0;  // the back end that loaded it (a clip only plays there)
    std::shared_ptr<void> handle;  // that back end's decoded data, if any
};

// One sounding clip, started by a back end. Ids are unique in the process,
// so an id from a back end that was replaced is simply not playing.
using VoiceId = std::uint64_t;

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    std::uint64_t id() const { return id_; }

    // Reads an audio file; nullptr (and an error line) when it cannot.
    virtual std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file) = 0;

    // Starts the clip from its beginning at volume 0..1; 0 when it cannot.
    virtual VoiceId start(const AudioClip& clip, float volume, bool loop, const std::string& category) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual bool isVoicePlaying(VoiceId voice) const = 0;
    // Seconds into the clip (looping back to 0 for a looped clip).
    virtual double voicePosition(VoiceId voice) const = 0;

    // The app in the background: every voice holds its place (positions
    // stand still), and goes on from there when unpaused.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

protected:
    static VoiceId newVoiceId();
    // A clip of this back end for `file`, named after it, with no data yet.
    std::shared_ptr<AudioClip> makeClip(const std::filesystem::path& file, double lengthSeconds) const;
    // False (with an error line) when the clip belongs to another back end.
    bool owns(const AudioClip& clip) const;
    // The device's part of setPaused (a back end on a virtual clock needs none).
    virtual void pausedChanged(bool /*paused*/) {}

private:
    std::uint64_t id_;
    bool paused_ = false;
};

// The process-wide back end; replacing it silences what the old one played.
void setAudioBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend* audioBackend();

// "Audio/BGM/stage" -> the asset "Audio/BGM/stage.wav" or ".ogg", loaded by
// the active back end. Missing: an error line "audio clip not found: ..."
// and nullptr. A clip still in use is shared rather than read again.
std::shared_ptr<AudioClip> loadClip(const std::string& logicalPath);

class AudioPlayer {
public:
    AudioPlayer() = default;
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // "bgm" or "se": tells music from effects in what the headless back end records.
    std::string category = "se";

    // Changing the clip stops the main clip (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // 0..1; applies at once to everything the player is sounding.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Applies from the next play().
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Starts the main clip from the beginning (restarting it if it plays).
    void play();
    // Silences the main clip and every one-shot of this player.
    void stop();
    // Plays the clip once over whatever sounds, at volume() x volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The main clip or any one-shot is still sounding.
    bool isPlaying() const;
    // Position of the main clip in seconds; 0 when it is not playing.
    double time() const;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
    };
    void dropFinishedOneShots() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace platform
