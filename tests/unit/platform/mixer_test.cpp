#include "platform/sdl/mixer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using platform::Mixer;
using platform::Sound;

// A stereo sound whose left sample at frame i is `first + i` and right is its negation.
std::shared_ptr<const Sound> ramp(int frames, int first = 1) {
    auto s = std::make_shared<Sound>();
    for (int i = 0; i < frames; ++i) {
        s->pcm.push_back(static_cast<std::int16_t>(first + i));
        s->pcm.push_back(static_cast<std::int16_t>(-(first + i)));
    }
    s->frames = frames;
    return s;
}

std::shared_ptr<const Sound> constant(int frames, std::int16_t value) {
    auto s = std::make_shared<Sound>();
    s->pcm.assign(static_cast<std::size_t>(frames) * 2, value);
    s->frames = frames;
    return s;
}

// Mixes `frames` frames in device-sized calls of `block` frames.
std::vector<std::int16_t> render(Mixer& m, int frames, int block = 256) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int at = 0; at < frames; at += block) m.mix(out.data() + at * 2, std::min(block, frames - at));
    return out;
}

TEST(Mixer, OneShotPlaysOnceThenFallsSilentAndIsFreed) {
    Mixer m;
    ASSERT_TRUE(m.play(1, ramp(1000), 1.0f, false));
    const auto out = render(m, 1500);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(out[i * 2], 1 + i) << i;
        ASSERT_EQ(out[i * 2 + 1], -(1 + i)) << i;
    }
    for (int i = 1000; i < 1500; ++i) ASSERT_EQ(out[i * 2], 0) << i;
    EXPECT_FALSE(m.playing(1));
}

// The loop point falls inside a device buffer; the next lap starts on the
// very next frame, in every block size.
TEST(Mixer, LoopRestartsWithoutAGap) {
    for (int block : {64, 300, 1024}) {
        Mixer m;
        ASSERT_TRUE(m.play(7, ramp(300), 1.0f, true));
        const auto out = render(m, 2000, block);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(out[i * 2], 1 + i % 300) << "block " << block << " frame " << i;
        EXPECT_TRUE(m.playing(7));
        EXPECT_NEAR(m.position(7), (2000 % 300) / double(platform::kMixRate), 1e-9);
    }
}

TEST(Mixer, VolumeScalesAndVoicesSumWithClipping) {
    Mixer m;
    ASSERT_TRUE(m.play(1, constant(100, 20000), 0.5f, true));
    EXPECT_EQ(render(m, 10)[0], 10000);
    m.setVolume(1, 1.0f);
    ASSERT_TRUE(m.play(2, constant(100, 20000), 1.0f, true));
    EXPECT_EQ(render(m, 10)[0], 32767);  // 40000 clipped, not wrapped round
    m.stop(1);
    m.stop(2);
    ASSERT_TRUE(m.play(3, constant(100, -30000), 1.0f, true));
    ASSERT_TRUE(m.play(4, constant(100, -30000), 1.0f, true));
    EXPECT_EQ(render(m, 10)[0], -32768);
    m.setVolume(3, 0.0f);
    m.setVolume(4, 2.0f);  // above 1 is full volume
    EXPECT_EQ(render(m, 10)[0], -30000);
}

TEST(Mixer, RefusesWhatItCannotPlay) {
    Mixer m;
    EXPECT_FALSE(m.play(1, nullptr, 1.0f, false));
    EXPECT_FALSE(m.play(2, constant(0, 0), 1.0f, true));  // an empty loop would spin
    auto bad = std::make_shared<Sound>();
    bad->vorbis = {'n', 'o', 't', ' ', 'o', 'g', 'g'};
    bad->frames = 100;
    EXPECT_FALSE(m.play(3, bad, 1.0f, false));
    for (int i = 0; i < Mixer::kVoices; ++i) ASSERT_TRUE(m.play(100 + i, constant(10, 1), 1.0f, true));
    EXPECT_FALSE(m.play(999, constant(10, 1), 1.0f, true));
    m.stopAll();
    EXPECT_FALSE(m.playing(100));
    EXPECT_TRUE(m.play(999, constant(10, 1), 1.0f, true));
}

// A shipped effect streamed from its Ogg bytes sounds exactly as decoded whole,
// and its second lap repeats the first.
TEST(Mixer, StreamedVorbisMatchesTheWholeDecodeAcrossItsLoop) {
    const auto file = std::filesystem::path(QUORRIN_BUILD_ASSETS) / "Audio/SE/clear.ogg";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    int rate = 0;
    const auto whole = platform::decodeVorbis(bytes, rate);
    ASSERT_EQ(rate, platform::kMixRate);
    ASSERT_FALSE(whole.empty());
    const auto sound = platform::streamedVorbis(bytes);
    ASSERT_TRUE(sound);
    const auto frames = static_cast<int>(whole.size() / 2);
    ASSERT_EQ(sound->frames, frames);

    Mixer m;
    ASSERT_TRUE(m.play(1, sound, 1.0f, true));
    const auto out = render(m, frames + 5000, 1024);
    for (int i = 0; i < frames + 5000; ++i) {
        ASSERT_EQ(out[i * 2], whole[(i % frames) * 2]) << i;
        ASSERT_EQ(out[i * 2 + 1], whole[(i % frames) * 2 + 1]) << i;
    }
    EXPECT_EQ(platform::streamedVorbis({'O', 'g', 'g', 'S'}), nullptr);
}

}  // namespace
