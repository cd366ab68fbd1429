// Start-up, the creation guard, the persistent GameManager and the
// overlays' links and events, driven through the headless game.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/game_manager.h"
#include "core/title_manager.h"
#include "platform/store.h"
#include "spine_session.h"
#include "stage/dialogs/check_dialog.h"
#include "stage/dialogs/menu_view.h"
#include "stage/dialogs/option_view.h"
#include "stage/dialogs/share_view.h"

using platform::AdFormat;
using spine_test::SpineSession;

namespace {
// Drives the headless game with short script lines given to run(), then checks what the engine
// recorded: the current scene, ad requests and shows, opened addresses and stored flags. Time
// advances through the waits, so their lengths decide whether a delayed scene switch has happened
// yet. The menu and share overlays report through static events, to which a test adds a listener
// and later removes it by token. Tests that launch several times in one body call TearDown between
// launches.
class CoreSceneFlow : public SpineSession {};
}  // namespace

TEST_F(CoreSceneFlow, ALaunchIntoALaterSceneGoesThroughTheSplashFirst) {
    for (const char* scene : {"TitleScene", "StageSelectScene"}) {
        launch(scene);
        EXPECT_EQ(engine().sceneName(), scene);
        // About one frame at 60 per second. The requested scene is still current straight after
        // the launch, and the redirect needs this step to take effect.
        run({"wait 0.0167"});
        // The redirected controller set nothing up: no music, no banner.
        EXPECT_EQ(engine().sceneName(), "SplashScene") << scene;
        EXPECT_TRUE(ads().shows().empty()) << scene;
        // The splash is still there after 0.0167 + 0.45 = 0.4667 seconds and gone by 0.5667, so
        // its delay lies between the two.
        run({"wait 0.45", "expect scene SplashScene", "wait 0.1", "expect scene TitleScene"});
        TearDown();
    }
}

TEST_F(CoreSceneFlow, OutsideDevelopmentModeTheSplashSwitchesTheLogOffAndKeepsProgress) {
    launch();
    // Written after the launch but before time advances, so the flag is already in the store while
    // the splash runs.
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_03", 1);
    run({"wait 0.1"});
    EXPECT_FALSE(platform::log::enabled());
    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_03", 0), 1);
    EXPECT_EQ(KeyValueStore::GetInt("STORY_WATCH_KEY_00", 0), 0);
    // The switch belongs to the process, not to the session, so it is put back for the tests that
    // follow.
    platform::log::setEnabled(true);
}

TEST_F(CoreSceneFlow, DevelopmentModeStartsFromTheOpeningStoriesWatched) {
    platform::EngineOptions o;
    o.dev = true;
    launch("SplashScene", o);
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_03", 1);
    KeyValueStore::SetInt("SOUND_CONFIG", 1);
    run({"wait 0.1"});
    EXPECT_TRUE(platform::log::enabled());
    // The whole store is compared: the stage flag and the sound setting written above are gone,
    // and just the two story flags remain.
    EXPECT_EQ(KeyValueStore::All(), (std::vector<std::pair<std::string, int>>{{"STORY_WATCH_KEY_00", 1}, {"STORY_WATCH_KEY_01", 1}}));
    run({"wait 0.5", "expect scene TitleScene"});
    auto* title = engine().findComponent<TitleManager>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->continueBtn->interactable());
}

TEST_F(CoreSceneFlow, GameManagerIsMadeOnceAndSurvivesEverySwitch) {
    launch();
    run({"wait 0.1"});
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(engine().findWithTag("GameManager"), &gm->node());
    // A marker value: finding 4 again after the switches shows that the state lived on, not just
    // an object of the same type.
    gm->StageNumber(4);
    // The route passes through the splash and the title a second time, where a repeated start-up
    // would show as a second GameManager or banner load.
    run({"load StageSelectScene", "load SplashScene", "wait 0.6", "load TitleScene", "wait 0.1"});
    EXPECT_EQ(engine().componentsNamed("GameManager").size(), 1u);
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_EQ(gm->StageNumber(), 4);
    // One ad start-up only: a single banner load.
    int bannerLoads = 0;
    // The comparison counts as 1 or 0, so this adds up the banner requests.
    for (const auto& r : ads().loadRequests()) bannerLoads += r.format == AdFormat::Banner;
    EXPECT_EQ(bannerLoads, 1);
}

