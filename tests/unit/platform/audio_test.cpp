/*
 * Checks clip loading, playback and volume against a headless back end whose clock the tests move
 * by hand, then tries the SDL back end without a device and on the dummy driver. The clips are
 * mostly tiny WAV and Ogg files written byte by byte into temporary folders. AudioPlayer and
 * loadClip() work through the process-wide back end and asset roots, which the AudioTest fixture
 * installs before each test and takes away after it. The SDL tests create their back ends directly
 * and choose the driver through SDL_AUDIODRIVER.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/assets.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"
#include "platform/sdl/audio_sdl.h"

namespace fs = std::filesystem;
using platform::AudioPlayer;
using platform::HeadlessAudioBackend;

namespace {

// Low byte first, whatever the host's byte order, as both WAV and Ogg store their numbers: 0x1234
// becomes 34 12. The wider writers build on this one, low half first.
void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
void put64(std::string& s, std::uint64_t v) {
    put32(s, static_cast<std::uint32_t>(v));
    put32(s, static_cast<std::uint32_t>(v >> 32));
}

// A PCM WAV of silence; optionally with an odd-sized chunk before "data"
// (RIFF pads it), as editors that store metadata write them.
void writeWav(const fs::path& p, std::uint32_t rate, unsigned channels, unsigned bits, std::uint32_t frames,
              bool metadataChunk = false) {
    // Bytes in one frame, that is one sample for every channel: 8-bit stereo gives 2 * 8 / 8 = 2.
    // The byte rate and the data size both follow from it.
    const std::uint32_t blockAlign = channels * bits / 8;
    std::string body = "WAVE";
    body += "fmt ";
    // The chunk size counts the six fields below: 2 + 2 + 4 + 4 + 2 + 2 = 16. The first of them,
    // 1, marks plain PCM.
    put32(body, 16);
    put16(body, 1);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * blockAlign);
    put16(body, blockAlign);
    put16(body, bits);
    if (metadataChunk) {
        body += "LIST";
        // The stored size is 5, without the pad byte. A reader that steps on by 5 and not 6 lands
        // on the padding and misses "data".
        put32(body, 5);
        body += "INFOx";
        body += '\0';  // pad byte
    }
    body += "data";
    put32(body, frames * blockAlign);
    // Silence is the middle of the sample range: 8-bit WAV samples are unsigned, so that is 0x80,
    // while 16-bit ones are signed and rest at 0.
    body += std::string(frames * blockAlign, bits == 8 ? '\x80' : '\0');
    std::string file = "RIFF";
    // The RIFF size covers everything after the size field, including the "WAVE" tag, which is why
    // the tag is part of the body.
    put32(file, static_cast<std::uint32_t>(body.size()));
    file += body;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // caller reads it.
    std::ofstream(p, std::ios::binary) << file;
}

// Builds one Ogg page around one packet. The type bits are 0x02 for the first page of a stream and
// 0x04 for the last. The packet must stay under 255 bytes: its length goes into a single segment
// entry, where 255 would mean that the packet continues.
std::string oggPage(unsigned char type, std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(type);
    put64(page, granule);
    put32(page, 1);  // stream serial
    put32(page, 0);  // sequence
    put32(page, 0);  // checksum (not looked at)
    page += '\x01';
    page += static_cast<char>(packet.size());
    return page + packet;
}

// Headers of an Ogg Vorbis stream: an identification packet, audio pages
// and the final page whose granule position is the sample count.
void writeOgg(const fs::path& p, std::uint32_t rate, std::uint64_t samples, int audioPages = 1) {
    // A Vorbis identification packet is 30 bytes long. Type and name take 7, the version 4, the
    // channel count 1 and the rate 4, so 14 zero bytes fill up the rest.
    std::string ident = "\x01vorbis";
    put32(ident, 0);
    ident += '\x02';
    put32(ident, rate);
    ident += std::string(30 - ident.size(), '\0');
    std::string file = oggPage(0x02, 0, ident);
    // The middle pages carry half the sample count, so a reader that stops at one of them, and not
    // at the last page, reports half the length.
    for (int i = 0; i < audioPages; ++i) file += oggPage(0x00, samples / 2, std::string(200, 'a'));
    file += oggPage(0x04, samples, std::string(40, 'b'));
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << file;
}

// Gives each test its own asset folder, a fresh headless back end and a clock that stands still
// until the test changes `now`.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter keeps
        // tests within one program apart.
        dir = fs::temp_directory_path() /
              ("quorrin-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        savedRoots = platform::assets::roots();
        platform::assets::setRoots({dir});
        auto b = std::make_unique<HeadlessAudioBackend>([this] { return now; });
        // Taken before ownership moves to the platform layer. The pointer is only for looking, and
        // holds good only while this back end stays installed.
        backend = b.get();
        platform::setAudioBackend(std::move(b));
        platform::log::clearRecorded();
    }
    void TearDown() override {
        // The back end's clock reads a member of this fixture, so the back end must not stay
        // installed after the fixture is gone.
        platform::setAudioBackend(nullptr);
        platform::assets::setRoots(savedRoots);
        fs::remove_all(dir);
    }

    // A clip of the given length under Audio/.
    std::shared_ptr<platform::AudioClip> clip(const std::string& name, double seconds) {
        // Length becomes a whole number of frames at 8000 Hz: 0.5 s gives 4000. A fraction of a
        // frame would be cut off.
        writeWav(dir / "Audio" / (name + ".wav"), 8000, 1, 16, static_cast<std::uint32_t>(seconds * 8000));
        auto c = platform::loadClip("Audio/" + name);
        EXPECT_TRUE(c) << name;
        return c;
    }

    fs::path dir;
    std::vector<fs::path> savedRoots;
    // The clock in seconds. It starts away from zero, so a clip position cannot be confused with
    // the time on the clock.
    double now = 100.0;
    HeadlessAudioBackend* backend = nullptr;
};

TEST_F(AudioTest, LengthsComeFromTheFileHeaders) {
    struct Case {
        const char* file;
        std::uint32_t rate;
        unsigned channels, bits;
        std::uint32_t frames;
        bool metadata;
        double seconds;
    };
    // The length is frames divided by rate: 22050 / 44100 = 0.5 and 33075 / 22050 = 1.5. The last
    // case also makes the reader step over a padded chunk.
    const Case cases[] = {
        {"mono16.wav", 44100, 1, 16, 22050, false, 0.5},
        {"stereo8.wav", 8000, 2, 8, 16000, false, 2.0},
        {"stereo16-meta.wav", 22050, 2, 16, 33075, true, 1.5},
    };
    for (const auto& c : cases) {
        writeWav(dir / c.file, c.rate, c.channels, c.bits, c.frames, c.metadata);
        auto length = HeadlessAudioBackend::readLength(dir / c.file);
        ASSERT_TRUE(length.has_value()) << c.file;
        EXPECT_DOUBLE_EQ(*length, c.seconds) << c.file;
    }
    writeOgg(dir / "music.ogg", 44100, 44100 * 3);
    EXPECT_EQ(HeadlessAudioBackend::readLength(dir / "music.ogg"), 3.0);
    // Longer than the tail that is searched for the last page.
    writeOgg(dir / "long.ogg", 22050, 22050 * 90, 600);
    // Each audio page takes 28 header bytes and 200 of packet, so 600 of them come to 136800
    // bytes, well over the limit.
    ASSERT_GT(fs::file_size(dir / "long.ogg"), 65536u);
    EXPECT_EQ(HeadlessAudioBackend::readLength(dir / "long.ogg"), 90.0);

    std::ofstream(dir / "notes.txt") << "not audio at all";
    EXPECT_EQ(HeadlessAudioBackend::readLength(dir / "notes.txt"), std::nullopt);
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end. The file stops just where the size of the "fmt " chunk should follow.
    std::ofstream(dir / "cut.wav", std::ios::binary) << std::string("RIFF\x10\0\0\0WAVEfmt ", 16);
    EXPECT_EQ(HeadlessAudioBackend::readLength(dir / "cut.wav"), std::nullopt);
    EXPECT_EQ(HeadlessAudioBackend::readLength(dir / "missing.wav"), std::nullopt);
}

TEST_F(AudioTest, ClipsLoadByLogicalPath) {
    // One clip is a WAV and the other an Ogg file, yet both are asked for without an extension, so
    // the loader has to find the right one.
    writeWav(dir / "Audio/BGM/stage.wav", 8000, 1, 16, 8000 * 4);
    writeOgg(dir / "Audio/BGM/ending.ogg", 48000, 48000 * 2);

    auto stage = platform::loadClip("Audio/BGM/stage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->name, "stage");
    EXPECT_EQ(stage->path, "Audio/BGM/stage");
    EXPECT_DOUBLE_EQ(stage->lengthSeconds, 4.0);
    EXPECT_EQ(platform::loadClip("Audio/BGM/stage"), stage);  // shared while in use

    auto ending = platform::loadClip("Audio/BGM/ending");
    ASSERT_TRUE(ending);
    EXPECT_DOUBLE_EQ(ending->lengthSeconds, 2.0);

    EXPECT_EQ(platform::loadClip("Audio/BGM/nothing"), nullptr);
    const auto& lines = platform::log::recorded();
    // The whole line is compared, so the wording of the message is part of what this test fixes.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "audio clip not found: Audio/BGM/nothing"), lines.end());

    std::ofstream(dir / "Audio/BGM/broken.wav") << "garbage";
    EXPECT_EQ(platform::loadClip("Audio/BGM/broken"), nullptr);
}

TEST_F(AudioTest, MainClipPlaysForItsLengthOnTheClock) {
    AudioPlayer player;
    player.setClip(clip("door_open", 1.0));
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    now += 0.25;
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.25);
    // Exactly one second after the start. The end is exclusive: at position 1.0 of a 1.0 s clip
    // the player has stopped and its position is back at 0.
    now += 0.75;
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);

    // play() again restarts from the beginning.
    player.play();
    now += 0.5;
    player.play();
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    // 0.9 s after the restart but 1.4 s after the play() before it, so the clip would be over if
    // the second call had not begun it anew.
    now += 0.9;
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(AudioTest, LoopedClipWrapsUntilStopped) {
    AudioPlayer player;
    player.setClip(clip("stage", 2.0));
    player.setLoop(true);
    player.play();
    now += 5.5;
    EXPECT_TRUE(player.isPlaying());
    // Two full rounds of 2.0 s fit into 5.5 s, which leaves 1.5 s into the third.
    EXPECT_NEAR(player.time(), 1.5, 1e-9);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);

    // A new clip stops the old one.
    player.play();
    player.setClip(clip("stage05", 2.0));
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioTest, EveryStartIsRecorded) {
    AudioPlayer music;
    music.category = "bgm";
    music.setClip(clip("title_select", 10.0));
    music.setLoop(true);
    // A start at volume zero must be recorded like any other.
    music.setVolume(0.0f);
    music.play();
    now += 1.0;
    AudioPlayer effects;
    effects.setVolume(0.8f);
    effects.playOneShot(clip("tap", 0.2), 0.5f);

    const auto& plays = backend->plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].category, "bgm");
    EXPECT_EQ(plays[0].clip, "title_select");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.0f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_DOUBLE_EQ(plays[0].startTime, 100.0);
    // The effects player was given no category, so this is the default one.
    EXPECT_EQ(plays[1].category, "se");
    EXPECT_EQ(plays[1].clip, "tap");
    // The player's volume times the one-shot's own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_FALSE(plays[1].loop);
    EXPECT_DOUBLE_EQ(plays[1].startTime, 101.0);

    backend->clearPlays();
    EXPECT_TRUE(backend->plays().empty());
    EXPECT_EQ(backend->sounding().size(), 2u);  // clearing the record silences nothing
}

TEST_F(AudioTest, OneShotsSoundOverALoopedClip) {
    AudioPlayer player;
    player.setClip(clip("text", 1.0));
    player.setLoop(true);
    player.play();
    now += 0.5;
    player.playOneShot(clip("get", 0.3));
    player.playOneShot(clip("ok", 0.6), 0.5f);
    EXPECT_EQ(backend->sounding().size(), 3u);
    EXPECT_NEAR(player.time(), 0.5, 1e-9);  // the main clip's position, not a one-shot's

    now += 0.4;  // "get" is over, "ok" still sounds
    // Both one-shots began at 100.5 and the clock now reads 100.9. "get" ended at 100.8, and "ok"
    // lasts until 101.1. The list keeps the order in which the voices started.
    auto sounding = backend->sounding();
    ASSERT_EQ(sounding.size(), 2u);
    EXPECT_EQ(sounding[0].clip, "text");
    EXPECT_EQ(sounding[1].clip, "ok");

    // Volume changes reach everything that sounds, one-shots keeping their scale.
    player.setVolume(0.5f);
    sounding = backend->sounding();
    EXPECT_FLOAT_EQ(sounding[0].volume, 0.5f);
    // The one-shot's scale of 0.5 is applied to the new player volume of 0.5, giving 0.25.
    EXPECT_FLOAT_EQ(sounding[1].volume, 0.25f);

    player.stop();  // cuts the one-shots too
    EXPECT_TRUE(backend->sounding().empty());
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioTest, OneShotsAloneCountAsPlayingAtPositionZero) {
    AudioPlayer player;
    player.playOneShot(clip("tap", 0.5));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_DOUBLE_EQ(player.time(), 0.0);
    now += 0.3;
    player.playOneShot(clip("tap", 0.5));
    now += 0.3;  // the first is over, the second still sounds
    EXPECT_TRUE(player.isPlaying());
    // Now 0.9 s after the first start. The second one-shot ran from 0.3 to 0.8, so nothing sounds
    // any more.
    now += 0.3;
    EXPECT_FALSE(player.isPlaying());
    player.playOneShot(nullptr);  // a missing clip plays nothing
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndDestroyedPlayersFallSilent) {
    // Held outside the inner block, so the clip outlives the player and the silence at the end can
    // only come from the player's destruction.
    auto music = clip("buttle", 5.0);
    {
        AudioPlayer player;
        player.setVolume(3.0f);
        EXPECT_FLOAT_EQ(player.volume(), 1.0f);
        player.setVolume(-1.0f);
        EXPECT_FLOAT_EQ(player.volume(), 0.0f);
        player.setVolume(1.0f);
        player.playOneShot(music, 4.0f);
        // A scale of 4.0 at full volume is recorded as 1.0, so one-shots cannot go above full
        // volume either.
        EXPECT_FLOAT_EQ(backend->plays().back().volume, 1.0f);
        player.setClip(music);
        player.setLoop(true);
        player.play();
        EXPECT_EQ(backend->sounding().size(), 2u);
    }
    EXPECT_TRUE(backend->sounding().empty());
}

TEST_F(AudioTest, ReplacingTheBackEndSilencesOldVoicesAndClips) {
    auto old = clip("stage", 10.0);
    AudioPlayer player;
    player.setClip(old);
    player.setLoop(true);
    player.play();

    platform::setAudioBackend(std::make_unique<HeadlessAudioBackend>([this] { return now; }));
    // From here on the fixture's `backend` no longer points at the installed back end, so the
    // checks read this one.
    auto* fresh = static_cast<HeadlessAudioBackend*>(platform::audioBackend());
    EXPECT_FALSE(player.isPlaying());
    player.play();  // the old back end's clip does not play here
    EXPECT_TRUE(fresh->plays().empty());
    EXPECT_FALSE(player.isPlaying());

    auto reloaded = platform::loadClip("Audio/stage");  // a fresh clip, not the cached one
    ASSERT_TRUE(reloaded);
    // `old` is still held here, so a cache that outlived the switch would hand back the same clip.
    EXPECT_NE(reloaded, old);
    player.setClip(reloaded);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(fresh->plays().size(), 1u);
}

// A sound card or a sound server's socket, wherever it is found, is enough
// to ask for the device; with none of them there is nothing to play on.
TEST(SdlAudio, ADeviceIsAskedForOnlyWhereSoundCouldPlay) {
    const fs::path root = fs::temp_directory_path() / ("quorrin-outputs-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::vector<std::string> present;  // under root
        bool possible;
    };
    const std::vector<Case> cases = {
        {"nothing at all", {}, false},
        {"other devices only", {"dev/null", "dev/dri/card0"}, false},
        {"an ALSA sound card", {"dev/snd/controlC0"}, true},
        {"an OSS device", {"dev/dsp"}, true},
        {"a user's PulseAudio or PipeWire-Pulse server", {"runtime/pulse/native"}, true},
        {"a user's PipeWire server", {"runtime/pipewire-0"}, true},
        {"a system-wide PulseAudio server", {"run/pulse/native"}, true},
    };
    for (const Case& c : cases) {
        // Emptied before each case so that files of an earlier one do not count. In the first case
        // the root folder does not exist at all.
        fs::remove_all(root);
        for (const std::string& p : c.present) {
            fs::create_directories((root / p).parent_path());
            std::ofstream(root / p).put('\0');
        }
        // The files made above are ordinary ones, not real devices or sockets, so the answer must
        // depend on what is found at these paths and not on opening a device.
        EXPECT_EQ(platform::soundOutputPossible(root / "dev", root / "run", root / "runtime"), c.possible) << c.what;
    }
    // No runtime folder known: only the card and the system-wide server count.
    fs::remove_all(root);
    fs::create_directories(root / "pulse");
    std::ofstream(root / "pulse" / "native").put('\0');
    // The same file decides both calls. It lies where a user's server would have its socket, and
    // counts only when its parent folder is passed as the runtime folder.
    EXPECT_FALSE(platform::soundOutputPossible(root / "dev", root / "run", {}));
    EXPECT_TRUE(platform::soundOutputPossible(root / "dev", root / "run", root));
    fs::remove_all(root);
}

// Without a device the game goes on silently: clips still load (their
// lengths drive the game), what started while the device was tried is
// dropped, later starts are refused, and the device is not asked twice.
TEST(SdlAudio, WithoutADeviceClipsLoadAndNothingPlays) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because setting the variable may invalidate the text that getenv() returned.
    // Afterwards the pointer only tells whether the variable was set at all.
    const std::string kept = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const fs::path dir = fs::temp_directory_path() / ("quorrin-nodevice-" + std::to_string(::getpid()));
    writeWav(dir / "tone.wav", 22050, 1, 16, 11025);
    {
        // The inner block destroys the back end before the driver variable is restored and the
        // folder removed.
        auto backend = platform::SdlAudioBackend::create();
        ASSERT_TRUE(backend);
        auto clip = backend->loadFile(dir / "tone.wav");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->lengthSeconds, 0.5, 0.01);
        const platform::VoiceId first = backend->start(*clip, 1.0f, false, "se");
        // Waits for the attempt that start() set off to end. Only after that is it certain that
        // the voice was dropped and that the next start gets 0, the id of no voice.
        EXPECT_FALSE(backend->waitForDevice());
        EXPECT_FALSE(backend->isVoicePlaying(first));
        EXPECT_EQ(backend->start(*clip, 1.0f, true, "bgm"), 0u);
        // Pausing and resuming with no device must neither fail nor bring one into being.
        backend->setPaused(true);
        backend->setPaused(false);
        EXPECT_FALSE(backend->waitForDevice());
    }
    if (before) ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
}

// The device back end only gets a smoke test: with SDL's dummy driver nothing
// is heard, but voices play, report and stop.
TEST(SdlAudio, OpensPlaysAndStopsOnTheDummyDriver) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path dir = fs::temp_directory_path() / ("quorrin-mixer-" + std::to_string(::getpid()));
    writeWav(dir / "tone.wav", 22050, 1, 16, 22050);

    auto mixer = platform::SdlAudioBackend::create();
    ASSERT_TRUE(mixer);
    auto clip = mixer->loadFile(dir / "tone.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "tone");
    EXPECT_NEAR(clip->lengthSeconds, 1.0, 0.01);
    EXPECT_EQ(mixer->loadFile(dir / "none.wav"), nullptr);

    // Loading clips does not open the device; the first start() does. Until then there is nothing
    // to wait for, and the answer is false.
    EXPECT_FALSE(mixer->waitForDevice());  // nothing has asked for it yet
    const platform::VoiceId loop = mixer->start(*clip, 0.5f, true, "bgm");
    const platform::VoiceId once = mixer->start(*clip, 1.0f, false, "se");
    ASSERT_NE(loop, 0u);
    ASSERT_NE(once, 0u);
    // Started while the device opened, they play once it is open.
    ASSERT_TRUE(mixer->waitForDevice());
    mixer->setPaused(true);
    mixer->setPaused(false);
    // Resuming must bring both voices back, the looped one and the single one.
    EXPECT_TRUE(mixer->isVoicePlaying(loop));
    EXPECT_TRUE(mixer->isVoicePlaying(once));
    EXPECT_GE(mixer->voicePosition(loop), 0.0);
    mixer->stopVoice(loop);
    EXPECT_FALSE(mixer->isVoicePlaying(loop));
    // Stopping one voice must leave the other sounding, although both play the same clip.
    EXPECT_TRUE(mixer->isVoicePlaying(once));
    mixer->stopVoice(once);
    // A shipped effect (decoded whole) and a shipped track (streamed) both start.
    for (const char* shipped : {"Audio/SE/clear.ogg", "Audio/BGM/title_select.ogg"}) {
        auto ogg = mixer->loadFile(fs::path(QUORRIN_BUILD_ASSETS) / shipped);
        ASSERT_TRUE(ogg) << shipped;
        const platform::VoiceId v = mixer->start(*ogg, 1.0f, true, "bgm");
        EXPECT_NE(v, 0u) << shipped;
        // A looped voice never ends by itself, so it is stopped before its clip goes out of scope.
        mixer->stopVoice(v);
    }
    clip.reset();
    mixer.reset();
    fs::remove_all(dir);
}

}  // namespace
