// The sound-effect player in a headless game: mute flag, voice tables,
// volumes, the per-scene object, stopping, and the start-up reset.
#include "audio/sound_control.h"

#include <cmath>

#include "audio/bgm_manager.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "unit/audio/audio_session.h"

using audio_test::AudioSession;

namespace {

class SoundControlTest : public AudioSession {
protected:
    void SetUp() override {
        AudioSession::SetUp();
        startSession();
    }
    // The instance is looked up on every call, so a test can keep using sc() after a scene load or
    // a restarted session without holding on to an old object.
    SoundControl& sc() { return *SoundControl::Instance(); }
    // Counts direct children of the scene root and skips nodes already marked destroyed, so a
    // player on its way out is not counted as a second one.
    int objectsNamedSoundControl() {
        int n = 0;
        for (const auto& child : engine().sceneRoot().children())
            if (child->name() == "SoundControl" && !child->destroyed()) ++n;
        return n;
    }
};

TEST_F(SoundControlTest, TheMuteFlagInTheStoreDecidesWhetherEffectsSound) {
    struct Case {
        const char* setup;  // what the store holds
        int value;          // -1: key absent
        bool returned;
    };
    const Case cases[] = {{"absent", -1, true}, {"muted", 1, false}, {"audible", 0, true}};
    for (const Case& c : cases) {
        // Wiping the store keeps one case's flag from leaking into the next. A value of -1 then
        // leaves the key unset, which must behave like 0: the flag says muted, not enabled.
        KeyValueStore::DeleteAll();
        if (c.value >= 0) KeyValueStore::SetInt("SOUND_CONFIG", c.value);
        backend().clearPlays();
        EXPECT_EQ(SoundControl::isSoundEnabled(), c.returned) << c.setup;
        EXPECT_EQ(sc().playSE(SEConst::SE_tap, false), c.returned) << c.setup;
        EXPECT_EQ(plays("se").size(), c.returned ? 1u : 0u) << c.setup;
        EXPECT_EQ(sc().clips().at("tap").playingList.empty(), !c.returned) << c.setup;  // no voice taken when muted
        // Lets 0.2 s pass, longer than the 0.1 s a voice stays taken, so the voice of the first
        // case is back in stock before the muted case expects an empty playingList.
        run(0.2);
    }
    // The default of -1 tells a written value from a missing key: enabling stores 0, it does not
    // delete the entry.
    SoundControl::disableSoundConfig();
    EXPECT_EQ(KeyValueStore::GetInt("SOUND_CONFIG", -1), 1);
    SoundControl::enableSoundConfig();
    EXPECT_EQ(KeyValueStore::GetInt("SOUND_CONFIG", -1), 0);
}

TEST_F(SoundControlTest, TenVoicesPerEffectWithinATenthOfItsLength) {
    // The eleventh request finds no free voice and starts no sound, yet returns true. The result
    // therefore cannot be used as proof that something was played.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(sc().playSE(SEConst::SE_get, false)) << i;  // a dropped play is still true
    EXPECT_EQ(plays("se", "get").size(), 10u);
    EXPECT_TRUE(sc().clips().at("get").stockList.empty());
    EXPECT_TRUE(sc().playSE(SEConst::SE_ok, false));  // other effects have their own voices
    EXPECT_EQ(plays("se", "ok").size(), 1u);

    run(5.0 / 60);  // less than a tenth of the 1 s clip
    sc().playSE(SEConst::SE_get, false);
    EXPECT_EQ(plays("se", "get").size(), 10u);

    // Together with the 5 frames above this makes 8/60 = 0.133 s, beyond the 0.1 s window. The
    // clips themselves still have most of their second to run, so a voice is freed by its timer,
    // not by the end of the sound.
    run(3.0 / 60);  // past the window: every voice is free again
    EXPECT_EQ(sc().clips().at("get").stockList.size(), 10u);
    EXPECT_TRUE(sc().clips().at("get").playingList.empty());
    sc().playSE(SEConst::SE_get, false);
    EXPECT_EQ(plays("se", "get").size(), 11u);
    EXPECT_EQ(sc().clips().at("get").playingList.at(0).index, 0);  // the lowest free voice
    EXPECT_FLOAT_EQ(sc().clips().at("get").playingList.at(0).curTime, float(audio_test::kEffectSeconds / 10));
}

TEST_F(SoundControlTest, TapPlaysAtHalfVolumeAndEveryOtherEffectAtFull) {
    for (const char* name : SEConst::ALL_SE) {
        backend().clearPlays();
        EXPECT_TRUE(sc().playSE(name, false)) << name;
        auto got = plays("se");
        // This name is in ALL_SE but has no clip to play. playSE still returns true for it, so the
        // missing sound shows up in the backend's record alone.
        if (std::string(name) == audio_test::kUnlistedEffect) {
            EXPECT_TRUE(got.empty()) << "an effect missing from the list plays nothing";
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << name;
        EXPECT_EQ(got[0].clip, name);
        EXPECT_FALSE(got[0].loop) << name;
        EXPECT_FLOAT_EQ(got[0].volume, std::string(name) == "tap" ? 0.5f : 1.0f) << name;
    }
}

// The attenuation p solves 1 + p + p^2 + ... + p^(n-1) = 1 / initVolume. Voice k has volume
// initVolume * p^k, so the table's volumes add up to 1.
TEST_F(SoundControlTest, AttenuationComesFromNewtonsMethodInSinglePrecision) {
    struct Case {
        int voices;
        float initVolume;
        float expected;
        int steps;
    };
    // With two voices f is linear in p, so one step lands on 1 + p = 1 / 2.
    const Case cases[] = {{10, 2.0f, -0.7959358f, 8}, {2, 2.0f, -0.5f, 1}};
    for (const Case& c : cases) {
        int steps = 0;
        const float p = SoundControl::computeAttenuation(c.voices, c.initVolume, &steps);
        EXPECT_NEAR(p, c.expected, 1e-5) << c.voices;  // within the stopping band
        EXPECT_EQ(steps, c.steps) << c.voices;
        double sum = 0;
        for (int k = 0; k < c.voices; ++k) sum += std::pow(double(p), k);
        EXPECT_NEAR(sum, 1.0 / c.initVolume, 2e-5) << c.voices;
    }
    for (const auto& [name, info] : sc().clips()) {
        EXPECT_EQ(info.maxSENum, 10) << name;
        EXPECT_NEAR(info.attenuate, -0.796f, 5e-4) << name;
        ASSERT_EQ(info.stockList.size(), 10u) << name;
        for (const auto& [k, voice] : info.stockList) {
            EXPECT_EQ(voice.index, k);
            // With p near -0.796 the table starts 2.0, -1.592, 1.267: the signs alternate. These
            // are the stored values; the volume that reaches the backend is checked in the test
            // above.
            EXPECT_NEAR(voice.volume, std::pow(double(info.attenuate), k) * 2.0, 1e-5) << name << " voice " << k;
        }
    }
    EXPECT_EQ(sc().clips().size(), 22u);
}

TEST_F(SoundControlTest, EachSceneGetsAFreshSoundControlObjectOnItsFirstEffect) {
    EXPECT_EQ(objectsNamedSoundControl(), 0);
    for (int i = 0; i < 10; ++i) sc().playSE(SEConst::SE_door_open, false);
    EXPECT_EQ(objectsNamedSoundControl(), 1);
    EXPECT_EQ(SoundControl::playerObject(), &sc().node());

    // The player object lives in the scene and goes with it. Both checks after the step come
    // before sc() is used again, because the next effect creates a new object.
    engine().loadScene("AudioScene");
    engine().step();
    EXPECT_EQ(objectsNamedSoundControl(), 0);
    EXPECT_EQ(SoundControl::playerObject(), nullptr);

    backend().clearPlays();
    EXPECT_TRUE(sc().playSE(SEConst::SE_door_open, false));  // a fresh voice table
    EXPECT_EQ(objectsNamedSoundControl(), 1);
    EXPECT_EQ(plays("se", "door_open").size(), 1u);
    EXPECT_EQ(engine().persistentRoot().find("SoundControl"), nullptr);  // not kept across scenes
}

TEST_F(SoundControlTest, StopSECutsEveryEffectButNotTheMusic) {
    BgmManager::Instance()->Play(SEConst::BGM_stage07);
    sc().playSE(SEConst::SE_text, false);
    sc().playSE(SEConst::SE_door_open, false);
    sc().playSE(SEConst::SE_shower, true);
    EXPECT_EQ(sounding("se").size(), 3u);
    EXPECT_TRUE(sc().isPlaying());

    sc().StopSE();
    EXPECT_TRUE(sounding("se").empty());
    EXPECT_FALSE(sc().isPlaying());
    EXPECT_EQ(sounding("bgm").size(), 1u);
}

// A false result does not mean silence: a loop reads as not playing once its position has left 0.
// Use the backend's sounding list to learn whether a loop is still heard.
TEST_F(SoundControlTest, IsPlayingHoldsForOneShotsButNotForALoopThatHasAdvanced) {
    sc().playSE(SEConst::SE_ok, false);
    EXPECT_TRUE(sc().isPlaying());
    run(audio_test::kEffectSeconds + 0.1);
    EXPECT_FALSE(sc().isPlaying());  // the one-shot has ended

    sc().playSE(SEConst::SE_shower, true);
    ASSERT_EQ(plays("se", "shower").size(), 1u);
    EXPECT_TRUE(plays("se", "shower")[0].loop);
    EXPECT_TRUE(sc().isPlaying());  // position still 0
    run(0.1);
    EXPECT_FALSE(sc().isPlaying());
    EXPECT_EQ(sounding("se").size(), 1u);  // yet it sounds on
}

TEST_F(SoundControlTest, DelayedEffectWaitsItsDelayAndAFrameMoreWhenMutedAtItsStart) {
    struct Case {
        const char* effect;
        bool mutedAtStart;
        double expectedDelay;
    };
    const Case cases[] = {{"get", false, 0.5}, {"ok", true, 0.5 + 1.0 / 60}};
    for (const Case& c : cases) {
        if (c.mutedAtStart) SoundControl::disableSoundConfig();
        const double startedAt = engine().time();
        // The mute flag is read while startRoutine runs the first part of the routine, so lifting
        // the mute on the next line comes too late to save the extra frame: 0.5 + 1/60 = 0.517 s
        // instead of 0.5 s.
        BgmManager::Instance()->startRoutine(SoundControl::playDelayedSE(c.effect, 0.5f));
        SoundControl::enableSoundConfig();
        run(1.0);
        auto got = plays("se", c.effect);
        ASSERT_EQ(got.size(), 1u) << c.effect;
        EXPECT_NEAR(got[0].startTime - startedAt, c.expectedDelay, 1e-6) << c.effect;
    }
}

TEST_F(SoundControlTest, StartUpClearsAMuteFlagLeftByAnInterruptedRestore) {
    SoundControl::disableSoundConfig();  // the app "ends" inside a silent restore
    // Only the session is torn down here. The store keeps the flag at 1, and the new session must
    // write 0 over it, or effects would stay silent for good.
    session.reset();
    startSession();
    EXPECT_EQ(KeyValueStore::GetInt("SOUND_CONFIG", -1), 0);
    EXPECT_TRUE(sc().playSE(SEConst::SE_tap, false));
    EXPECT_EQ(plays("se", "tap").size(), 1u);
}

}  // namespace
