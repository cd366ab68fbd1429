// The deduction battle's story actions and what its scene shows around the
// scripts, driven headless: actions raised as the story player raises them,
// the ads at a game over, and the creation guard.
#include <gtest/gtest.h>

#include <string>

#include "battle/buttle_scene_manager.h"
#include "platform/node.h"
#include "story/story_view.h"
#include "unit/core/spine_session.h"

namespace {

using platform::AdFormat;

class ButtleSceneTest : public spine_test::SpineSession {
protected:
    ButtleSceneManager* enter() {
        launch();
        run({"wait 1", "load ButtleScene", "wait 0.1", "expect story story:19"});
        return engine().findComponent<ButtleSceneManager>();
    }
};

TEST_F(ButtleSceneTest, StoryActionsDriveTheCulpritBackgroundPanelAndMusic) {
    ButtleSceneManager* m = enter();
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->chara->activeSelf());

    // 1–5: the culprit shown with that expression.
    for (int id = 1; id <= 5; ++id) {
        StoryView::StoryAction(id);
        EXPECT_TRUE(m->chara->activeSelf()) << id;
        EXPECT_EQ(m->chara->picture().path, "Buttle/duro_0" + std::to_string(id)) << id;
    }
    // 7 hides him at once; ids no one performs here change nothing.
    StoryView::StoryAction(7);
    EXPECT_FALSE(m->chara->activeSelf());
    for (int id : {0, 10, 13, 14, 99}) StoryView::StoryAction(id);
    EXPECT_FALSE(m->chara->activeSelf());
    EXPECT_EQ(m->chara->picture().path, "Buttle/duro_05");
    EXPECT_EQ(m->StageBase->picture().path, "Buttle/bg");

    // 6: the alternative background.
    StoryView::StoryAction(6);
    EXPECT_EQ(m->StageBase->picture().path, "Buttle/bg_alt");

    // 8 and 9: the question panel, emptied, then hidden.
    m->questionView_Text->setText("残っていた問い");
    StoryView::StoryAction(8);
    EXPECT_TRUE(m->questionView->activeInHierarchy());
    EXPECT_EQ(m->questionView_Text->text(), "");
    StoryView::StoryAction(9);
    EXPECT_FALSE(m->questionView->activeInHierarchy());

    // 11: the music stops at once.
    run({"finish-story", "expect bgm buttle"});
    StoryView::StoryAction(11);
    run({"expect bgm none"});

    // 12: duro_01 fades in from transparent over 1 s, ending fully opaque.
    StoryView::StoryAction(12);
    EXPECT_TRUE(m->chara->activeSelf());
    EXPECT_EQ(m->chara->picture().path, "Buttle/duro_01");
    EXPECT_EQ(m->chara->color().a, 0.0f);
    run({"wait 0.5"});
    EXPECT_GT(m->chara->color().a, 0.2f);
    EXPECT_LT(m->chara->color().a, 0.8f);
    run({"wait 0.6"});
    EXPECT_EQ(m->chara->color().a, 1.0f);
}

TEST_F(ButtleSceneTest, GameOverSwapsTheBannerForTheRectangle) {
    enter();
    run({"wait 0.5"});
    EXPECT_TRUE(ads().isShowing(AdFormat::Banner));
    // Nothing found: the first question ends the game (script 32).
    run({"finish-story", "finish-story", "expect story story:32", "finish-story", "wait 0.5"});
    EXPECT_FALSE(ads().isShowing(AdFormat::Banner));
    EXPECT_TRUE(ads().isShowing(AdFormat::MediumRectangle));
}

TEST_F(ButtleSceneTest, StartedWithoutTheGameManagerGoesThroughTheSplash) {
    launch("ButtleScene");
    run({"wait 0.1", "expect scene SplashScene", "expect story none", "wait 0.5", "expect scene TitleScene"});
}

}  // namespace
