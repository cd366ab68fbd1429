#include "platform/sdl/audio_sdl.h"

#include "platform/headless/audio_headless.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/assets.h"
#include "platform/log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Longer clips (the music) stream; shorter ones are decoded once, so an
// effect played many times costs no decoding on the device's thread.
constexpr double kStreamedSeconds = 10.0;

#ifdef __EMSCRIPTEN__
// The browser build runs on one thread, and its audio opens without waiting.
constexpr bool kOpenOnWorker = false;
#else
constexpr bool kOpenOnWorker = true;
#endif

// Samples of any SDL format, rate and channel count as a sound of stereo
// 16-bit at the mix rate; nullptr when SDL cannot convert them.
std::shared_ptr<Sound> converted(const Uint8* data, int length, SDL_AudioFormat format, int channels, int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), rate, AUDIO_S16SYS, 2, kMixRate) < 0) return nullptr;
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, static_cast<std::size_t>(length));
    cvt.buf = buffer.data();
    cvt.len = length;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->frames = (cvt.needed ? cvt.len_cvt : length) / 4;
    sound->pcm.resize(static_cast<std::size_t>(sound->frames) * 2);
    std::memcpy(sound->pcm.data(), buffer.data(), sound->pcm.size() * 2);
    return sound;
}

std::shared_ptr<Sound> decodedWav(const std::vector<unsigned char>& bytes) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return nullptr;
    auto sound = converted(data, static_cast<int>(length), spec.format, spec.channels, spec.freq);
    SDL_FreeWAV(data);
    return sound;
}

std::shared_ptr<Sound> decodedVorbis(const std::vector<unsigned char>& bytes) {
    int rate = 0;
    const std::vector<std::int16_t> pcm = decodeVorbis(bytes, rate);
    if (pcm.empty()) return nullptr;
    return converted(reinterpret_cast<const Uint8*>(pcm.data()), static_cast<int>(pcm.size() * 2), AUDIO_S16SYS, 2, rate);
}

// Without a sound card or server, opening the device would load and
// configure every sound library SDL knows, only to fail.
bool nothingToPlayOn() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const char* server = std::getenv("PULSE_SERVER");
    if ((driver && *driver) || (server && *server)) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path runtimeDir = runtime && *runtime ? fs::path(runtime) : fs::path("/run/user") / std::to_string(::getuid());
    return !soundOutputPossible("/dev", "/run", runtimeDir);
#else
    return false;
#endif
}

}  // namespace

bool soundOutputPossible(const fs::path& dev, const fs::path& run, const fs::path& runtimeDir) {
    std::error_code ec;
    for (const fs::path& p : {dev / "snd", dev / "dsp", run / "pulse" / "native"})
        if (fs::exists(p, ec)) return true;
    if (runtimeDir.empty()) return false;
    return fs::exists(runtimeDir / "pulse" / "native", ec) || fs::exists(runtimeDir / "pipewire-0", ec);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::create() { return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend()); }

// Opening the device reads the sound system's configuration and may wait
// on a sound server, a tenth of a second or more: no frame waits for it.
void SdlAudioBackend::openDevice() {
    SDL_AudioDeviceID device = 0;
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioBackend::fill;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // opened paused
        if (device == 0) {
            error = std::string("cannot open the audio device: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!error.empty()) log::error(error);
    {
        std::scoped_lock hold(lock_);
        device_ = device;
        state_ = device ? Device::Open : Device::Failed;
        if (!device) mixer_.stopAll();  // what was started waiting for it is never heard
    }
    applyPause();
    settled_.notify_all();
}

void SdlAudioBackend::applyPause() {
    std::scoped_lock serial(pauseLock_);
    SDL_AudioDeviceID device = 0;
    bool pause = false;
    {
        std::scoped_lock hold(lock_);
        device = device_;
        pause = gamePaused_;
    }
    if (device != 0) SDL_PauseAudioDevice(device, pause ? 1 : 0);
}

bool SdlAudioBackend::waitForDevice() {
    std::unique_lock hold(lock_);
    settled_.wait(hold, [this] { return state_ != Device::Opening; });
    return state_ == Device::Open;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (opener_.joinable()) opener_.join();
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    std::scoped_lock hold(backend->lock_);
    backend->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

// Only the headers are read here: decoding waits for a clip's first play,
// so the music manager's start does not delay the first frame.
std::shared_ptr<AudioClip> SdlAudioBackend::loadFile(const std::filesystem::path& file) {
    auto length = HeadlessAudioBackend::readLength(file);
    if (!length) {
        log::error("audio clip unreadable: " + file.string());
        return nullptr;
    }
    return makeClip(file, *length);
}

std::shared_ptr<const Sound> SdlAudioBackend::sound(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (auto it = sounds_.find(key); it != sounds_.end()) return it->second;
    std::shared_ptr<const Sound> made;
    if (auto bytes = assets::readBytes(clip.file)) {
        const bool isOgg = bytes->size() >= 4 && std::memcmp(bytes->data(), "OggS", 4) == 0;
        if (isOgg && clip.lengthSeconds > kStreamedSeconds) made = streamedVorbis(*bytes);
        if (!made) made = isOgg ? decodedVorbis(*bytes) : decodedWav(*bytes);
    }
    if (!made) log::error("audio clip unreadable: " + key);
    sounds_[key] = made;
    return made;
}

VoiceId SdlAudioBackend::start(const AudioClip& clip, float volume, bool loop, const std::string&) {
    if (!owns(clip)) return 0;
    bool open = false;
    {
        std::scoped_lock hold(lock_);
        if (state_ == Device::Failed) return 0;
        if (state_ == Device::Closed && nothingToPlayOn()) {
            log::error("no audio: no sound card or sound server found");
            state_ = Device::Failed;
            return 0;
        }
        if (state_ == Device::Closed) state_ = Device::Opening, open = true;
    }
    if (open && kOpenOnWorker)
        opener_ = std::thread([this] {
            openDevice();
            SDL_TLSCleanup();  // SDL's per-thread state (its error text) is freed only by its own thread
        });
    else if (open) openDevice();
    auto s = sound(clip);
    if (!s) return 0;
    const VoiceId voice = newVoiceId();
    std::scoped_lock hold(lock_);
    if (state_ == Device::Failed) return 0;
    if (!mixer_.play(voice, std::move(s), volume, loop)) {
        log::debug("every audio voice is busy; " + clip.name + " not played");
        return 0;
    }
    return voice;
}

void SdlAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    std::scoped_lock hold(lock_);
    mixer_.setVolume(voice, volume);
}

void SdlAudioBackend::stopVoice(VoiceId voice) {
    std::scoped_lock hold(lock_);
    mixer_.stop(voice);
}

bool SdlAudioBackend::isVoicePlaying(VoiceId voice) const {
    std::scoped_lock hold(lock_);
    return mixer_.playing(voice);
}

double SdlAudioBackend::voicePosition(VoiceId voice) const {
    std::scoped_lock hold(lock_);
    return mixer_.position(voice);
}

void SdlAudioBackend::pausedChanged(bool paused) {
    {
        std::scoped_lock hold(lock_);
        gamePaused_ = paused;
    }
    applyPause();
}

}  // namespace platform
