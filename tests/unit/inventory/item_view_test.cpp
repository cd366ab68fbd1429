// The item overlay: the choice panel, the notebook and item grids (built once,
// refreshed at every opening), the three zooms and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/text_layout.h"
#include "unit/inventory/inventory_fixture.h"
#include "unit/text/drawn_font.h"

namespace {

using Items = std::vector<std::string>;

// Drives the item overlay with text commands and then reads the view's own nodes to see what came
// of them. A test puts ids in with hold(), calls load(), and goes through open() to the choice
// panel or through openList() to a grid, where 1 is the notebook and 2 the item list. From there a
// cell tap leads to a zoom, and openZoom() tells which one is up. Cells and zoom panels outlive a
// closing, so several tests open the overlay twice to see that nothing stale or doubled is left.
class ItemViewTest : public InventoryTest {
protected:
    void open() {
        run("tap InventoryTestController.OpenItemView");
        run("expect visible ItemView.selectView");
        run("expect hidden ItemView.itemListView");
    }
    // Goes through open() first, so the overlay has to be closed when this is called. To change
    // grid with the overlay still open, the tests tap BackToSelect and ShowList themselves and
    // repeat the short wait.
    void openList(int id) {
        open();
        run("tap ItemView.ShowList(" + std::to_string(id) + ")");
        run("wait 0.05");  // cells attach their tap on their first frame
    }
    // Gives null for an id that has no cell. Callers use the result at once, so pass only ids that
    // belong to the grid being searched.
    ItemListObj* cell(const std::vector<ItemListObj*>& cells, const std::string& id) {
        for (ItemListObj* c : cells)
            if (c->itemname == id) return c;
        return nullptr;
    }
    // Keeps the order of the grid's vector, so comparing the result also checks the order of the
    // cells. A cell counts only if its parents are active too: with the list closed the result is
    // empty.
    std::vector<std::string> shownCells(const std::vector<ItemListObj*>& cells) {
        std::vector<std::string> out;
        for (ItemListObj* c : cells)
            if (c->node().activeInHierarchy()) out.push_back(c->itemname);
        return out;
    }
    // Which zoom panel is open: 1 simple, 2 document, 3 pages, 0 none.
    int openZoom() {
        // Counts the open panels as well as noting the last one, since two zooms open together
        // would be an error of their own.
        int n = 0, which = 0;
        for (auto [panel, id] : {std::pair{view->itemZoom, 1}, std::pair{view->itemZoom02, 2}, std::pair{view->itemZoom03, 3}})
            if (panel->activeInHierarchy()) ++n, which = id;
        // With panels 1 and 2 both up, n is 2 and the answer is -1, which matches no expected
        // zoom, so an overlap fails the test instead of passing as panel 2.
        return n == 1 ? which : n == 0 ? 0 : -1;
    }
    // Leaves out children already marked destroyed but still in the list, so the count is of live
    // cells only. A grid built a second time would show here as 36 cells instead of 18.
    int childCount(platform::Node* n) {
        int count = 0;
        for (const auto& c : n->children())
            if (!c->destroyed()) ++count;
        return count;
    }
};

TEST_F(ItemViewTest, TheNotebookShowsAllEighteenCluesAndOnlyFoundOnesReact) {
    // item_04 is held but is no clue: it must not turn up among the eighteen, and only the other
    // two may count as found.
    hold({"item_06", "item_50", "item_04"});
    load();
    openList(1);
    run("expect text ItemView.itemListTitle \"推理の手がかり\"");
    run("expect visible ItemView.list_bases[1]");
    run("expect hidden ItemView.list_bases[0]");
    ASSERT_EQ(view->suiriObjs.size(), 18u);
    // Locked clues keep their place in the notebook, so the shown cells equal the whole clue list
    // whatever is held.
    EXPECT_EQ(shownCells(view->suiriObjs), Util::SuiriList());
    for (std::size_t i = 0; i < view->suiriObjs.size(); ++i) {
        ItemListObj* c = view->suiriObjs[i];
        const bool found = c->itemname == "item_06" || c->itemname == "item_50";
        SCOPED_TRACE(c->itemname);
        EXPECT_EQ(c->index, static_cast<int>(i));
        EXPECT_EQ(c->isHaving, found);
        // activeSelf looks at the picture's own switch: a locked cell stays visible while only its
        // picture is off.
        EXPECT_EQ(c->itemImg->activeSelf(), found);
        if (found) {
            EXPECT_EQ(c->itemImg->picture().path, "Item/" + c->itemname);
        }
    }
    // An unfound clue: no sound, no zoom, no event.
    run("clear-log");
    // The log was cleared just before and is not cleared again until the end, so the tap sound
    // found after item_06 can't have come from this cell.
    run("tap-cell item_14");
    run("expect not-played tap");
    EXPECT_EQ(openZoom(), 0);
    run("expect visible ItemView.itemListView");
    run("tap-cell item_06");
    run("expect played tap");
    run("expect log \"Select!\"");
    run("expect log \"id:0\"");
    EXPECT_EQ(openZoom(), 2);
}

TEST_F(ItemViewTest, CellsAreBuiltOnceAndRefreshedAtEveryOpening) {
    hold({"item_04", "item_05", "item_98"});
    load();
    openList(2);
    run("expect text ItemView.itemListTitle \"入手アイテム\"");
    // There is a cell for every item in the catalogue, held or not; those not held are merely
    // hidden.
    ASSERT_EQ(view->itemObjs.size(), Util::ItemList().size());
    // Here item_04 takes slot 0, item_05 slot 1 and item_98 slot 2, hence an x of two pitches in
    // the next check, however many catalogue entries lie between them.
    EXPECT_EQ(shownCells(view->itemObjs), (Items{"item_04", "item_05", "item_98"}));
    // Held items close up in catalogue order.
    EXPECT_EQ(cell(view->itemObjs, "item_98")->node().rect().anchoredPosition, (platform::Vec2{2 * ItemView::kCellPitch, 0}));

    // Used up and picked up since: seen at the next opening, with the same cells.
    bar->DeleteItem("item_05");
    // One id for each grid: item_94 belongs to the item list and item_15 to the notebook.
    hold({"item_94", "item_15"});
    run("tap ItemView.Close");
    openList(2);
    // item_94 was picked up last yet stands before item_98, so the order is the catalogue's and
    // not that of picking up.
    EXPECT_EQ(shownCells(view->itemObjs), (Items{"item_04", "item_94", "item_98"}));
    EXPECT_EQ(childCount(view->list_bases[0]), static_cast<int>(Util::ItemList().size()));
    // Changes grid without closing the overlay, the other way in which the notebook has to be
    // brought up to date.
    run("tap ItemView.BackToSelect");
    run("tap ItemView.ShowList(1)");
    run("wait 0.05");
    EXPECT_TRUE(cell(view->suiriObjs, "item_15")->isHaving);
    run("tap ItemView.Close");
    openList(1);
    EXPECT_EQ(childCount(view->list_bases[1]), 18);
    EXPECT_EQ(view->suiriObjs.size(), 18u);
}

TEST_F(ItemViewTest, NothingHeldGivesAnEmptyItemGridAndALockedNotebook) {
    // No hold() comes first, so the grids are filled from an empty inventory.
    load();
    openList(2);
    EXPECT_TRUE(shownCells(view->itemObjs).empty());
    run("tap ItemView.BackToSelect");
    run("tap ItemView.ShowList(1)");
    run("wait 0.05");
    EXPECT_EQ(shownCells(view->suiriObjs).size(), 18u);
    for (ItemListObj* c : view->suiriObjs) {
        EXPECT_FALSE(c->isHaving);
        // The tap must succeed as a command and still open nothing: a locked cell is there to be
        // tapped, it just doesn't answer. Using attempt() keeps the result at hand for the
        // message.
        auto r = attempt("tap-cell " + c->itemname);
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(openZoom(), 0) << c->itemname;
    }
}

TEST_F(ItemViewTest, EachClueOpensItsZoomWithItsTexts) {
    // The second hold() adds to the first, so item_01 is held along with all the clues.
    hold(Util::SuiriList());
    hold({"item_01"});
    load();
    struct Case {
        const char* id;
        int zoom;
    };
    // Object clues read like items; the encyclopedia has pages; the papers read as documents.
    const Case cases[] = {{"item_11", 1}, {"item_26", 1}, {"item_53", 1}, {"item_76", 1}, {"item_93", 1},
                          {"item_50", 3}, {"item_06", 2}, {"item_15", 2}, {"item_24", 2}, {"item_71", 2},
                          {"item_91", 2}};
    openList(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        run(std::string("tap-cell ") + c.id);
        ASSERT_EQ(openZoom(), c.zoom);
        // A zoom takes the place of the list, and closing it must bring the list back, or the next
        // cell in the loop could not be tapped.
        run("expect hidden ItemView.itemListView");
        if (c.zoom == 1) {
            EXPECT_EQ(view->itemZoom_Img->picture().path, std::string("Item/") + c.id);
            EXPECT_EQ(view->itemZoom_Text->text(), Const::GetSuiriDesc(c.id));
            // The comparison above would also pass if both sides were empty, so the text is
            // checked for content too.
            EXPECT_FALSE(view->itemZoom_Text->text().empty());
            run("tap ItemView.CloseZoom");
        } else if (c.zoom == 2) {
            EXPECT_EQ(view->itemZoom02_Img->picture().path, std::string("Item/") + c.id);
            // Only the document zoom has a heading, so the clue's name and its description go to
            // two separate labels.
            EXPECT_EQ(view->itemZoom02_Text->text(), Const::GetSuiriName(c.id));
            EXPECT_EQ(view->itemZoom02_Text2->text(), Const::GetSuiriDesc(c.id));
            run("tap ItemView.CloseZoom2");
        } else {
            EXPECT_EQ(view->itemZoom03_Img->picture().path, "Item/item_50");
            run("tap ItemView.CloseZoom3");
        }
        EXPECT_EQ(openZoom(), 0);
        run("expect visible ItemView.itemListView");
    }
    // From the item list: the item's own description.
    run("tap ItemView.BackToSelect");
    run("tap ItemView.ShowList(2)");
    run("wait 0.05");
    run("tap-cell item_01");
    ASSERT_EQ(openZoom(), 1);
    EXPECT_EQ(view->itemZoom_Img->picture().path, "Item/item_01");
    // The doubled backslash puts a backslash and an n into the command, so a text of two lines
    // fits in a single command.
    run("expect text ItemView.itemZoom_Text \"ドライバーだ。\\nねじ穴に使えそうだ。\"");
}

TEST_F(ItemViewTest, TheDocumentZoomAlwaysOpensAtTheTopAndScrollsWhenLong) {
    hold({"item_15", "item_06", "item_14"});
    load();
    openList(1);
    run("tap-cell item_15");
    ASSERT_EQ(openZoom(), 2);
    platform::Node* scroll = view->itemZoom02_Scroll;
    // The position runs from 1 at the top down to 0 at the end.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // The newspaper article is longer than the page: its body can scroll.
    EXPECT_GT(view->itemZoom02_Text2->rect().sizeDelta.y, scroll->rect().sizeDelta.y);
    const platform::Rect shown = engine().screenRect(*scroll);
    // The distance is far more than the article needs, so the position must stop at exactly 0 and
    // not run past it.
    engine().scrollBy(shown.center(), -4000);  // drag to the end
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    run("tap ItemView.CloseZoom2");
    // All documents share one scroll node, so a position left behind would show in the next one.
    // item_06 opens after a close at 0, and item_15 after a close at 0.3; both have to start at 1.
    for (const char* next : {"item_06", "item_15"}) {
        run(std::string("tap-cell ") + next);
        EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << next;
        scroll->setVerticalNormalizedPosition(0.3f);
        run("tap ItemView.CloseZoom2");
    }
}

// Every zoom is the same card with the same two ways out, the corner button
// and the 閉じる button, each closing that zoom back to its list.
TEST_F(ItemViewTest, EveryZoomClosesFromBothOfItsButtons) {
    hold({"item_11", "item_15", "item_50"});
    load();
    openList(1);
    struct Case {
        const char* clue;
        int zoom;
        const char* close;
    };
    for (const Case& c : {Case{"item_11", 1, "CloseZoom"}, Case{"item_15", 2, "CloseZoom2"}, Case{"item_50", 3, "CloseZoom3"}}) {
        SCOPED_TRACE(c.clue);
        run(std::string("tap-cell ") + c.clue);
        ASSERT_EQ(openZoom(), c.zoom);
        platform::Node* panel = c.zoom == 1 ? view->itemZoom : c.zoom == 2 ? view->itemZoom02 : view->itemZoom03;
        std::vector<platform::Node*> ways;
        // Finds the buttons by the operation bound to them, not by name, so a third way out or a
        // missing one changes the list compared below.
        panel->visit([&](platform::Node& n) {
            if (n.onTap() && n.tapBinding().operation == c.close) ways.push_back(&n);
        });
        std::vector<std::string> names;
        for (platform::Node* n : ways) names.push_back(n->name());
        EXPECT_EQ(names, (Items{"close_button", "done_button"}));
        for (platform::Node* n : ways) {
            // The first button finds the zoom still open from above; the second needs it opened
            // again. The node pointers were gathered once, so the panel has to keep its nodes over
            // a close.
            if (openZoom() == 0) run(std::string("tap-cell ") + c.clue);
            // Must come after the reopening, whose cell tap plays the same sound.
            run("clear-log");
            // Both buttons carry the same operation, so each node is clicked directly; a tap by
            // operation name could not tell them apart.
            auto r = runner->click(n, false);
            EXPECT_TRUE(r.ok) << r.message;
            run("expect played tap");
            EXPECT_EQ(openZoom(), 0) << n->name();
            run("expect visible ItemView.itemListView");
        }
    }
}

// On every screen size and at every scroll position, each line of a long
// document sits on its own ruled line: under the drawn glyphs, above the
// next line, at the same height in every line, the rules evenly spaced
// down the whole visible page.
TEST_F(ItemViewTest, TheDocumentPagesRulesScrollWithItsLines) {
    hold({"item_24", "item_15"});
    for (const char* screen : {"1080x1920", "720x1280", "1242x2208"}) {
        run(std::string("screen ") + screen);
        // Loads afresh for each screen size, so the layout measured below is the one made for that
        // size.
        load();
        openList(1);
        run("tap-cell item_24");
        ASSERT_EQ(openZoom(), 2);
        platform::Node* text = view->itemZoom02_Text2;
        const platform::Label& l = text->label();
        const float scale = engine().scaleOf(*text);
        // Glyphs are drawn at a whole pixel size, so the scaled size is rounded before the line
        // height is taken from it. A size of 40 at a scale of 0.667 gives 26.7 and is drawn at 27;
        // using 26.7 would drift further from the text with every line.
        const int px = static_cast<int>(std::lround(l.fontSize * scale));
        const float lineH = px * l.lineSpacing;
        DrawnFont font(px);
        ASSERT_NE(font.get(), nullptr);
        const int glyphH = TTF_FontHeight(font.get());
        const platform::Rect viewRect = engine().screenRect(*view->itemZoom02_Scroll);
        // Wraps the text again at its on-screen width with the drawn font's own measurements, to
        // learn how many lines there are.
        const auto lines = platform::layoutText(l.text, engine().screenRect(*text).w,
                                                [&](std::string_view s) { return font.width(s); });
        // The notches add up, so the page is measured after 0, 3, 5 and 45 of them; the last step
        // is meant to reach the end, which is checked after the loop.
        for (int notches : {0, 3, 2, 40}) {
            SCOPED_TRACE(std::string(screen) + " after " + std::to_string(notches) + " more notches");
            for (int i = 0; i < notches; ++i) run("wheel down");
            std::vector<float> rules;
            for (const auto& c : view->itemZoom02_Rules->children())
                if (c->activeInHierarchy()) {
                    const platform::Rect r = engine().screenRect(*c);
                    const float y = r.y + r.h / 2;
                    if (y >= viewRect.y && y <= viewRect.y + viewRect.h) rules.push_back(y);
                }
            std::sort(rules.begin(), rules.end());
            // Stops here if there are too few rules: front() and back() need at least one, and the
            // spacing loop would pass without comparing anything.
            ASSERT_GE(rules.size(), 10u);
            for (std::size_t k = 1; k < rules.size(); ++k) EXPECT_NEAR(rules[k] - rules[k - 1], lineH, 0.01f);
            // A gap of less than one line at the top, and likewise at the bottom, means that no
            // rule is missing at either edge of the page.
            EXPECT_LT(rules.front() - viewRect.y, lineH);
            EXPECT_LT(viewRect.y + viewRect.h - rules.back(), lineH);
            // Read again at every scroll position, because the text moves with the scroll.
            const float textTop = engine().screenRect(*text).y;
            int shown = 0;
            std::optional<float> offset;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const float top = textTop + static_cast<float>(i) * lineH;
                // Lines cut by the edge of the page are skipped, as their rule may lie outside the
                // view and was then not collected.
                if (top < viewRect.y || top + lineH > viewRect.y + viewRect.h) continue;
                ++shown;
                const auto rule = std::find_if(rules.begin(), rules.end(), [&](float y) { return y > top && y < top + lineH; });
                ASSERT_NE(rule, rules.end()) << "no rule under line " << i;
                EXPECT_GT(*rule, top + glyphH) << "line " << i;
                // The first whole line sets the distance from line top to rule, and all later
                // lines at this scroll position must match it.
                if (!offset) offset = *rule - top;
                EXPECT_NEAR(*rule - top, *offset, 0.01f) << "line " << i;
            }
            // Guards against a pass in which every line was skipped.
            EXPECT_GE(shown, 10);
        }
        EXPECT_EQ(view->itemZoom02_Scroll->verticalNormalizedPosition(), 0.0f);
        run("tap ItemView.CloseZoom2");
    }
}

