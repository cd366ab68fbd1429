// The inventory bar: rebuilding from the held flags, selection, combination,
// the pick-up pop-up, battle mode and paging, driven through taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/log.h"
#include "platform/store.h"
#include "unit/inventory/inventory_fixture.h"

namespace {

using Items = std::vector<std::string>;

// Adds colour checks to the inventory session. A slot index counts from 0 on the page being shown,
// so on the second page slot 1 shows the item at position 13 of items().
class ItemManagerTest : public InventoryTest {
protected:
    bool selectedColour(int slot) const { return bar->itemBgList[slot]->color() == ItemManager::selectedcolor; }
    // Counts over all slot backgrounds. Together with selectedColour it shows that the right slot
    // is lit and that no earlier highlight was left behind.
    int highlighted() const {
        return static_cast<int>(std::count_if(bar->itemBgList.begin(), bar->itemBgList.end(), [](platform::Node* n) {
            return n->color() == ItemManager::selectedcolor;
        }));
    }
    // The first twelve listed items that are no clue, cards or combination partners.
    static Items twelvePlain() {
        // Exactly one full page, written in the order in which a freshly built bar shows them, so
        // the list can be compared with filledSlots directly.
        return {"item_04", "item_05", "item_10", "item_12", "item_13", "item_18",
                "item_40", "item_54", "item_57", "item_60", "item_61", "item_62"};
    }
};

TEST_F(ItemManagerTest, CreationShowsHeldItemsInCatalogueOrderThenUnlistedOnes) {
    struct Case {
        const char* what;
        Items held;
        bool stage5Cleared;
        Items slots;
    };
    // The expected order is neither numeric nor that of picking up. In the second case item_98
    // comes before item_33, and item_59 before item_87 although item_87 was held first.
    const Case cases[] = {
        {"catalogue order, not pick-up order", {"item_27", "item_02", "item_16"}, false, {"item_02", "item_16", "item_27"}},
        {"unlisted items after the listed ones", {"item_87", "item_59", "item_98", "item_33", "item_01", "item_34"}, false,
         {"item_01", "item_98", "item_33", "item_34", "item_59", "item_87"}},
        {"clues stay in the notebook", {"item_06", "item_04", "item_50"}, false, {"item_04"}},
        {"cards dropped before stage 5 is cleared", {"item_35", "item_36", "item_37", "item_38", "item_39"}, false,
         {"item_39"}},
        {"cards kept once stage 5 is cleared", {"item_38", "item_35", "item_40"}, true, {"item_35", "item_38", "item_40"}},
        {"nothing held", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one store, so flags left by the last case would fill slots in this one.
        // The flags must also be complete before load, because the bar is filled when the scene is
        // created.
        KeyValueStore::DeleteAll();
        hold(c.held);
        if (c.stage5Cleared) Util::saveStageClear(5);
        load();
        EXPECT_EQ(filledSlots(), c.slots);
        // The list always covers a whole page: with nothing held it still has twelve entries, all
        // of them empty.
        EXPECT_EQ(bar->items().size(), 12u);
        Items pictures;
        for (const auto& id : c.slots) pictures.push_back("Item/" + id);
        EXPECT_EQ(shownPictures(), pictures);
        for (int i = static_cast<int>(c.slots.size()); i < 12; ++i) EXPECT_FALSE(bar->itemList[i]->activeSelf()) << i;
        // No selection is an empty string here, not ITEM_NONE.
        EXPECT_EQ(bar->GetSelectItem(), "");
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(bar->pageTab->activeInHierarchy());
    }
}

TEST_F(ItemManagerTest, PlayingCardsLoseOnlyTheirHeldFlagBeforeStageFive) {
    hold({"item_35", "item_37"});
    load();
    // Loading takes the cards out of the bar by clearing the held flag. The obtained flag stays,
    // so the game still knows that they were found.
    for (const char* card : {"item_35", "item_37"}) {
        EXPECT_FALSE(Util::isHavingItem(card)) << card;
        EXPECT_TRUE(Util::isGetItem(card)) << card;
    }
    // A card never held gets no key written.
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_36", -1), -1);
}

TEST_F(ItemManagerTest, TappingSelectsDeselectsAndSwitchesWithTheSlotColours) {
    hold({"item_04", "item_05", "item_10"});
    load();
    run("expect selected none");
    run("tap-item item_05");
    run("expect selected item_05");
    EXPECT_TRUE(selectedColour(1));
    EXPECT_EQ(highlighted(), 1);
    // Tapping another item moves the selection in one step, while tapping the selected item again
    // clears it. item_10 is the third item held, hence slot 2.
    run("tap-item item_10");
    run("expect selected item_10");
    EXPECT_TRUE(selectedColour(2));
    EXPECT_EQ(highlighted(), 1);
    run("tap-item item_10");
    run("expect selected none");
    EXPECT_EQ(highlighted(), 0);
    for (platform::Node* bg : bar->itemBgList) EXPECT_EQ(bg->color(), ItemManager::noncolor);
    // Selecting raises no action; the listeners hear only of items that are used.
    EXPECT_TRUE(controller->actions.empty());
    // An empty slot shows nothing to tap.
    EXPECT_FALSE(attempt("tap ItemManager.SelectItem(3)").ok);
}

TEST_F(ItemManagerTest, TheWorkingRemoteIsUsedNeverSelected) {
    hold({"item_04", "item_23"});
    load();
    run("tap-item item_23");
    run("expect selected none");
    // The remote acts at the tap itself, so the controller gets its id although nothing is
    // selected.
    EXPECT_EQ(controller->actions, Items{"item_23"});
    run("tap-item item_04");
    run("tap-item item_23");
    run("expect selected item_04");  // the selection does not change either
    EXPECT_TRUE(selectedColour(0));
    // One action for each tap, the second made while item_04 was selected. The remote neither
    // combines with the selected item nor replaces it.
    EXPECT_EQ(controller->actions, (Items{"item_23", "item_23"}));
}

TEST_F(ItemManagerTest, TheWindUpPairRaisesTheKeyAndChangesNothing) {
    // Both orders are tried, since either half may be the one already selected. item_39 is not
    // among the cards dropped on loading, so the pair is complete without stage 5 being cleared.
    for (const auto& [first, second] : {std::pair{"item_25", "item_39"}, std::pair{"item_39", "item_25"}}) {
        SCOPED_TRACE(first);
        KeyValueStore::DeleteAll();
        hold({"item_25", "item_39"});
        load();
        run(std::string("tap-item ") + first);
        run(std::string("tap-item ") + second);
        // The pair only announces item_47 through the action. Both slots, the selection and the
        // flags stay as they were, and no pop-up opens, so the trade itself is left to whoever
        // listens.
        EXPECT_EQ(controller->actions, Items{"item_47"});
        run("expect slots item_25 item_39");
        run(std::string("expect selected ") + first);
        EXPECT_FALSE(popupShown());
        EXPECT_FALSE(Util::isGetItem("item_47"));
    }
}

TEST_F(ItemManagerTest, EveryCombinationWorksInEitherOrderAndRecordsTheResultAtOnce) {
    struct Case {
        const char* a;
        const char* b;
        const char* result;
    };
    const Case cases[] = {{"item_02", "item_03", "item_01"}, {"item_16", "item_17", "item_23"},
                          {"item_33", "item_27", "item_34"}, {"item_51", "item_56", "item_52"},
                          {"item_79", "item_80", "item_78"}, {"item_89", "item_90", "item_92"},
                          {"item_55", "item_75", "item_81"}};
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            const std::string first = reversed ? c.b : c.a, second = reversed ? c.a : c.b;
            SCOPED_TRACE(first + " then " + second);
            KeyValueStore::DeleteAll();
            // item_98 takes no part in the combination. It shows that only the two ingredients
            // leave the bar and that the result goes into a gap instead of behind the last item.
            hold({c.a, c.b, "item_98"});
            load();
            // Cleared before the taps, so the sound checked below must come from this combination.
            run("clear-log");
            run("tap-item " + first);
            run("tap-item " + second);
            // The result is not in a slot yet. Until OK is tapped it exists only as the offered
            // item and in the saved flags.
            run("expect slots item_98");
            run("expect selected none");
            EXPECT_EQ(highlighted(), 0);
            EXPECT_TRUE(popupShown());
            EXPECT_EQ(bar->offeredItem(), c.result);
            EXPECT_EQ(bar->itemPopupImage->picture().path, std::string("Item/") + c.result);
            EXPECT_EQ(bar->itemPopupTxt->text(), Const::GetItemDesc(c.result));
            run("expect played get");
            // Before OK: ingredients gone, the result already obtained and held.
            EXPECT_FALSE(Util::isHavingItem(c.a));
            EXPECT_FALSE(Util::isHavingItem(c.b));
            EXPECT_TRUE(Util::isGetItem(c.result));
            EXPECT_TRUE(Util::isHavingItem(c.result));
            run("tap ItemManager.onTapItemGetOk");
            EXPECT_FALSE(popupShown());
            EXPECT_EQ(bar->items()[0], c.result);  // the leftmost empty slot
            run(std::string("expect slots ") + c.result + " item_98");
            // A real combination raises no action, unlike the wind-up pair, so a listener does not
            // hear of it this way.
            EXPECT_TRUE(controller->actions.empty());
        }
    }
}

