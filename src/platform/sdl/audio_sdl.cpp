#include "platform/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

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

std::shared_ptr<AudioClip> SdlMixerAudioBackend::loadFile(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        log::error("audio clip unreadable: " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    // The chunk is in the device's format, so its size gives the length.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const double bytesPerSecond = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    auto clip = makeClip(file, bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0.0);
    // Freeing a chunk also halts the channels still playing it.
    clip->handle = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return clip;
}

int SdlMixerAudioBackend::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (std::size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].voice == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
    return -1;
}

VoiceId SdlMixerAudioBackend::start(const AudioClip& clip, float volume, bool loop, const std::string&) {
    if (!owns(clip) || !clip.handle) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip.handle.get());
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

double SdlMixerAudioBackend::voicePosition(VoiceId voice) const {
    const int ch = channelOf(voice);
    if (ch < 0) return 0.0;
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    // SDL_mixer reports no position for chunks; the wall clock since the
    // start is accurate to the device's buffer.
    const double elapsed = (SDL_GetTicks64() - c.startTicks) / 1000.0;
    if (c.length <= 0) return 0.0;
    return c.loop ? std::fmod(elapsed, c.length) : std::min(elapsed, c.length);
}

}  // namespace platform
