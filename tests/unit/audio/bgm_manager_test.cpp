// The music manager in a headless game: start-up, cross-fades on game time,
// cancelling, unknown names, and its life across scene switches.
#include "audio/bgm_manager.h"

#include <algorithm>

#include "platform/automation.h"
#include "platform/engine.h"
#include "unit/audio/audio_session.h"

using audio_test::AudioSession;

namespace {

// Plays, fades and stops music in a headless game and checks the outcome from several sides: the
// manager's two players, the recorded starts and sounding voices of the audio back end, the log,
// and the script command "expect bgm". Game time moves only when a test calls run() or steps the
// engine, so volumes can be predicted from elapsed seconds. Most expectations rest on a linear
// fade of 2 seconds. The manager belongs to the running game, and the fixture keeps a plain
// pointer to it.
class BgmManagerTest : public AudioSession {
protected:
    // The order matters: the base class writes the assets and points the asset roots at them, the
    // session then starts on those, and only after that is there a manager to look up. A failed
    // assertion here keeps the test body from running with a null pointer.
    void SetUp() override {
        AudioSession::SetUp();
        startSession();
        manager = BgmManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    platform::AudioPlayer& player(int i) { return *manager->Players.at(i); }
    // Returns the result instead of asserting it, so tests can also require that a track is not
    // the current one.
    bool expectBgm(const std::string& what) {
        platform::automation::Runner runner(engine());
        return runner.run("expect bgm " + what).ok;
    }
    // Not owned; it is valid only until TearDown resets the session.
    BgmManager* manager = nullptr;
};

TEST_F(BgmManagerTest, StartUpCreatesOnePersistentManagerWithTwoSilentLoopingPlayersAndEveryTrack) {
    // Sitting under the persistent root, outside the scene's own tree, is what lets the manager
    // survive a scene switch.
    EXPECT_EQ(manager->node().parent(), &engine().persistentRoot());
    EXPECT_EQ(engine().componentsNamed("BgmManager").size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, clip] : manager->ClipDict) {
        names.push_back(name);
        EXPECT_EQ(clip->name, name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"stage", "stage05", "stage07"}));  // notes.txt is no track
    ASSERT_EQ(manager->Players.size(), 2u);
    for (const auto& p : manager->Players) {
        EXPECT_EQ(p->volume(), 0.0f);
        EXPECT_TRUE(p->loop());
        EXPECT_EQ(p->category, "bgm");
        EXPECT_FALSE(p->isPlaying());
    }
    EXPECT_EQ(manager->CurrentPlayer, nullptr);
    // With no current player the spare one is the first, so the first Play after start-up or after
    // StopImmediately lands on player 0.
    EXPECT_EQ(manager->SubPlayer(), &player(0));
    EXPECT_TRUE(expectBgm("none"));
}

TEST_F(BgmManagerTest, PlayingTheCurrentTrackAgainDoesNothing) {
    manager->Play(SEConst::BGM_stage07);
    // Half of the 2-second fade. The second Play comes mid-fade, and 1.1 s later the original fade
    // has had 2.1 s and is full, while a restarted one would be near 0.55.
    run(1.0);
    manager->Play(SEConst::BGM_stage07);
    EXPECT_EQ(manager->CurrentPlayer, &player(0));
    run(1.1);  // a restarted fade would still be rising
    EXPECT_EQ(plays("bgm").size(), 1u);
    EXPECT_FLOAT_EQ(player(0).volume(), 1.0f);
    EXPECT_FALSE(player(1).isPlaying());
    EXPECT_TRUE(expectBgm("stage07"));
}

TEST_F(BgmManagerTest, CrossFadeTakesTheOldTrackToSilenceAndTheNewOneToFullOnTheOtherPlayer) {
    manager->Play(SEConst::BGM_stage07);
    EXPECT_TRUE(player(0).isPlaying());  // the fade-in starts in the same frame
    run(2.5);
    ASSERT_FLOAT_EQ(player(0).volume(), 1.0f);

    // Taken before Play so that the start time and all samples below count from the same instant.
    const double switchedAt = engine().time();
    manager->Play(SEConst::BGM_stage);
    EXPECT_EQ(manager->CurrentPlayer, &player(1));
    ASSERT_EQ(plays("bgm", "stage").size(), 1u);
    EXPECT_EQ(plays("bgm", "stage")[0].volume, 0.0f);
    EXPECT_DOUBLE_EQ(plays("bgm", "stage")[0].startTime, switchedAt);

    struct Sample {
        double at;  // seconds after the switch
        float oldVolume, newVolume;
    };
    // The new volume is t / 2 and the old one 1 - t / 2: at 0.5 s that gives 0.25 and 0.75. The
    // two always add up to 1.
    const Sample samples[] = {{0.5, 0.75f, 0.25f}, {1.0, 0.5f, 0.5f}, {1.5, 0.25f, 0.75f}, {1.9, 0.05f, 0.95f}};
    for (const Sample& s : samples) {
        // Runs only the time still missing, for example 0.5 s between the first two samples, so
        // step rounding does not pile up.
        run(s.at - (engine().time() - switchedAt));
        auto live = sounding("bgm");
        ASSERT_EQ(live.size(), 2u) << s.at;
        EXPECT_EQ(live[0].clip, "stage07");
        EXPECT_NEAR(live[0].volume, s.oldVolume, 1e-3) << s.at;
        EXPECT_EQ(live[1].clip, "stage");
        EXPECT_NEAR(live[1].volume, s.newVolume, 1e-3) << s.at;
    }
    run(0.2);  // elapsed passes the fade time: the old player stops
    auto live = sounding("bgm");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].clip, "stage");
    EXPECT_FLOAT_EQ(live[0].volume, 1.0f);
    EXPECT_FALSE(player(0).isPlaying());
    EXPECT_TRUE(expectBgm("stage"));
    EXPECT_FALSE(expectBgm("stage07"));
}

