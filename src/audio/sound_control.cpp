/*
 * Plays sound effects through one shared AudioSource and limits how often each effect can sound at
 * once. playSE() checks the mute flag and the sound switch, finds the effect's clip, takes a free
 * voice from its table and starts the sound; update() counts busy voices down and returns them.
 * The instance, its scene object and its source are static pointers that are cleared as those
 * objects are destroyed, so Instance() can build a new set in the next scene.
 */
#include "audio/sound_control.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "audio/audio_source.h"
#include "audio/se_const.h"
#include "audio/sound_switch.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr const char* kSoundConfigKey = "SOUND_CONFIG";
constexpr const char* kObjectName = "SoundControl";

// Powers as the original tuning computed them: in double, rounded to float.
float singlePow(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

SoundControl* SoundControl::mInstance = nullptr;
platform::Node* SoundControl::soundPlayerObj = nullptr;
AudioSource* SoundControl::audioSource = nullptr;

// --- Voice table -----------------------------------------------------------------

float SoundControl::computeAttenuation(int n, float initVolume, int* steps) {
    // Newton's iteration on f(p) = (1 - p^n) / (1 - p) - 1 / initVolume. The closed form of the
    // sum cannot take p = 1, and initVolume must not be 0. For n = 10 and volume 2 the first step
    // has f = 6.013 and df = 26.39, which moves p from 0.9 to about 0.672. After 100 updates the
    // last p is returned even if the tolerance was not met.
    float p = 0.9f;
    int updates = 0;
    for (int i = 0; i < 100; ++i) {
        const float f = (1.0f - singlePow(p, float(n))) / (1.0f - p) - 1.0f / initVolume;
        if (-0.00001f < f && f < 0.00001f) break;
        const float df = (1.0f - singlePow(p, float(n))) / ((1.0f - p) * (1.0f - p)) -
                         float(n) * singlePow(p, float(n - 1)) / (1.0f - p);
        p = p - f / df;
        ++updates;
    }
    if (steps) *steps = updates;
    return p;
}

ClipInfo::ClipInfo(std::string resourceName_, std::string name_, int maxSENum_, float initVolume_)
    : maxSENum(maxSENum_), initVolume(initVolume_), attenuate(SoundControl::computeAttenuation(maxSENum_, initVolume_)),
      resourceName(std::move(resourceName_)), name(std::move(name_)) {
    // Keys and voice indices are the same number, 0 to maxSENum - 1, which lets update() put a
    // voice back in its own place.
    for (int k = 0; k < maxSENum; ++k) stockList.emplace(k, SEInfo{k, 0.0f, singlePow(attenuate, float(k)) * initVolume});
}

SEData SEData::load() {
    SEData data;
    auto text = platform::assets::readText("Audio/SEData.json");
    if (!text) return data;
    nlohmann::json names;
    try {
        names = nlohmann::json::parse(*text);
        // The file may hold either a bare array of names or an object with that array under
        // "ListSE".
        if (names.is_object()) names = names.at("ListSE");
        if (!names.is_array()) throw std::runtime_error("not a list of effect names");
        for (const auto& entry : names) {
            if (auto clip = platform::loadClip("Audio/SE/" + entry.get<std::string>())) data.ListSE.push_back(std::move(clip));
        }
    } catch (const std::exception& e) {
        // An entry that is not a string ends the loading here, but the clips read before it stay
        // in the list.
        platform::log::error(std::string("Audio/SEData.json: ") + e.what());
    }
    return data;
}

// --- Instance --------------------------------------------------------------------

AudioSource* SoundControl::addPlayer(platform::Node* holder) {
    auto* source = platform::Engine::current().attach<AudioSource>(holder, "AudioSource");
    if (!source) return nullptr;
    source->player.category = "se";
    // Each pointer is cleared only if it still refers to the source that is going, so one that was
    // replaced meanwhile keeps its new value.
    source->onDestroyed = [](AudioSource* gone) {
        if (audioSource == gone) audioSource = nullptr;
        if (soundPlayerObj == &gone->node()) soundPlayerObj = nullptr;
    };
    return source;
}

SoundControl* SoundControl::Instance() {
    if (mInstance) return mInstance;
    if (!platform::Engine::exists()) {
        platform::log::error("SoundControl needs a running engine");
        return nullptr;
    }
    platform::Engine& engine = platform::Engine::current();
    // A plain scene object: it goes with the scene, so each scene starts with
    // a fresh voice table.
    platform::Node* holder = engine.sceneRoot().createChild(kObjectName);
    soundPlayerObj = holder;
    mInstance = engine.attach<SoundControl>(holder, "SoundControl");
    audioSource = addPlayer(holder);
    return mInstance;
}

// Unlike Instance() this creates nothing, so switching the sound off does not bring a player into
// being.
platform::AudioPlayer* SoundControl::player() { return audioSource ? &audioSource->player : nullptr; }

void SoundControl::awake() {
    // Only the tables are built here; the clips stay empty until playSE() first needs them.
    for (const char* name : SEConst::ALL_SE) audioClips.emplace(name, ClipInfo(name, name, kVoices, kInitVolume));
}

void SoundControl::onDestroy() {
    if (mInstance == this) mInstance = nullptr;
    if (soundPlayerObj == &node()) soundPlayerObj = nullptr;
}

// --- Playing ---------------------------------------------------------------------

bool SoundControl::playSE(const std::string& seName, bool isLoop) {
    // false means muted, and nothing has been touched at this point. The later exits return true,
    // even where no sound starts.
    if (!isSoundEnabled() || !SoundSwitch::isOn()) return false;

    auto it = audioClips.find(seName);
    if (it == audioClips.end()) {
        platform::log::error("unknown sound effect: " + seName);
        return true;
    }
    ClipInfo& info = it->second;
    if (!info.clip) {
        // The clip list is read once per instance, on the first effect that needs a clip.
        if (!_SEData) _SEData = SEData::load();
        for (const auto& clip : _SEData->ListSE)
            if (clip->name == info.resourceName) {
                info.clip = clip;
                break;
            }
    }

    // The holder can be destroyed while this component lives on, so it is made again here. A
    // source whose node still exists is kept.
    if (!soundPlayerObj || soundPlayerObj->destroyed()) {
        platform::Node* holder = engine().sceneRoot().createChild(kObjectName);
        soundPlayerObj = holder;
        if (!audioSource || audioSource->node().destroyed()) audioSource = addPlayer(holder);
    }
    if (!audioSource) return true;
    platform::AudioPlayer& out = audioSource->player;
    if (isLoop) out.setLoop(true);  // never switched back, as the effects were tuned

    // Without a clip in the list the effect has nothing to play.
    if (!info.clip) return true;
    if (info.stockList.empty()) return true;  // all voices busy: drop the request

    // The map is ordered, so this is the free voice with the lowest index.
    SEInfo voice = info.stockList.begin()->second;
    info.stockList.erase(info.stockList.begin());
    // A 2 s clip keeps its voice busy for 0.2 s, so at most ten requests for that effect are
    // accepted within that time.
    voice.curTime = static_cast<float>(info.clip->lengthSeconds) / 10.0f;
    voice.volume = seName == SEConst::SE_tap ? 0.5f : 1.0f;
    info.playingList.push_back(voice);

    if (isLoop) {
        out.setClip(info.clip);
        out.play();
    } else {
        // One-shots go out beside the player's main clip, with the volume set above; the looped
        // branch takes over the main clip instead.
        out.playOneShot(info.clip, voice.volume);
    }
    return true;
}

void SoundControl::update() {
    const float dt = static_cast<float>(engine().deltaTime());
    for (auto& [name, info] : audioClips) {
        // The voices still busy are gathered in a new list, so nothing is erased from the one
        // being walked. With 0.2 s to go and frames of 0.016 s, a voice is free again on the 13th
        // frame.
        std::vector<SEInfo> busy;
        for (SEInfo voice : info.playingList) {
            voice.curTime -= dt;
            if (voice.curTime > 0) busy.push_back(voice);
            else info.stockList[voice.index] = voice;
        }
        info.playingList = std::move(busy);
    }
}

void SoundControl::StopSE() {
    // Only the sound stops: busy voices still run out their time in update().
    if (audioSource) audioSource->player.stop();
}

bool SoundControl::isPlaying() const {
    return audioSource && audioSource->player.isPlaying() && audioSource->player.time() == 0.0;
}

platform::Routine SoundControl::playDelayedSE(std::string seName, float delay) {
    if (!isSoundEnabled()) co_await platform::nextFrame();
    co_await platform::waitSeconds(delay);
    // The instance is fetched after the wait because the scene, and the instance with it, may have
    // changed meanwhile. playSE() then checks mute and switch again.
    if (SoundControl* sc = Instance()) sc->playSE(seName, false);
}

// --- Mute flag -------------------------------------------------------------------

bool SoundControl::isSoundEnabled() { return KeyValueStore::GetInt(kSoundConfigKey, 0) == 0; }
// 1 means muted; a key that was never saved reads as 0, hence audible.
void SoundControl::disableSoundConfig() { KeyValueStore::SetInt(kSoundConfigKey, 1); }
void SoundControl::enableSoundConfig() { KeyValueStore::SetInt(kSoundConfigKey, 0); }

namespace {

// The mute flag is persisted and only raised around a stage's silent restore;
// an app closed in between would stay mute for good, so every run starts
// audible. Runs before the launch scene, hence before any effect.
const bool hooked = [] {
    platform::onStartup([](platform::Engine&) {
        if (!SoundControl::isSoundEnabled()) SoundControl::enableSoundConfig();
    });
    return true;
}();

}  // namespace

QUORRIN_COMPONENT(SoundControl)

namespace {
// Scripts may only listen for effects the game has.
[[maybe_unused]] const bool effectNamesChecked = [] {
    platform::automation::registerNameCheck("sound", [](const std::string& name) {
        return std::find(SEConst::ALL_SE.begin(), SEConst::ALL_SE.end(), name) != SEConst::ALL_SE.end();
    });
    return true;
}();
}  // namespace
