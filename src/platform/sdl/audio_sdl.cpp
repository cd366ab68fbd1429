#include "platform/sdl/audio_sdl.h"

#include "platform/headless/audio_headless.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/log.h"

namespace platform {
namespace {

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::error(std::string("no Ogg Vorbis audio: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::error(std::string("cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    backend->channels_.resize(static_cast<std::size_t>(channels));
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Only the headers are read here: the music alone is tens of megabytes, and
// decoding it all when the music manager starts would delay the first frame.
// A clip is decoded the first time it plays.
std::shared_ptr<AudioClip> SdlMixerAudioBackend::loadFile(const std::filesystem::path& file) {
    auto length = HeadlessAudioBackend::readLength(file);
    if (!length) {
        log::error("audio clip unreadable: " + file.string());
        return nullptr;
    }
    return makeClip(file, *length);
}

Mix_Chunk* SdlMixerAudioBackend::decoded(const AudioClip& clip) {
    const std::string key = clip.file.string();
    auto it = decoded_.find(key);
    if (it != decoded_.end()) return it->second.get();
    SDL_RWops* rw = assets::open(clip.file);
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) log::error("audio clip unreadable: " + key + ": " + Mix_GetError());
    // Freeing a chunk also halts the channels still playing it.
    decoded_[key] = std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) {
        if (c) Mix_FreeChunk(c);
    });
    return chunk;
}

int SdlMixerAudioBackend::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].voice == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

VoiceId SdlMixerAudioBackend::start(const AudioClip& clip, float volume, bool loop, const std::string&) {
    if (!owns(clip)) return 0;
    Mix_Chunk* chunk = decoded(clip);
    if (!chunk) return 0;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const int ch = static_cast<int>(i);
        if (Mix_Playing(ch)) continue;
        // Volume first, so no sample goes out at the channel's old volume.
        Mix_Volume(ch, mixVolume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            log::error("cannot play " + clip.name + ": " + Mix_GetError());
            return 0;
        }
        const VoiceId voice = newVoiceId();
        channels_[i] = Channel{voice, SDL_GetTicks64(), clip.lengthSeconds, loop};
        return voice;
    }
    log::debug("every audio channel is busy; " + clip.name + " not played");
    return 0;
}

void SdlMixerAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlMixerAudioBackend::stopVoice(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channels_[static_cast<std::size_t>(ch)].voice = 0;
    }
}

bool SdlMixerAudioBackend::isVoicePlaying(VoiceId voice) const { return channelOf(voice) >= 0; }

void SdlMixerAudioBackend::pausedChanged(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        pausedAt_ = SDL_GetTicks64();
        return;
    }
    // Positions run on the wall clock: the time away is not played.
    const std::uint64_t away = SDL_GetTicks64() - pausedAt_;
    for (Channel& c : channels_) c.startTicks += away;
    Mix_Resume(-1);
}

double SdlMixerAudioBackend::voicePosition(VoiceId voice) const {
    const int ch = channelOf(voice);
    if (ch < 0) return 0.0;
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    // SDL_mixer reports no position for chunks; the wall clock since the
    // start is accurate to the device's buffer.
    const std::uint64_t now = paused() ? pausedAt_ : SDL_GetTicks64();
    const double elapsed = (now - c.startTicks) / 1000.0;
    if (c.length <= 0) return 0.0;
    return c.loop ? std::fmod(elapsed, c.length) : std::min(elapsed, c.length);
}

}  // namespace platform
