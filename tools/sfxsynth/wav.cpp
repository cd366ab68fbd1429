/*
 * Writes clips as 16-bit PCM WAV files and reads such files back with strict checks of their
 * structure. Both directions work on the complete file as a byte vector, through small helpers
 * that handle little-endian numbers whatever the byte order of the machine. writeWav() reports
 * failure by throwing, while readWav() returns a WavInfo whose error text says what was wrong.
 */
#include "wav.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace sfx {

namespace {

void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    // The low half goes first, which makes all four bytes little-endian.
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// t must have at least four characters; exactly four are copied, without a terminator.
void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// Does no bounds check, so callers first make sure that the bytes at at and at + 1 exist.
std::uint32_t get16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t get32(const std::vector<unsigned char>& b, std::size_t at) {
    return get16(b, at) | get16(b, at + 2) << 16;
}

}  // namespace

void writeWav(const std::filesystem::path& file, const Clip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.rate);
    std::vector<unsigned char> b;
    b.reserve(44 + dataBytes);
    tag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header. For 1000 stereo frames the data is 4000
    // bytes, this field 4036 and the file 4044.
    put32(b, 36 + dataBytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * 2);
    put16(b, channels * 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, dataBytes);
    for (std::int16_t s : clip.samples) put16(b, static_cast<std::uint16_t>(s));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    // A stream that failed to open stays failed, so this covers a missing folder as well as a
    // failed write.
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

// ok is set only after all checks have passed. On an early return, fields read up to then keep
// their values.
WavInfo readWav(const std::filesystem::path& file) {
    WavInfo w;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        w.error = "missing";
        return w;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    // The match must be exact, so both a truncated file and one with extra bytes at the end are
    // refused.
    if (get32(b, 4) + 8 != b.size()) {
        w.error = "RIFF size does not match the file size";
        return w;
    }
    bool haveFmt = false, haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = get32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            w.error = "chunk '" + id + "' runs past the end";
            return w;
        }
        // A shorter fmt chunk is skipped like an unknown one and ends up reported as absent.
        if (id == "fmt " && size >= 16) {
            haveFmt = true;
            w.format = static_cast<int>(get16(b, body));
            w.channels = static_cast<int>(get16(b, body + 2));
            w.rate = static_cast<int>(get32(b, body + 4));
            const std::uint32_t byteRate = get32(b, body + 8);
            const std::uint32_t align = get16(b, body + 12);
            w.bits = static_cast<int>(get16(b, body + 14));
            if (w.format != 1 || w.bits != 16 || w.channels < 1) {
                w.error = "not 16-bit PCM";
                return w;
            }
            if (align != static_cast<std::uint32_t>(w.channels * 2) ||
                byteRate != static_cast<std::uint32_t>(w.rate) * align) {
                w.error = "inconsistent block align or byte rate";
                return w;
            }
        } else if (id == "data") {
            // The frame size comes from fmt. Requiring it first also ensures that channels is at
            // least 1 in the remainder below.
            if (!haveFmt) {
                w.error = "data before fmt";
                return w;
            }
            if (size % static_cast<std::size_t>(w.channels * 2) != 0) {
                w.error = "data is not whole frames";
                return w;
            }
            haveData = true;
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(get16(b, body + 2 * i)));
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: 5 bytes of
        // content advance by 6.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        w.error = "no fmt or data chunk";
        return w;
    }
    w.ok = true;
    return w;
}

}  // namespace sfx