TEST(CoreSingleton, LogsTheTypeNameWhenThereIsNone) {
    platform::log::setEnabled(true);
    platform::log::clearRecorded();
    // A bare engine in which no scene has been launched, so there is no GameManager to find.
    platform::Engine e({});
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(platform::log::recorded(), std::vector<std::string>{"GameManager is nothing"});
}

TEST_F(CoreSceneFlow, ContinueIsGrayAndIgnoresTapsWithoutProgress) {
    launch();
    run({"wait 0.6"});
    auto* title = engine().findComponent<TitleManager>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->continueBtn->activeInHierarchy());
    EXPECT_FALSE(title->continueBtn->interactable());
    EXPECT_EQ(title->continueBtn->color(), (platform::Color{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1}));
    // Even a call that bypasses the input does nothing.
    title->SelectContinue();
    run({"wait 0.5", "expect scene TitleScene"});

    KeyValueStore::SetInt("STORY_WATCH_KEY_00", 1);
    run({"load TitleScene"});
    // The load replaced the scene, so the earlier pointer must not be used again and the component
    // is looked up afresh.
    title = engine().findComponent<TitleManager>();
    EXPECT_TRUE(title->continueBtn->interactable());
    EXPECT_EQ(title->continueBtn->color(), platform::Color{});
}

TEST_F(CoreSceneFlow, FourConfirmedReturnsFromTheMenuShowOneInterstitial) {
    launch();
    run({"wait 0.6", "load StageSelectScene"});
    // Starting from 0 ties the counter to the loop variable below.
    GameManager::Instance()->GameOverCount(0);
    platform::log::setEnabled(true);
    for (int i = 1; i <= 4; ++i) {
        platform::log::clearRecorded();
        // Each round needs a new menu, since the confirmed return reloads the scene and the old
        // menu goes with it.
        ASSERT_NE(engine().instantiate("ui/menu", nullptr), nullptr);
        run({"tap MenuView.SelectStage", "expect visible CheckDialog.Base",
             "expect text CheckDialog.Message_Txt \"ステージ選択画面へ\\n戻りますか？\"", "tap CheckDialog.SelectBtn(1)"});
        // The logged count wraps at four: rounds 1 to 4 give 1, 2, 3 and 0.
        EXPECT_EQ(linesWith("GOC:"), std::vector<std::string>{"GOC:" + std::to_string(i % 4)}) << i;
        // The list of shows is not cleared between rounds, so finding none in rounds 1 to 3 also
        // rules out an earlier interstitial.
        const bool shown = std::count(ads().shows().begin(), ads().shows().end(), AdFormat::Interstitial) > 0;
        EXPECT_EQ(shown, i == 4) << i;
        // The menu is still visible 0.45 seconds after the answer and gone at 0.55, so the return
        // is delayed, not immediate.
        run({"wait 0.45", "expect visible MenuView", "wait 0.1", "expect scene StageSelectScene", "expect hidden MenuView"});
    }
}

TEST_F(CoreSceneFlow, TheMenuRaisesItsIdsAndItsNoAnswerKeepsItOpen) {
    launch();
    run({"wait 0.6", "load StageSelectScene", "wait 0.6"});
    ASSERT_NE(engine().instantiate("ui/menu", nullptr), nullptr);
    std::vector<int> ids;
    const int token = MenuView::Menu_Select.add([&](int id) { ids.push_back(id); });
    // CloseMenu only raises 999 here. The menu stays on screen, as the later checks show, and
    // closing it is left to whoever listens.
    run({"tap MenuView.SelectOption", "tap MenuView.SelecShare", "tap MenuView.SelectHint", "tap MenuView.CloseMenu"});
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 999}));
    // This tap goes to a screen position, so the dialog on top receives it and no fifth id
    // arrives.
    run({"tap MenuView.SelectStage", "tap-at MenuView.SelectHint"});  // the dialog covers the menu
    EXPECT_EQ(ids.size(), 4u);
    run({"tap CheckDialog.CloseMsg", "expect hidden CheckDialog.Base", "expect visible MenuView", "wait 1",
         "expect scene StageSelectScene", "expect visible MenuView"});
    // A confirmation the menu does not own changes nothing either.
    CheckDialog::Select(3, 1);
    run({"wait 1", "expect visible MenuView"});
    // The listener holds a reference to the local ids, while the event is static and outlives this
    // test, so it has to be removed before returning.
    MenuView::Menu_Select.remove(token);
}

