// Four faults found by reading the code, each driven as the player meets it:
// a StoryFinish listener after one that loads the next script, a combination
// with a second page of held items, a held item the catalogue order does not
// list in the item grid, and the evidence bar after the battle is won.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/buttle_scene_manager.h"
#include "content/item_catalogue.h"
#include "content/story_catalogue.h"
#include "core/progress.h"
#include "platform/store.h"
#include "story/story_view.h"
#include "unit/core/spine_session.h"
#include "unit/inventory/inventory_fixture.h"

namespace {

using Items = std::vector<std::string>;

class BattleSession : public spine_test::SpineSession {
protected:
    ButtleSceneManager* enter() {
        launch();
        run({"wait 1", "load ButtleScene", "wait 0.1", "expect story story:19"});
        return engine().findComponent<ButtleSceneManager>();
    }
};

// The battle's own listener loads the next script while the opening's
// StoryFinish is still being raised: a later listener must still get the
// finished script, whole.
TEST_F(BattleSession, LaterStoryFinishListenersGetTheFinishedScriptWhole) {
    ButtleSceneManager* m = enter();
    ASSERT_NE(m, nullptr);
    const auto opening = Util::GetButtle(Util::BUTTLE_FIRST);
    int seenId = -1;
    std::vector<std::string> seenLines;
    const int token = StoryView::StoryFinish.add([&](StoryData* sd) {
        seenId = sd->id;
        seenLines = sd->txts;
    });
    run({"finish-story", "expect story story:20"});
    StoryView::StoryFinish.remove(token);
    EXPECT_EQ(seenId, Util::BUTTLE_FIRST);
    EXPECT_EQ(seenLines, opening->txts);
}

// Won: the bar closes with the last script, so nothing can be presented
// again in the moment before stage 10.
TEST_F(BattleSession, TheWonBattleClosesTheEvidenceBar) {
    ButtleSceneManager* m = enter();
    ASSERT_NE(m, nullptr);
    Util::saveGetItem(Const::ITEM_76);
    run({"finish-story", "finish-story"});  // the opening, then the first question's script
    m->story_step = 9;  // the last question
    m->ShowButtleItemSelect();
    run({"tap-item item_76", "tap ButtleSceneManager.SelectItem", "expect story story:28", "finish-story",
         "expect story none"});
    EXPECT_FALSE(m->itemManager->activeInHierarchy());
    run({"expect hidden ButtleSceneManager.itemselectView"});
    auto again = runner->run("tap-item item_76");
    EXPECT_FALSE(again.ok) << "the evidence could be presented again";
    m->SelectItem();  // even a stray call replays nothing
    run({"expect story none", "wait 0.35", "expect scene Stage10Scene"});
}

class BarPages : public InventoryTest {};

// Fourteen held: the bar is on its second page. A combination there shows
// its pop-up and its result lands in the bar at once.
TEST_F(BarPages, ACombinationOnALaterPageShowsItsPopUpAndItsResult) {
    hold({"item_04", "item_05", "item_10", "item_12", "item_13", "item_18", "item_40", "item_54", "item_57", "item_60",
          "item_61", "item_62", "item_79", "item_80"});
    load();
    ASSERT_EQ(bar->pageCount(), 2);
    run("tap ItemManager.NextPage");
    run("tap-item item_79");
    run("tap-item item_80");
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(bar->offeredItem(), "item_78");
    run("tap ItemManager.onTapItemGetOk");
    const auto& items = bar->items();
    EXPECT_NE(std::find(items.begin(), items.end(), "item_78"), items.end());
    EXPECT_EQ(std::count(items.begin(), items.end(), "item_79"), 0);
    run("tap-item item_78");
    run("expect selected item_78");
}

// Held items outside the catalogue order get cells after the listed ones,
// and open their zoom like any other.
TEST_F(BarPages, HeldItemsOutsideTheOrderAppearInTheItemGrid) {
    hold({"item_04", "item_34", "item_87"});
    load();
    run("tap InventoryTestController.OpenItemView");
    run("tap ItemView.ShowList(2)");
    run("wait 0.05");
    Items shown;
    for (ItemListObj* c : view->itemObjs)
        if (c->node().activeInHierarchy()) shown.push_back(c->itemname);
    EXPECT_EQ(shown, (Items{"item_04", "item_34", "item_87"}));
    run("tap-cell item_87");
    EXPECT_TRUE(view->itemZoom->activeInHierarchy());
    EXPECT_EQ(view->itemZoom_Img->picture().path, "Item/item_87");
    EXPECT_EQ(view->itemZoom_Text->text(), Const::GetItemDesc("item_87"));

    // Picked up later in the same visit: the next opening has its cell too.
    run("tap ItemView.CloseZoom");
    run("tap ItemView.BackToSelect");
    hold({"item_59"});
    run("tap ItemView.ShowList(2)");
    run("wait 0.05");
    run("tap-cell item_59");
    EXPECT_EQ(view->itemZoom_Img->picture().path, "Item/item_59");
}

}  // namespace