TEST_F(ItemViewTest, TheEncyclopediaPagesWrapAround) {
    hold({"item_50"});
    load();
    openList(1);
    run("tap-cell item_50");
    ASSERT_EQ(openZoom(), 3);
    // The one clue item_50 stands for three pictures, and they are not in numerical order.
    EXPECT_EQ(view->itemImgnames, (Items{"item_50", "item_48", "item_49"}));
    Items seen{view->itemZoom03_Img->picture().path};
    for (int i = 0; i < 4; ++i) {
        // Cleared on every turn, so each way of turning the page has to make its own sound.
        run("clear-log");
        // The page itself and the next button both turn it.
        if (i % 2) {
            auto r = runner->click(view->itemZoom03_Img, false);
            EXPECT_TRUE(r.ok) << r.message;
        } else {
            run("tap ItemView.Zoom03Tap");
        }
        run("expect played tap");
        seen.push_back(view->itemZoom03_Img->picture().path);
    }
    // Four turns over three pages: the third comes back to item_50 and the fourth lands on the
    // second page again, hence "2 / 3" below.
    EXPECT_EQ(seen, (Items{"Item/item_50", "Item/item_48", "Item/item_49", "Item/item_50", "Item/item_48"}));
    run("expect text ItemView.itemZoom03_Page \"2 / 3\"");
    // Reopening starts again at the first page.
    run("tap ItemView.CloseZoom3");
    run("tap-cell item_50");
    EXPECT_EQ(view->itemZoom03_Img->picture().path, "Item/item_50");
    EXPECT_EQ(view->itemnames_index, 0);
}