TEST_F(ItemManagerTest, TheScrewdriverIsObtainedBeforeOkAndTakesTheLeftmostEmptySlot) {
    hold({"item_02", "item_03", "item_04"});
    load();
    run("tap-item item_02");
    run("tap-item item_03");
    run("expect flag ITEM_GET_KEY_item_01 1");
    run("expect flag ITEM_HAVING_KEY_item_02 0");
    run("expect flag ITEM_HAVING_KEY_item_03 0");
    // The two ingredients leave gaps at 0 and 1, and item_04 stays at 2: the bar does not close up
    // when items go. After OK the result fills gap 0 and gap 1 remains.
    EXPECT_EQ(bar->items()[0], Const::ITEM_NONE);
    EXPECT_EQ(bar->items()[2], "item_04");
    run("tap ItemManager.onTapItemGetOk");
    EXPECT_EQ(bar->items()[0], "item_01");
    EXPECT_EQ(bar->items()[1], Const::ITEM_NONE);
    EXPECT_EQ(bar->items()[2], "item_04");
}

TEST_F(ItemManagerTest, AnExchangeSurvivesTheAppEndingBeforeOk) {
    hold({"item_02", "item_03", "item_51", "item_56"});
    load();
    run("tap-item item_51");
    run("tap-item item_56");
    EXPECT_TRUE(popupShown());
    // The new bar is built from the saved flags alone. Because the exchange wrote them when the
    // pop-up opened, item_52 is there without OK, and neither ingredient comes back.
    load();  // the app ends before OK; next launch
    run("expect slots item_02 item_03 item_52");
    // The stage framework's wind-up trade follows the same rule.
    bar->ExchangeItems({"item_02", "item_03"}, "item_47");
    load();
    run("expect slots item_47 item_52");
}

