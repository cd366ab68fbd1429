// The exit tap and scene switches of a stage, counted: however often and
// however fast the player taps, one clear (one sound, one review request)
// and one switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/audio.h"
#include "platform/headless/ads_headless.h"
#include "platform/headless/audio_headless.h"
#include "platform/store.h"
#include "stage/stage_scene.h"
#include "stages/stage03/stage03_rooms.h"
#include "unit/core/spine_session.h"

namespace {

class ExitAndSwitch : public spine_test::SpineSession {
protected:
    void enterStage3AtTheOpenDoor() {
        launch();
        KeyValueStore::SetInt("STORY_WATCH_KEY_03", 1);
        KeyValueStore::SetInt("ITEM_GET_KEY_item_18", 1);  // the key used on the door
        KeyValueStore::SetInt("STORY_WATCH_KEY_04", 1);    // stage 4 opens on its rooms
        KeyValueStore::SetInt("STORY_WATCH_KEY_05", 1);
        run({"wait 1", "debug-log on", "load Stage03Scene", "wait 0.5", "tap PlayModeObj.TapRight", "tap PlayModeObj.TapRight",
             "expect visible Stage03_03.door_open"});
        review().clearRequests();
        sound().clearPlays();
        platform::log::clearRecorded();
    }
    platform::HeadlessReviewService& review() { return dynamic_cast<platform::HeadlessReviewService&>(engine().review()); }
    static platform::HeadlessAudioBackend& sound() {
        return *dynamic_cast<platform::HeadlessAudioBackend*>(platform::audioBackend());
    }
    static int effectPlays(const std::string& clip) {
        const auto& plays = sound().plays();
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.category == "se" && p.clip == clip; }));
    }
};

}  // namespace

TEST_F(ExitAndSwitch, AnExitTappedAndRaisedAgainClearsOnce) {
    enterStage3AtTheOpenDoor();
    // A tap, a tap under the cover, and the room event raised again by
    // other means (a step of the room, say) within the 1.5 s.
    run({"tap Stage03_03.TapGoal", "wait 0.2", "tap-at Stage03_03.TapGoal"});
    Stage03_03::SelectSt03_03(2);
    run({"wait 0.5"});
    Stage03_03::SelectSt03_03(2);
    run({"wait 5", "expect visible ClearView", "expect flag STAGE_CLEAR_KEY_03 1"});
    EXPECT_EQ(countLines("ゴール！"), 1);
    EXPECT_EQ(effectPlays("clear"), 1);
    EXPECT_EQ(review().requests(), 1);
    EXPECT_EQ(countLines("レビュー依頼"), 1);
}

TEST_F(ExitAndSwitch, AClearedStagesExitSwitchesOnceAndTakesNoTapMeanwhile) {
    enterStage3AtTheOpenDoor();
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_03", 1);
    auto* stage = dynamic_cast<StageScene*>(engine().componentsNamed("Stage03Scene").at(0));
    ASSERT_NE(stage, nullptr);
    run({"tap Stage03_03.TapGoal"});
    EXPECT_TRUE(stage->tapsBlocked());
    run({"tap-at PlayModeObj.TapLeft", "wait 0.1"});
    Stage03_03::SelectSt03_03(2);
    EXPECT_EQ(stage->position_id, 2);
    run({"wait 0.25", "expect scene Stage04Scene", "tap PlayModeObj.TapRight", "wait 0.5", "expect scene Stage04Scene",
         "expect visible Stage04_02"});
    EXPECT_EQ(countLines("ゴール！"), 0);
}