TEST_F(BgmManagerTest, ASmallerCrossFadeRatioDelaysTheNewTrack) {
    manager->CrossFadeRatio = 0.5f;  // fade-in waits 2.0 x 0.5 s
    manager->Play(SEConst::BGM_stage05);
    EXPECT_TRUE(expectBgm("stage05"));  // waiting to start counts as the current track
    run(0.9);
    EXPECT_FALSE(player(0).isPlaying());
    // 1.1 s in total, so the fade has had about 0.1 s after its 1-second wait: 0.1 / 2.0 = 0.05.
    // The tolerance of 0.02 allows for 0.04 s of frame timing.
    run(0.2);
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_NEAR(player(0).volume(), 0.05f, 0.02f);
}

TEST_F(BgmManagerTest, StopImmediatelyMidFadeSilencesBothAndTheNextPlayStartsOnTheFirstPlayer) {
    manager->Play(SEConst::BGM_stage07);
    run(2.5);
    manager->Play(SEConst::BGM_stage);
    run(1.0);
    ASSERT_EQ(sounding("bgm").size(), 2u);

    manager->StopImmediately();
    EXPECT_TRUE(sounding("bgm").empty());
    EXPECT_EQ(manager->CurrentPlayer, nullptr);
    EXPECT_TRUE(expectBgm("none"));
    // Stopping ends playback but need not reset the volumes, so the test records whatever they are
    // and requires only that they stay put.
    const float leftAt = player(0).volume(), otherAt = player(1).volume();
    run(0.5);  // both fades are cancelled: nothing moves any more
    EXPECT_EQ(player(0).volume(), leftAt);
    EXPECT_EQ(player(1).volume(), otherAt);
    EXPECT_TRUE(sounding("bgm").empty());

    manager->Play(SEConst::BGM_stage05);
    EXPECT_EQ(manager->CurrentPlayer, &player(0));
    run(1.0);  // past the end of the cancelled fade-out, which would have stopped it
    EXPECT_TRUE(player(0).isPlaying());
    EXPECT_GT(player(0).volume(), leftAt);
    EXPECT_FALSE(player(1).isPlaying());
    run(1.1);
    auto live = sounding("bgm");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].clip, "stage05");
    EXPECT_FLOAT_EQ(live[0].volume, 1.0f);
}

TEST_F(BgmManagerTest, StopFadesTheCurrentTrackOutAndStopsItsPlayer) {
    manager->Play(SEConst::BGM_stage07);
    run(2.5);
    manager->Stop();
    // Halfway through the fade-out, hence 0.5. The next 1.1 s take it past 2 s, where the player
    // must stop and not just play on silently.
    run(1.0);
    EXPECT_NEAR(player(0).volume(), 0.5f, 1e-3);
    run(1.1);
    EXPECT_TRUE(sounding("bgm").empty());
    EXPECT_TRUE(expectBgm("none"));
}

TEST_F(BgmManagerTest, AnUnknownTrackLogsTheErrorAndLeavesTheMusicPlaying) {
    manager->Play(SEConst::BGM_stage07);
    run(2.5);
    manager->Play("stage99");
    // The log helper compares whole lines, so the Japanese text must match the manager's message
    // character for character.
    EXPECT_TRUE(logged("BGM名[stage99]が見つかりません。"));
    run(1.0);
    EXPECT_EQ(manager->CurrentPlayer, &player(0));
    auto live = sounding("bgm");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].clip, "stage07");
    EXPECT_FLOAT_EQ(live[0].volume, 1.0f);
    EXPECT_EQ(plays("bgm").size(), 1u);
}

TEST_F(BgmManagerTest, TheManagerOutlivesSceneSwitchesAndASecondOneRemovesItself) {
    manager->Play(SEConst::BGM_stage07);
    run(0.5);
    engine().loadScene("AudioSceneWithManager");
    // One step must both complete the switch and get rid of the new scene's own manager; its whole
    // node goes, not just the component.
    engine().step();
    EXPECT_EQ(engine().sceneName(), "AudioSceneWithManager");
    EXPECT_EQ(engine().sceneRoot().find("canvas/Music"), nullptr);
    auto all = engine().componentsNamed("BgmManager");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], manager);
    EXPECT_EQ(BgmManager::Instance(), manager);
    run(2.0);
    EXPECT_FLOAT_EQ(player(0).volume(), 1.0f);  // the fade went on across the switch
    EXPECT_EQ(plays("bgm").size(), 1u);
    EXPECT_TRUE(expectBgm("stage07"));
}

// A plain test without the fixture, whose session would create a manager. Clearing the log first
// keeps a line left by an earlier test from satisfying the search.
TEST(BgmManagerLookupTest, WithoutAManagerInstanceLogsThatItIsNothing) {
    platform::log::clearRecorded();
    platform::Engine engine({});  // no start-up hooks: nothing creates a manager
    EXPECT_EQ(BgmManager::Instance(), nullptr);
    const auto& lines = platform::log::recorded();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "BgmManager is nothing"), lines.end());
}

}  // namespace