TEST_F(CoreSceneFlow, OptionLinksFollowThePlatform) {
    struct Case {
        bool android, ios;
        const char* store;
        const char* shortLink;
        const char* other;
    };
    const GameConfig& c = GameConfig::get();
    // The first row is neither platform: the store link is then the iOS one, but the short link
    // and the other game's link are the Android ones.
    const Case cases[] = {
        {false, false, c.store.ios.c_str(), c.shortLink.android.c_str(), c.otherGame.android.c_str()},
        {true, false, c.store.android.c_str(), c.shortLink.android.c_str(), c.otherGame.android.c_str()},
        {false, true, c.store.ios.c_str(), c.shortLink.ios.c_str(), c.otherGame.ios.c_str()},
    };
    for (const Case& k : cases) {
        platform::EngineOptions o;
        o.android = k.android;
        o.ios = k.ios;
        launch("SplashScene", o);
        run({"wait 0.6", "tap TitleManager.ShowSetting", "expect visible OptionView"});
        // Gives the address opened last, or an empty text if there is none, since back() must not
        // be called on an empty list.
        auto opened = [&](const std::string& tap) {
            run({"tap OptionView." + tap});
            return engine().openedURLs().empty() ? std::string() : engine().openedURLs().back();
        };
        EXPECT_EQ(opened("OpenWeb(3)"), k.store);
        EXPECT_EQ(opened("OpenWeb(4)"), c.webSite);
        EXPECT_EQ(opened("OpenWeb(5)"), c.supportPage);
        EXPECT_EQ(opened("OpenWeb(6)"), k.shortLink);
        EXPECT_EQ(opened("OpenWeb(7)"), k.other);
        const std::size_t count = engine().openedURLs().size();
        // 8 follows the last id tapped above and opens nothing. It is called directly, without a
        // tap.
        engine().findComponent<OptionView>()->OpenWeb(8);
        EXPECT_EQ(engine().openedURLs().size(), count);
        TearDown();
    }
    // Empty or equal store addresses would let the comparisons above pass without telling the
    // platforms apart.
    EXPECT_FALSE(c.store.ios.empty());
    EXPECT_NE(c.store.ios, c.store.android);
}

TEST_F(CoreSceneFlow, TheShareOverlayBuildsTheSameLinksAsTheTitle) {
    launch();
    run({"wait 0.6", "tap TitleManager.OpenWeb(1)"});
    // Kept as a copy, because later taps add further addresses to the list.
    const std::string titleTwitter = engine().openedURLs().back();
    run({"tap TitleManager.OpenWeb(2)"});
    const std::string titleLine = engine().openedURLs().back();
    run({"load StageSelectScene", "wait 0.6"});
    ASSERT_NE(engine().instantiate("ui/share", nullptr), nullptr);
    std::vector<int> ids;
    const int token = ShareView::Share_Select.add([&](int id) { ids.push_back(id); });
    run({"tap ShareView.OpenWeb(1)"});
    EXPECT_EQ(engine().openedURLs().back(), titleTwitter);
    run({"tap ShareView.OpenWeb(2)"});
    EXPECT_EQ(engine().openedURLs().back(), titleLine);
    run({"tap ShareView.CloseSns"});
    EXPECT_EQ(ids, std::vector<int>{999});
    ShareView::Share_Select.remove(token);
}

TEST_F(CoreSceneFlow, TheReviewRequestOpensTheAndroidStoreOnAndroid) {
    platform::EngineOptions o;
    o.android = true;
    launch("SplashScene", o);
    // Set before the title appears, because its review question depends on this flag.
    KeyValueStore::SetInt("ALL_CLEAR_KEY", 1);
    run({"wait 0.6", "expect visible CheckDialog.Base", "tap CheckDialog.SelectBtn(1)"});
    EXPECT_EQ(engine().openedURLs().back(), GameConfig::get().store.android);
    EXPECT_EQ(KeyValueStore::GetInt("CLEAR_REVIEW_KEY", 0), 1);
}
