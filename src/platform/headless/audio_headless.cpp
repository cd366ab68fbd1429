/*
 * Plays nothing and models each voice as arithmetic on the injected clock, so no update call is
 * needed between start() and a query. Clip lengths come from readLength(), which picks the WAV or
 * Ogg reader by the file's first bytes. start() writes to two places: the log of plays and the map
 * of live voices. Finished voices stay in that map until the next start() sweeps them out, so
 * queries test sounds() and do not rely on presence alone.
 */
#include "platform/headless/audio_headless.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/assets.h"
#include "platform/log.h"

namespace platform {
namespace {

// Each byte is widened before its shift, since an unsigned char would promote to int and a top
// byte of 0x80 or more would overflow it.
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) { return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32; }

struct CloseRw {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, CloseRw>;

// A short read counts as failure, so a header cut off by the end of the file is refused.
bool readAt(SDL_RWops* in, std::uint64_t offset, void* buf, std::size_t n) {
    if (SDL_RWseek(in, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
    return SDL_RWread(in, buf, 1, n) == n;
}

// Walks the RIFF chunks: "fmt " gives the byte rate, "data" the byte count.
std::optional<double> wavLength(SDL_RWops* in, std::uint64_t fileSize) {
    std::uint32_t byteRate = 0;
    // Skips "RIFF", the size field and "WAVE", which readLength() has already checked.
    std::uint64_t offset = 12;
    while (offset + 8 <= fileSize) {
        unsigned char head[8];
        if (!readAt(in, offset, head, sizeof head)) return std::nullopt;
        const std::uint64_t size = le32(head + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !readAt(in, body, fmt, sizeof fmt)) return std::nullopt;
            byteRate = le32(fmt + 8);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The rate must be known by now, so a "data" chunk ahead of "fmt " gives no length.
            if (byteRate == 0) return std::nullopt;
            // Writers that stream sometimes leave the size open; trust the file.
            const std::uint64_t bytes = std::min(size, fileSize - body);
            // With a byte rate of 176400, 88200 bytes last 0.5 seconds.
            return static_cast<double>(bytes) / byteRate;
        }
        // Chunks are padded to an even size: a body of 5 bytes moves the offset by 8 + 5 + 1 = 14.
        // The 64-bit sum cannot wrap on a 32-bit size, so the walk always advances.
        offset = body + size + (size & 1);
    }
    return std::nullopt;
}

// Sample rate from the identification header on the first page; the sample
// count is the granule position of the last page.
std::optional<double> oggLength(SDL_RWops* in, std::uint64_t fileSize) {
    unsigned char page[27 + 255];
    if (!readAt(in, 0, page, 27)) return std::nullopt;
    // Byte 26 counts the entries of the segment table, and the first packet follows that table:
    // with 1 segment it starts at byte 28.
    const unsigned segments = page[26];
    if (!readAt(in, 27, page + 27, segments)) return std::nullopt;
    unsigned char ident[16];
    if (!readAt(in, 27 + segments, ident, sizeof ident)) return std::nullopt;
    if (ident[0] != 1 || std::memcmp(ident + 1, "vorbis", 6) != 0) return std::nullopt;
    const std::uint32_t rate = le32(ident + 12);
    if (rate == 0) return std::nullopt;

    // An Ogg page is at most 27 + 255 + 255 * 255 = 65307 bytes, so this much tail can hold the
    // whole last page.
    const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65536);
    std::vector<unsigned char> tail(tailSize);
    if (!readAt(in, fileSize - tailSize, tail.data(), tail.size())) return std::nullopt;
    // Searches backwards from the last place where a full 27-byte header fits. A tail of 100 bytes
    // starts i at 74, and the first index tested is 73.
    for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0 && tail[i + 4] == 0) {
            const std::uint64_t granule = le64(&tail[i + 6]);
            if (granule == ~std::uint64_t(0)) continue;  // a page where no packet ends
            return static_cast<double>(granule) / rate;
        }
    }
    return std::nullopt;
}

}  // namespace

// The clock must count in seconds, because its differences are compared with clip lengths.
HeadlessAudioBackend::HeadlessAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

std::optional<double> HeadlessAudioBackend::readLength(const std::filesystem::path& file) {
    // Seeks to the few headers the length needs: a music track is hundreds
    // of kilobytes, and every track is measured before the first frame.
    const Rw in{assets::open(file)};
    if (!in) return std::nullopt;
    const Sint64 sized = SDL_RWsize(in.get());
    if (sized < 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(sized);
    unsigned char magic[12];
    if (!readAt(in.get(), 0, magic, sizeof magic)) return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return wavLength(in.get(), size);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggLength(in.get(), size);
    return std::nullopt;
}

std::shared_ptr<AudioClip> HeadlessAudioBackend::loadFile(const std::filesystem::path& file) {
    auto length = readLength(file);
    if (!length) {
        log::error("audio clip unreadable: " + file.string());
        return nullptr;
    }
    return makeClip(file, *length);
}

bool HeadlessAudioBackend::sounds(const Voice& v, double now) const {
    // A loop sounds until it is stopped. A clip of 1.5 seconds started at 2.0 is over at exactly
    // 3.5.
    return v.play.loop || now - v.play.startTime < v.length;
}

VoiceId HeadlessAudioBackend::start(const AudioClip& clip, float volume, bool loop, const std::string& category) {
    // A clip of another back end gets id 0 and leaves no trace in the log.
    if (!owns(clip)) return 0;
    const double now = clock_();
    std::erase_if(voices_, [&](const auto& entry) { return !sounds(entry.second, now); });
    Play play{category, clip.name, volume, loop, now};
    // The log takes its own copy, so setVoiceVolume() changes the live voice and leaves the
    // recorded start volume alone.
    plays_.push_back(play);
    const VoiceId id = newVoiceId();
    voices_.emplace(id, Voice{std::move(play), clip.lengthSeconds});
    return id;
}

void HeadlessAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.play.volume = volume;
}

void HeadlessAudioBackend::stopVoice(VoiceId voice) { voices_.erase(voice); }

bool HeadlessAudioBackend::isVoicePlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && sounds(it->second, clock_());
}

double HeadlessAudioBackend::voicePosition(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0.0;
    const Voice& v = it->second;
    const double elapsed = std::max(0.0, clock_() - v.play.startTime);
    // Keeps a zero length away from fmod(), which would return NaN.
    if (v.length <= 0) return 0.0;
    // At 10 seconds into a 4-second clip, a loop is at 2 and a single play rests at 4.
    return v.play.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
}

std::vector<HeadlessAudioBackend::Play> HeadlessAudioBackend::sounding() const {
    const double now = clock_();
    std::vector<std::pair<VoiceId, Play>> live;
    for (const auto& [id, v] : voices_)
        if (sounds(v, now)) live.emplace_back(id, v.play);
    // The map has no order, so ids stand in for start order; this needs newVoiceId() to count
    // upwards.
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Play> out;
    for (auto& entry : live) out.push_back(std::move(entry.second));
    return out;
}

}  // namespace platform