TEST_F(ItemManagerTest, AFullBarGainsAPageForTheNextPickUpButAClueTakesNoSlot) {
    hold(twelvePlain());
    load();
    ASSERT_EQ(bar->GetHavingCount(), 12);
    // A clue over a full bar: the notebook, no slot, no page.
    bar->getItemPopup("item_06");
    EXPECT_TRUE(popupShown());
    run("tap ItemManager.onTapItemGetOk");
    EXPECT_EQ(filledSlots(), twelvePlain());
    EXPECT_EQ(bar->pageCount(), 1);
    run("expect flag ITEM_HAVING_KEY_item_06 1");

    // The thirteenth and the fourteenth: offered, recorded, on the second page.
    Items held = twelvePlain();
    for (const char* item : {"item_98", "item_63"}) {
        SCOPED_TRACE(item);
        run("clear-log");
        bar->getItemPopup(item);
        EXPECT_TRUE(popupShown());
        run("expect played get");
        run("tap ItemManager.onTapItemGetOk");
        // Pick-ups join at the end in the order they arrive, so item_98 precedes item_63 here
        // whatever their places in the catalogue.
        held.push_back(item);
        EXPECT_EQ(filledSlots(), held);
        EXPECT_EQ(bar->pageCount(), 2);
        // The bar has turned to the page with the new item. page() counts from 0 while the label
        // counts from 1, so page 1 reads "2/2".
        EXPECT_EQ(bar->page(), 1);
        run("expect text ItemManager.pageLabel \"2/2\"");
        run(std::string("tap-item ") + item);
        run(std::string("expect selected ") + item);
        // The second tap clears the selection again, so the next round starts with nothing
        // selected.
        run(std::string("tap-item ") + item);
        EXPECT_TRUE(Util::isGetItem(item));
        EXPECT_TRUE(Util::isHavingItem(item));
    }
    EXPECT_EQ(bar->items()[12], "item_98");
    EXPECT_EQ(bar->items()[13], "item_63");
    // The next launch shows the same two pages.
    load();
    // Only the number is compared, because a rebuilt bar sorts by catalogue and need not keep the
    // order of the pick-ups.
    EXPECT_EQ(filledSlots().size(), 14u);
    EXPECT_EQ(bar->pageCount(), 2);
}

