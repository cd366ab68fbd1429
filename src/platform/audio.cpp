/*
 * Holds the one active audio back end, loads clips through it and lets players start and control
 * voices on it. A player keeps voice ids, not a back end pointer, and fetches the active back end
 * anew in each call, so replacing it leaves no dangling pointer in the player. With no back end,
 * playing does nothing and loading fails with an error line.
 */
#include "platform/audio.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/assets.h"
#include "platform/log.h"

namespace platform {
namespace {

std::unique_ptr<AudioBackend>& activeBackend() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

// Both counters are incremented before use, so the first id is 1 and 0 stays free to mean no voice
// or no back end.
std::atomic<std::uint64_t> lastBackendId{0};
std::atomic<VoiceId> lastVoiceId{0};

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioBackend::AudioBackend() : id_(++lastBackendId) {}
AudioBackend::~AudioBackend() = default;

VoiceId AudioBackend::newVoiceId() { return ++lastVoiceId; }

std::shared_ptr<AudioClip> AudioBackend::makeClip(const std::filesystem::path& file, double lengthSeconds) const {
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->file = file;
    clip->lengthSeconds = lengthSeconds;
    clip->backendId = id_;
    return clip;
}

bool AudioBackend::owns(const AudioClip& clip) const {
    if (clip.backendId == id_) return true;
    log::error("audio clip " + clip.name + " was loaded by another audio back end");
    return false;
}

// The hook runs only on a real change, and paused() already gives the new state by then.
void AudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pausedChanged(paused);
}

void setAudioBackend(std::unique_ptr<AudioBackend> backend) { activeBackend() = std::move(backend); }
AudioBackend* audioBackend() { return activeBackend().get(); }

std::shared_ptr<AudioClip> loadClip(const std::string& logicalPath) {
    AudioBackend* backend = audioBackend();
    if (!backend) {
        log::error("no audio back end to load " + logicalPath);
        return nullptr;
    }
    // Effects are loaded again and again by name; share what is still alive.
    static std::map<std::string, std::weak_ptr<AudioClip>> cache;
    // The cache holds weak pointers, so it keeps no clip alive. A clip from a replaced back end
    // fails the id test and is loaded afresh.
    if (auto cached = cache[logicalPath].lock(); cached && cached->backendId == backend->id()) return cached;

    auto file = assets::find(logicalPath, {".wav", ".ogg"});
    if (!file) {
        log::error("audio clip not found: " + logicalPath);
        return nullptr;
    }
    auto clip = backend->loadFile(*file);
    if (!clip) return nullptr;
    clip->path = logicalPath;
    cache[logicalPath] = clip;
    return clip;
}

AudioPlayer::~AudioPlayer() { stop(); }

void AudioPlayer::setClip(std::shared_ptr<AudioClip> clip) {
    // The old voice is stopped before the player lets go of its clip.
    if (auto* backend = audioBackend(); backend && main_) backend->stopVoice(main_);
    main_ = 0;
    clip_ = std::move(clip);
}

void AudioPlayer::setVolume(float volume) {
    volume_ = clampVolume(volume);
    AudioBackend* backend = audioBackend();
    if (!backend) return;
    if (main_) backend->setVoiceVolume(main_, volume_);
    // Each shot keeps its own scale, so its volume is recomputed from the player's: at scale 1.5,
    // a volume of 0.5 gives 0.75, while 1.0 is clamped to 1.
    for (const auto& shot : oneShots_) backend->setVoiceVolume(shot.voice, clampVolume(volume_ * shot.scale));
}

void AudioPlayer::play() {
    AudioBackend* backend = audioBackend();
    if (!backend || !clip_) return;
    if (main_) backend->stopVoice(main_);
    // A failed start returns 0, which leaves the player with no main voice.
    main_ = backend->start(*clip_, volume_, loop_, category);
}

void AudioPlayer::stop() {
    AudioBackend* backend = audioBackend();
    if (backend) {
        if (main_) backend->stopVoice(main_);
        for (const auto& shot : oneShots_) backend->stopVoice(shot.voice);
    }
    main_ = 0;
    oneShots_.clear();
}

void AudioPlayer::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioBackend* backend = audioBackend();
    if (!backend || !clip) return;
    // Finished shots are pruned here, before a new one is added, so the list does not grow with
    // every effect played.
    dropFinishedOneShots();
    const float scale = std::max(volumeScale, 0.0f);
    const VoiceId voice = backend->start(*clip, clampVolume(volume_ * scale), false, category);
    // The clip is moved only after start() has used it.
    if (voice) oneShots_.push_back({voice, scale, std::move(clip)});
}

// Const because isPlaying() calls it; the list is mutable for that reason. Without a back end
// every shot is dropped.
void AudioPlayer::dropFinishedOneShots() const {
    AudioBackend* backend = audioBackend();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend || !backend->isVoicePlaying(s.voice); });
}

bool AudioPlayer::isPlaying() const {
    AudioBackend* backend = audioBackend();
    if (!backend) return false;
    if (main_ && backend->isVoicePlaying(main_)) return true;
    dropFinishedOneShots();
    return !oneShots_.empty();
}

double AudioPlayer::time() const {
    AudioBackend* backend = audioBackend();
    if (!backend || !main_ || !backend->isVoicePlaying(main_)) return 0.0;
    return backend->voicePosition(main_);
}

}  // namespace platform
