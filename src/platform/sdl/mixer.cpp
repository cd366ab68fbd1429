/*
 * Decodes Ogg Vorbis and mixes the playing voices into 16-bit stereo. play() adds a Voice, which
 * reads either from decoded samples or from its own decoder over the sound's bytes; mix() pulls
 * frames from each voice, adds them up at its gain and drops those that have ended. Nothing here
 * locks, so the caller must keep mix() apart from calls that start, change or stop voices.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#ifndef QUORRIN_STB_VORBIS_IMPLEMENTATION
#define STB_VORBIS_HEADER_ONLY
#endif
#include <stb_vorbis.h>

namespace platform {

// Returns interleaved stereo at the file's own rate, which the caller gets in rate. On unreadable
// bytes the result is empty and rate is left untouched.
std::vector<std::int16_t> decodeVorbis(const std::vector<unsigned char>& bytes, int& rate) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return {};
    rate = static_cast<int>(stb_vorbis_get_info(v).sample_rate);
    std::vector<std::int16_t> pcm;
    std::int16_t block[4096];
    // Asking for two channels makes stb_vorbis spread mono to both.
    while (int got = stb_vorbis_get_samples_short_interleaved(v, 2, block, 4096)) pcm.insert(pcm.end(), block, block + got * 2);
    stb_vorbis_close(v);
    return pcm;
}

std::shared_ptr<const Sound> streamedVorbis(std::vector<unsigned char> bytes) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return nullptr;
    const bool atMixRate = stb_vorbis_get_info(v).sample_rate == static_cast<unsigned>(kMixRate);
    const auto frames = static_cast<std::int64_t>(stb_vorbis_stream_length_in_samples(v));
    stb_vorbis_close(v);
    // Streamed frames are mixed without resampling, so a file at another rate is refused, as is
    // one of unknown length.
    if (!atMixRate || frames <= 0) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->vorbis = std::move(bytes);
    sound->frames = frames;
    return sound;
}

struct Mixer::Voice {
    VoiceId id = 0;
    std::shared_ptr<const Sound> sound;
    // Owned by the voice and closed with it. It reads straight from the bytes in sound, so the
    // voice must hold its share of them while reading.
    stb_vorbis* stream = nullptr;
    std::int32_t gain = 0;  // 0..32768
    bool loop = false;
    std::int64_t at = 0;    // frames into the sound

    ~Voice() {
        if (stream) stb_vorbis_close(stream);
    }

    // Up to `frames` frames from the current place; fewer only at the end.
    int read(std::int16_t* out, int frames) {
        // With 1000 frames in the sound and at = 900, a request for 256 gives 100. The minimum is
        // taken in 64 bits, so the cast to int cannot overflow.
        const auto left = static_cast<int>(std::min<std::int64_t>(frames, sound->frames - at));
        if (left <= 0) return 0;
        int got = 0;
        if (stream) {
            got = stb_vorbis_get_samples_short_interleaved(stream, 2, out, left * 2);
        } else {
            std::copy_n(sound->pcm.begin() + at * 2, left * 2, out);
            got = left;
        }
        at += got;
        return got;
    }

    // Position and decoder go back together, since read() uses at to tell how much is left.
    void rewind() {
        at = 0;
        if (stream) stb_vorbis_seek_start(stream);
    }
};

namespace {

// Fixed point with 15 fraction bits: 0.5 becomes 16384 and anything from 1 up 32768, which is one
// too many for 16 bits.
std::int32_t gainOf(float volume) { return static_cast<std::int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 32768.0f)); }

}  // namespace

// Defined here because destroying the voices needs the complete Voice type.
Mixer::Mixer() = default;
Mixer::~Mixer() = default;

Mixer::Voice* Mixer::find(VoiceId id) {
    for (auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const { return const_cast<Mixer*>(this)->find(id); }

bool Mixer::play(VoiceId id, std::shared_ptr<const Sound> sound, float volume, bool loop) {
    if (!sound || sound->frames <= 0 || static_cast<int>(voices_.size()) >= kVoices) return false;
    auto voice = std::make_unique<Voice>();
    if (sound->streamed()) {
        int error = 0;
        // Each voice gets its own decoder, so one sound can play several times at different
        // places.
        voice->stream = stb_vorbis_open_memory(sound->vorbis.data(), static_cast<int>(sound->vorbis.size()), &error, nullptr);
        if (!voice->stream) return false;
    }
    voice->id = id;
    voice->sound = std::move(sound);
    voice->gain = gainOf(volume);
    voice->loop = loop;
    voices_.push_back(std::move(voice));
    return true;
}

void Mixer::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id)) v->gain = gainOf(volume);
}

void Mixer::stop(VoiceId id) {
    std::erase_if(voices_, [id](const auto& v) { return v->id == id; });
}

void Mixer::stopAll() { voices_.clear(); }

bool Mixer::playing(VoiceId id) const { return find(id) != nullptr; }

// Counts frames already mixed, which may not have been heard yet, and starts over with each loop.
// A voice that has ended gives 0.
double Mixer::position(VoiceId id) const {
    const Voice* v = find(id);
    return v ? static_cast<double>(v->at) / kMixRate : 0.0;
}

void Mixer::mix(std::int16_t* out, int frames) {
    const auto samples = static_cast<std::size_t>(frames) * 2;
    // Starting from zeros means that silence is written when no voice plays.
    accumulator_.assign(samples, 0);
    scratch_.resize(samples);
    for (auto& voice : voices_) {
        int done = 0;
        while (done < frames) {
            const int got = voice->read(scratch_.data() + done * 2, frames - done);
            done += got;
            // A one-shot ending exactly at the buffer's edge leaves here too; it stays listed
            // until the next mix() reads nothing from it.
            if (done == frames) break;
            // A looped sound goes on from its start within the same buffer,
            // so the loop point has no gap; a one-shot ends here.
            if (!voice->loop) break;
            // At the end of a loop got may be 0 while at is not, so it rewinds and tries again.
            // Still nothing at 0 would otherwise repeat forever.
            if (got == 0 && voice->at == 0) break;  // nothing left to read at all
            voice->rewind();
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(done) * 2; ++i)
            accumulator_[i] += (static_cast<std::int32_t>(scratch_[i]) * voice->gain) >> 15;
        if (done < frames) voice->sound = nullptr;  // finished: freed below
    }
    // Erased after the loop, as removing a voice inside it would upset the iteration.
    std::erase_if(voices_, [](const auto& v) { return v->sound == nullptr; });
    // Clamped only once all voices are summed: 30000 + 10000 becomes 32767 instead of wrapping to
    // -25536.
    for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(std::clamp(accumulator_[i], -32768, 32767));
}

}  // namespace platform