TEST_F(ItemManagerTest, PickUpConfirmsInOrderAndCallsTheCallbacks) {
    hold({"item_04"});
    load();
    std::vector<std::string> calls;
    // The text is put together when the callback fires, so "first:held:2" proves that the flag was
    // saved and that item_98 had joined item_04 by then.
    const int first = bar->AddCallback([&] {
        // Called after the bar and the flags are updated.
        calls.push_back(std::string("first:") + (Util::isHavingItem("item_98") ? "held" : "not held") + ":" +
                        std::to_string(bar->GetHavingCount()));
    });
    bar->AddCallback([&] { calls.push_back("second"); });

    bar->getItemPopup("item_98");
    EXPECT_TRUE(popupShown());
    // A pick-up is recorded only on OK. A combination differs: it saves its result when the pop-up
    // opens, as its ingredients are already gone.
    EXPECT_FALSE(Util::isGetItem("item_98"));  // nothing recorded before OK
    run("tap ItemManager.onTapItemGetOk");
    EXPECT_EQ(calls, (Items{"first:held:2", "second"}));
    run("expect slots item_04 item_98");

    // The number returned by AddCallback removes just that callback. The other stays registered
    // after firing and is called again for the next item, which makes three calls in all.
    bar->DeleteCallback(first);
    bar->getItemPopup("item_97");
    run("tap ItemManager.onTapItemGetOk");
    EXPECT_EQ(calls, (Items{"first:held:2", "second", "second"}));
    bar->DeleteCallbackAll();
    bar->getItemPopup("item_96");
    run("tap ItemManager.onTapItemGetOk");
    // Still three: with all callbacks deleted, OK on item_96 adds the item and calls nobody.
    EXPECT_EQ(calls.size(), 3u);

    // A clue offered with room to spare still leaves the bar as it was.
    bar->getItemPopup("item_93");
    run("tap ItemManager.onTapItemGetOk");
    run("expect slots item_04 item_98 item_97 item_96");
    EXPECT_TRUE(Util::isHavingItem("item_93"));
}

TEST_F(ItemManagerTest, ThePopUpIsModal) {
    hold({"item_04"});
    load();
    run("tap InventoryTestController.TapRoom");
    EXPECT_EQ(controller->roomTaps, 1);
    bar->getItemPopup("item_98");
    // attempt is used instead of run because the refusal is what the test wants to see; run would
    // turn it into a failure.
    auto covered = attempt("tap InventoryTestController.TapRoom");
    EXPECT_FALSE(covered.ok);
    EXPECT_NE(covered.message.find("cover"), std::string::npos) << covered.message;
    EXPECT_FALSE(attempt("tap-item item_04").ok);
    EXPECT_FALSE(attempt("tap InventoryTestController.OpenItemView").ok);
    // tap refuses a covered target, whereas tap-at clicks the spot regardless. The first checks
    // what the runner reports, the second that the pop-up really keeps the click from the room and
    // the bar.
    run("tap-at InventoryTestController.TapRoom");  // clicked anyway: swallowed
    run("tap-at ItemManager.SelectItem(0)");
    EXPECT_EQ(controller->roomTaps, 1);
    run("expect selected none");
    run("tap ItemManager.onTapItemGetOk");
    run("tap InventoryTestController.TapRoom");
    EXPECT_EQ(controller->roomTaps, 2);
}