TEST_F(ItemViewTest, CloseRaisesTheEventAndReopeningStartsAtTheChoicePanel) {
    hold({"item_06"});
    load();
    openList(1);
    run("tap-cell item_06");
    run("clear-log");
    // Closed from a zoom, by the scene: the next opening still starts at the choice.
    controller->overlay->setActive(false);
    open();
    // The overlay is visible again here, so a zoom left active when the scene hid it would be
    // counted.
    EXPECT_EQ(openZoom(), 0);
    run("tap ItemView.ShowList(1)");
    run("clear-log");
    run("tap ItemView.Close");
    run("expect played tap");
    // Exactly one event: hiding the overlay from the scene earlier raised none, only Close did.
    EXPECT_EQ(controller->closes, std::vector<int>{999});
    run("expect hidden ItemView");
    // A hidden overlay does not answer a cell.
    ItemListObj::Item_Select(0);
    EXPECT_EQ(openZoom(), 0);
    open();
    run("clear-log");
    view->TapSound();
    run("expect played tap");
}

// Renders the bar, the pick-up pop-up, the notebook and a document zoom.
// QUORRIN_INVENTORY_SHOTS names a folder to keep the pictures in.
TEST_F(ItemViewTest, ScreensRender) {
    const char* keep = std::getenv("QUORRIN_INVENTORY_SHOTS");
    // Without the variable the pictures go under the test's own data folder.
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : dataDir / "shots";
    std::filesystem::create_directories(dir);
    hold({"item_02", "item_03", "item_04", "item_16", "item_25", "item_27", "item_40", "item_54", "item_94"});
    hold({"item_06", "item_11", "item_15", "item_24", "item_50", "item_53", "item_77"});
    load();
    run("tap-item item_25");
    run("screenshot " + (dir / "bar.png").string());
    bar->getItemPopup("item_98");
    run("screenshot " + (dir / "popup.png").string());
    // Dismisses the pop-up before the overlay is opened over the bar.
    run("tap ItemManager.onTapItemGetOk");
    openList(1);
    run("screenshot " + (dir / "notebook.png").string());
    run("tap-cell item_15");
    run("screenshot " + (dir / "document.png").string());
    run("tap ItemView.CloseZoom2");
    run("tap-cell item_11");
    run("screenshot " + (dir / "object_clue.png").string());
    run("tap ItemView.CloseZoom");
    run("tap-cell item_50");
    run("screenshot " + (dir / "encyclopedia.png").string());
    run("tap ItemView.CloseZoom3");
    run("tap ItemView.BackToSelect");
    run("screenshot " + (dir / "choice.png").string());
    run("tap ItemView.ShowList(2)");
    run("wait 0.05");
    run("screenshot " + (dir / "items.png").string());
    run("tap ItemView.Close");

    // Fourteen held: the bar pages; a clue offered over a full bar.
    KeyValueStore::DeleteAll();
    hold({"item_04", "item_05", "item_10", "item_12", "item_13", "item_18", "item_40", "item_54", "item_57",
          "item_60", "item_61", "item_62", "item_63", "item_64"});
    // The scene is loaded again so that it starts from the fourteen items and not from the earlier
    // set.
    load();
    run("screenshot " + (dir / "bar_paged.png").string());
    run("tap ItemManager.NextPage");
    bar->getItemPopup("item_14");
    run("screenshot " + (dir / "popup_clue.png").string());
    // file_size throws for a missing file, and a nearly blank picture would compress to very
    // little, so both fail here. What the pictures show is not compared.
    for (const char* f : {"bar.png", "popup.png", "notebook.png", "document.png", "items.png", "bar_paged.png"})
        EXPECT_GT(std::filesystem::file_size(dir / f), 10000u) << f;
}

}  // namespace