TEST_F(ItemManagerTest, ThePopUpFollowsTheBarsScalerAndGoesWithTheBar) {
    load();
    auto popupCanvases = [&] {
        int n = 0;
        // The pop-up canvas is a child of the scene root and not of the bar, so removing the bar
        // does not take it along by itself. Nodes already marked as destroyed may still be listed
        // and are not counted.
        for (const auto& top : engine().sceneRoot().children())
            if (!top->destroyed() && top->name() == "ItemPopupCanvas") ++n;
        return n;
    };
    ASSERT_EQ(popupCanvases(), 1);
    platform::Node* holder = bar->itemPopPanel->parent();
    EXPECT_EQ(std::as_const(*holder).canvas().sortOrder, ItemManager::kPopupSortOrder);
    // Set after the pop-up canvas was built, so a value copied only at creation would be out of
    // date. The short wait gives the pop-up time to take over the new one.
    bar->barCanvas()->canvas().matchWidthOrHeight = 1;  // the scene's scaler rule, applied late
    run("wait 0.05");
    EXPECT_EQ(std::as_const(*holder).canvas().matchWidthOrHeight, 1.0f);

    bar->getItemPopup("item_98");
    // Destroyed with the pop-up open, the harder case: a canvas left behind would go on covering
    // the scene with no bar to close it. holder must not be used from here on.
    engine().destroy(&bar->node());
    run("wait 0.1");
    EXPECT_EQ(popupCanvases(), 0);
    EXPECT_EQ(engine().findComponent<ItemManager>(), nullptr);
    load();  // a fresh scene builds a fresh one
    EXPECT_EQ(popupCanvases(), 1);
}

TEST_F(ItemManagerTest, DeleteAddAndSaveItemGetTouchOnlyWhatTheySay) {
    hold({"item_04", "item_05", "item_10", "item_06"});
    load();
    run("tap-item item_10");
    // item_04 leaves a gap in slot 0 and the others stay put, so item_10 is still in slot 2 and
    // keeps its colour although nothing is selected any more.
    bar->DeleteItem("item_04");  // another item: the highlight stays, the selection goes
    run("expect slots item_05 item_10");
    run("expect selected none");
    EXPECT_TRUE(selectedColour(2));
    run("expect flag ITEM_HAVING_KEY_item_04 0");
    run("expect flag ITEM_GET_KEY_item_04 1");

    bar->DeleteItem("item_06");  // a clue is not in the bar: its flag stays
    run("expect flag ITEM_HAVING_KEY_item_06 1");
    // Deleting an item that is not in the bar writes no key, not even a 0, as the default of -1
    // shows.
    bar->DeleteItem("item_99");
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_99", -1), -1);

    bar->AddItem("item_12");  // into the emptied first slot, nothing persisted
    EXPECT_EQ(bar->items()[0], "item_12");
    EXPECT_FALSE(Util::isHavingItem("item_12"));
    EXPECT_EQ(shownPictures(), (Items{"Item/item_12", "Item/item_05", "Item/item_10"}));

    bar->SaveItemGet("item_94");  // persisted, bar untouched
    run("expect slots item_12 item_05 item_10");
    run("expect flag ITEM_GET_KEY_item_94 1");
    run("expect flag ITEM_HAVING_KEY_item_94 1");
    // Loading shows which calls saved something. item_12 was only added to the bar and is gone;
    // item_94 was only saved and now has a slot.
    load();
    run("expect slots item_05 item_10 item_94");
}

TEST_F(ItemManagerTest, BattleModeShowsObtainedEvidenceInBattleOrderAndPresentsIt) {
    // Obtained: some still held, some used up; one ordinary item held.
    hold({"item_93", "item_06", "item_50", "item_04"});
    // Getting and then removing leaves these two obtained but no longer held. They must still
    // appear, because battle mode goes by what was obtained.
    for (const char* used : {"item_21", "item_11"}) {
        Util::saveGetItem(used);
        Util::saveRemoveItem(used);
    }
    load();
    run("tap-item item_04");
    EXPECT_FALSE(bar->isHavingSuiriItem());  // outside battle mode the bar holds no clue
    run("clear-log");
    bar->ShowButtleItem();
    // The battle order is neither numeric nor that of the hold call: item_21 comes before item_11.
    // item_04 is held but is not evidence, so it is left out.
    run("expect slots item_06 item_21 item_11 item_50 item_93");
    EXPECT_TRUE(bar->buttleMode());
    EXPECT_EQ(shownPictures(), (Items{"Item/item_06", "Item/item_21", "Item/item_11", "Item/item_50", "Item/item_93"}));
    EXPECT_TRUE(bar->isHavingSuiriItem());
    // The log numbers the evidence from 1, so the fifth entry belongs to the slot with index 4.
    run("expect log \"isHavingSuiriItem:1 name:item_06\"");
    run("expect log \"isHavingSuiriItem:5 name:item_93\"");
    run("expect selected item_04");  // selection and colours are left as they were
    // Slot 0 keeps the colour it got for item_04 although it now shows item_06.
    EXPECT_TRUE(selectedColour(0));

    run("tap-item item_11");
    run("tap-item item_06");
    // In battle mode a tap presents the item through the action and selects nothing. Two taps in a
    // row are two presentations and not an attempt to combine.
    EXPECT_EQ(controller->actions, (Items{"item_11", "item_06"}));
    run("expect selected item_04");

    KeyValueStore::DeleteAll();
    load();
    bar->ShowButtleItem();
    // With no ids after it, this line expects an empty bar.
    run("expect slots");
    EXPECT_FALSE(bar->isHavingSuiriItem());
}

TEST_F(ItemManagerTest, MoreHeldItemsThanSlotsPageAndFoldBackToOneBar) {
    Items fourteen = twelvePlain();
    // These two stand after the twelve in catalogue order, so they land at positions 12 and 13,
    // the first two slots of page two.
    fourteen.insert(fourteen.end(), {"item_63", "item_64"});
    hold(fourteen);
    load();
    EXPECT_EQ(filledSlots(), fourteen);
    EXPECT_EQ(bar->pageCount(), 2);
    EXPECT_TRUE(bar->pageTab->activeInHierarchy());
    run("expect text ItemManager.pageLabel \"1/2\"");
    // tap-item reaches only what the current page shows, so a test has to turn the page first.
    EXPECT_FALSE(attempt("tap-item item_64").ok);  // on the next page

    run("tap-item item_40");
    EXPECT_TRUE(selectedColour(6));
    run("clear-log");
    run("tap ItemManager.NextPage");
    run("expect played tap");
    run("expect text ItemManager.pageLabel \"2/2\"");
    EXPECT_EQ(shownPictures(), (Items{"Item/item_63", "Item/item_64"}));
    EXPECT_EQ(highlighted(), 0);  // the highlight follows the item, not the slot
    run("tap-item item_64");
    run("expect selected item_64");
    EXPECT_TRUE(selectedColour(1));
    // From the last page NextPage wraps round to the first. item_64 stays selected meanwhile, but
    // no slot is lit until its page comes back.
    run("tap ItemManager.NextPage");
    EXPECT_EQ(highlighted(), 0);
    run("tap ItemManager.NextPage");
    EXPECT_TRUE(selectedColour(1));

    // Still more than twelve: two pages. Then twelve: one bar again, the
    // later page's items moved into the first page's holes.
    bar->DeleteItem("item_05");
    EXPECT_EQ(bar->pageCount(), 2);
    // This takes the count from 13 to 12. The deleted items stood at 1 and 3, so item_63 and
    // item_64 fill those gaps in order and the second page goes away.
    bar->DeleteItem("item_12");
    EXPECT_EQ(bar->pageCount(), 1);
    EXPECT_EQ(bar->page(), 0);
    EXPECT_FALSE(bar->pageTab->activeInHierarchy());
    EXPECT_EQ(bar->items().size(), 12u);
    EXPECT_EQ(bar->items()[1], "item_63");
    EXPECT_EQ(bar->items()[3], "item_64");
    EXPECT_EQ(shownPictures().size(), 12u);
    // After the move the item must answer to a tap in its new slot, not in the one it had on page
    // two.
    run("tap-item item_64");
    run("expect selected item_64");
}

TEST_F(ItemManagerTest, PictureLookup) {
    EXPECT_EQ(ItemManager::getItemSprite("item_01"), "Item/item_01");
    // An empty id and the marker for an empty slot both give no picture, so a caller can look up a
    // slot without checking it first.
    EXPECT_EQ(ItemManager::getItemSprite(""), "");
    EXPECT_EQ(ItemManager::getItemSprite(Const::ITEM_NONE), "");
    // Drops earlier lines, so the error line found below must come from this lookup.
    platform::log::clearRecorded();
    EXPECT_EQ(ItemManager::getItemSprite("item_999"), "");  // missing: nothing, and an error line
    const auto& lines = platform::log::recorded();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Item/item_999") != std::string::npos; }));
}

}  // namespace
