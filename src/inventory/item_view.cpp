/*
 * Switches one overlay between a choice panel, two grids of cells and three zoom panels by turning
 * nodes on and off. ShowList builds a grid at its first opening and refreshes it afterwards; a
 * tapped cell comes back as an index through a process-wide event, and view_id, set by ShowList,
 * decides which list that index is looked up in. Item indices refer to itemOrder_ and clue indices
 * to Util::SuiriList(), so neither list may be reordered once its cells exist. A zoom hides the
 * grid while it is open and brings it back unchanged when closed.
 */
#include "inventory/item_view.h"

#include <algorithm>
#include <cmath>

#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "content/item_catalogue.h"
#include "core/progress.h"
#include "inventory/item_list_obj.h"
#include "inventory/item_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/text_layout.h"

platform::Event<int> ItemView::ItemView_Select;

namespace {

using platform::Node;

// The object clues are shown like items: a picture and their text.
bool isObjectClue(const std::string& id) {
    // A clue missing from this list is opened by Select in the document zoom, or in the page zoom
    // if it is ITEM_50.
    return id == Const::ITEM_11 || id == Const::ITEM_26 || id == Const::ITEM_53 || id == Const::ITEM_76 ||
           id == Const::ITEM_93;
}

void playTap() { SoundControl::Instance()->playSE(SEConst::SE_tap, false); }

// A generous guess of the drawn width: the bundled font's kana and kanji are
// one em wide, its Latin letters narrower than 0.6 em. Guessing wide only
// leaves a little room below the last line; guessing narrow would cut it off.
float guessWidth(std::string_view s, float size) {
    // At size 30, two kana and three Latin letters give 2 * 30 + 3 * 18 = 114.
    float w = 0;
    for (unsigned char c : s) {
        // The text is UTF-8: continuation bytes (10xxxxxx) match neither branch and add nothing,
        // so a three-byte kana is counted once.
        if (c < 0x80) w += 0.6f * size;
        else if ((c & 0xC0) != 0x80) w += size;  // first byte of a wide character
    }
    return w;
}

}  // namespace

void ItemView::bind(platform::Binder& b) {
    b.field("selectView", selectView);
    b.field("itemListView", itemListView);
    b.field("itemListTitle", itemListTitle);
    b.fields("list_bases", list_bases);
    b.field("listScroll", listScroll);
    b.field("itemZoom", itemZoom);
    b.field("itemZoom_Img", itemZoom_Img);
    b.field("itemZoom_Text", itemZoom_Text);
    b.field("itemZoom_Scroll", itemZoom_Scroll);
    // The fields bound with false may stay null, and the code that uses them checks for that
    // first.
    b.field("itemZoom_More", itemZoom_More, false);
    b.field("itemZoom02_More", itemZoom02_More, false);
    b.field("itemZoom02", itemZoom02);
    b.field("itemZoom02_Img", itemZoom02_Img);
    b.field("itemZoom02_Text", itemZoom02_Text);
    b.field("itemZoom02_Text2", itemZoom02_Text2);
    b.field("itemZoom02_Scroll", itemZoom02_Scroll);
    b.field("itemZoom02_Rules", itemZoom02_Rules, false);
    b.field("itemZoom03", itemZoom03);
    b.field("itemZoom03_Img", itemZoom03_Img);
    b.field("itemZoom03_Page", itemZoom03_Page);
    // onBack looks up the closing operations by these strings, so a renamed one has to change
    // there as well.
    b.op("Show", &ItemView::Show);
    b.op("ShowList", &ItemView::ShowList);
    b.op("ZoomItem", &ItemView::ZoomItem);
    b.op("ZoomSuiriItem", &ItemView::ZoomSuiriItem);
    b.op("Zoom03Item", &ItemView::Zoom03Item);
    b.op("Zoom03Tap", &ItemView::Zoom03Tap);
    b.op("CloseZoom", &ItemView::CloseZoom);
    b.op("CloseZoom2", &ItemView::CloseZoom2);
    b.op("CloseZoom3", &ItemView::CloseZoom3);
    b.op("TapSound", &ItemView::TapSound);
    b.op("Close", &ItemView::Close);
    b.op("BackToSelect", &ItemView::BackToSelect);
}

void ItemView::awake() {
    // Cells raise their taps process-wide; only a shown overlay answers them.
    selectToken_ = ItemListObj::Item_Select.add([this](int id) {
        if (node().activeInHierarchy()) Select(id);
    });
}

void ItemView::update() {
    // A long text says so until the reader reaches its end.
    auto mark = [](Node* more, Node* scroll) {
        if (!more || !scroll || scroll->children().empty()) return;
        // Content sized exactly to its view must not show the mark, hence the slack of one unit.
        // Position 1 is the top and 0 the bottom, so the mark goes out within the last 2 percent
        // of the way.
        const bool longer = scroll->children().front()->rect().sizeDelta.y > scroll->rect().sizeDelta.y + 1;
        more->setActive(longer && scroll->verticalNormalizedPosition() > 0.02f);
    };
    mark(itemZoom_More, itemZoom_Scroll);
    mark(itemZoom02_More, itemZoom02_Scroll);
    // A resized screen draws the text at another pixel size.
    if (itemZoom02 && itemZoom02->activeInHierarchy() && itemZoom02_Text2 &&
        engine().scaleOf(*itemZoom02_Text2) != ruledScale_)
        ruleDocumentPage();
}

void ItemView::onDestroy() {
    // The handler captures this; left registered, it would be called on a destroyed overlay at the
    // next cell tap.
    ItemListObj::Item_Select.remove(selectToken_);
    itemObjs.clear();
    suiriObjs.clear();
    rules_.clear();
}

void ItemView::Show() {
    selectView->setActive(true);
    itemListView->setActive(false);
    // An overlay closed from inside a zoom still reopens at the choice panel.
    itemZoom->setActive(false);
    itemZoom02->setActive(false);
    itemZoom03->setActive(false);
}

void ItemView::BackToSelect() {
    playTap();
    Show();
}

// A cell's index is also its place in the id list that Select reads. With first = 40 and two ids,
// the cells are numbered 40 and 41.
void ItemView::buildCells(const std::vector<std::string>& ids, Node* parent, std::vector<ItemListObj*>& out,
                          int first) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int index = first + static_cast<int>(i);
        Node* cell = engine().instantiate(cellTemplate, parent);
        ItemListObj* obj = cell ? cell->getComponent<ItemListObj>() : nullptr;
        if (!obj) {
            platform::log::error("cell template without ItemListObj: " + cellTemplate);
            // The failed id still uses up its number, so the cells after it keep matching their
            // ids.
            continue;
        }
        obj->SetValue(index, ids[i]);
        placeCell(obj, index);
        out.push_back(obj);
    }
}

void ItemView::placeCell(ItemListObj* cell, int position) {
    // Position 6 is column 2 of row 1, so x = 460 and y = 230; pitch less size leaves a gap of 20
    // between cells.
    const float x = static_cast<float>(position % kColumns) * kCellPitch;
    const float y = static_cast<float>(position / kColumns) * kCellPitch;
    cell->node().setRect(platform::RectTransform::frame(x, y, kCellSize, kCellSize));
}

// List 1 is the clues, list 2 the held items. view_id has to be set before a cell can be tapped,
// since the same index means different things in the two lists.
void ItemView::ShowList(int id) {
    view_id = id;
    selectView->setActive(false);
    itemListView->setActive(true);
    int shown = 0;
    if (id == 1) {
        itemListTitle->setText("推理の手がかり");
        if (!isSuiriInit) {
            buildCells(Util::SuiriList(), list_bases[1], suiriObjs);
            // Clue numbers follow the notebook order.
            for (ItemListObj* cell : suiriObjs)
                if (cell->caption) cell->caption->setText("No." + std::to_string(cell->index + 1));
            isSuiriInit = true;
        }
        // Clues not yet held keep their cell and number in the grid; only held ones are reloaded,
        // so progress made since the last opening shows up.
        for (ItemListObj* cell : suiriObjs)
            if (Util::isHavingItem(cell->itemname)) cell->Reload(true);
        shown = static_cast<int>(suiriObjs.size());
        list_bases[1]->setActive(true);
        list_bases[0]->setActive(false);
    } else if (id == 2) {
        itemListTitle->setText("入手アイテム");
        if (!isItemInit) {
            buildCells(Util::ItemList(), list_bases[0], itemObjs);
            // A copy, because held items from outside the catalogue are appended to it below.
            itemOrder_ = Util::ItemList();
            isItemInit = true;
        }
        // Held items outside the catalogue order get a cell after it.
        std::vector<std::string> extra;
        // Items appended at an earlier opening are already in itemOrder_ and are skipped, or each
        // opening would add another cell for them. Inside this loop id is the item's name and
        // hides the parameter.
        for (const std::string& id : ItemManager::HeldOutsideOrder())
            if (std::find(itemOrder_.begin(), itemOrder_.end(), id) == itemOrder_.end()) extra.push_back(id);
        // The cells must be built before the names are appended: the old size is the first free
        // index. With 40 names known, the first extra cell gets index 40, just where the insert
        // then puts its name.
        buildCells(extra, list_bases[0], itemObjs, static_cast<int>(itemOrder_.size()));
        itemOrder_.insert(itemOrder_.end(), extra.begin(), extra.end());
        // Only the position of a cell changes here, not its index, so a tap still finds the right
        // name in itemOrder_ after the gaps are closed.
        for (ItemListObj* cell : itemObjs) {
            if (Util::isHavingItem(cell->itemname)) {
                cell->Reload(true);
                cell->node().setActive(true);
                // Held items close up in catalogue order, leaving no gaps.
                placeCell(cell, shown++);
            } else {
                cell->node().setActive(false);
            }
        }
        list_bases[0]->setActive(true);
        list_bases[1]->setActive(false);
    }
    // The grid's content is as tall as its rows; each opening starts at the top.
    if (Node* content = listScroll && !listScroll->children().empty() ? listScroll->children().front().get() : nullptr) {
        // Rows are rounded up: 9 cells make (9 + 3) / 4 = 3 rows, and a height of 2 * 230 + 210 =
        // 670. The last row counts without the gap below it, and the content is never made shorter
        // than the view.
        const int rows = (shown + kColumns - 1) / kColumns;
        const float height = rows == 0 ? 0 : static_cast<float>(rows - 1) * kCellPitch + kCellSize;
        platform::RectTransform r = content->rect();
        r.sizeDelta.y = std::max(height, listScroll->rect().sizeDelta.y);
        content->setRect(r);
        listScroll->setVerticalNormalizedPosition(1);
    }
}

void ItemView::Select(int id) {
    playTap();
    platform::log::debug("id:" + std::to_string(id));
    if (view_id == 2) {
        ZoomItem(id);
        return;
    }
    const auto& clues = Util::SuiriList();
    // Checked here because the clue's id is read just below to choose the zoom; for items,
    // ZoomItem does its own check.
    if (id < 0 || id >= static_cast<int>(clues.size())) return;
    const std::string& c = clues[id];
    if (isObjectClue(c)) ZoomItem(id);
    else if (c == Const::ITEM_50) Zoom03Item(id);
    else ZoomSuiriItem(id);
}

void ItemView::openZoom(Node* zoom) {
    itemListView->setActive(false);
    zoom->setActive(true);
}

void ItemView::closeZoom(Node* zoom) {
    playTap();
    itemListView->setActive(true);
    zoom->setActive(false);
}

// Serves both lists: view_id selects the id list, the alignment and the source of the description.
// An index out of range leaves the grid open.
void ItemView::ZoomItem(int id) {
    const auto& list = view_id == 2 ? itemOrder_ : Util::SuiriList();
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    openZoom(itemZoom);
    showPicture(itemZoom_Img, "");
    const std::string& name = list[id];
    showPicture(itemZoom_Img, getItemSprite(name));
    // A short item note reads best centred; a clue's longer text flush left.
    itemZoom_Text->editLabel().align = view_id == 2 ? platform::HAlign::Center : platform::HAlign::Left;
    showScrollText(itemZoom_Scroll, itemZoom_Text, view_id == 2 ? Const::GetItemDesc(name) : Const::GetSuiriDesc(name));
}

void ItemView::ZoomSuiriItem(int id) {
    const auto& clues = Util::SuiriList();
    if (id < 0 || id >= static_cast<int>(clues.size())) return;
    itemZoom02_Scroll->setVerticalNormalizedPosition(1);
    openZoom(itemZoom02);
    const std::string& c = clues[id];
    showPicture(itemZoom02_Img, "");
    showPicture(itemZoom02_Img, getItemSprite(c));
    itemZoom02_Text->setText(Const::GetSuiriName(c));
    showScrollText(itemZoom02_Scroll, itemZoom02_Text2, Const::GetSuiriDesc(c));
    // Has to follow showScrollText, which sets the page height that the rules are drawn down to.
    ruleDocumentPage();
}

void ItemView::Zoom03Item(int id) {
    const auto& clues = Util::SuiriList();
    openZoom(itemZoom03);
    showPicture(itemZoom03_Img, "");
    itemImgnames.clear();
    itemnames_index = 0;
    // Any other id leaves the page list empty, and showZoomPage then blanks both picture and page
    // number.
    if (id >= 0 && id < static_cast<int>(clues.size()) && clues[id] == Const::ITEM_50)
        itemImgnames = {Const::ITEM_50, Const::ITEM_48, Const::ITEM_49};
    showZoomPage();
}

void ItemView::Zoom03Tap() {
    playTap();
    // Also keeps the modulo below from dividing by zero. With three pages, index 2 goes on to (2 +
    // 1) % 3 = 0, back to the first.
    if (itemImgnames.empty()) return;
    itemnames_index = (itemnames_index + 1) % static_cast<int>(itemImgnames.size());
    showZoomPage();
}

void ItemView::showZoomPage() {
    showPicture(itemZoom03_Img, "");
    if (itemImgnames.empty()) {
        if (itemZoom03_Page) itemZoom03_Page->setText("");
        return;
    }
    showPicture(itemZoom03_Img, getItemSprite(itemImgnames[itemnames_index]));
    if (itemZoom03_Page)
        itemZoom03_Page->setText(std::to_string(itemnames_index + 1) + " / " + std::to_string(itemImgnames.size()));
}

void ItemView::CloseZoom() { closeZoom(itemZoom); }

void ItemView::CloseZoom2() { closeZoom(itemZoom02); }

void ItemView::CloseZoom3() { closeZoom(itemZoom03); }

void ItemView::TapSound() { playTap(); }

void ItemView::Close() {
    playTap();
    // Switches no node off itself; the overlay's disappearance is up to whoever listens.
    ItemView_Select(999);
}

std::string ItemView::getItemSprite(const std::string& itemName) { return ItemManager::getItemSprite(itemName); }

// The height is estimated by wrapping the text with guessWidth at the node's own width, so that
// width must be set beforehand.
void ItemView::showScrollText(Node* scroll, Node* text, const std::string& value) {
    if (!scroll || !text) return;
    text->setText(value);
    const platform::Label& l = text->label();
    const float width = text->rect().sizeDelta.x;
    const auto lines = platform::layoutText(l.text, width, [&](std::string_view s) { return guessWidth(s, l.fontSize); });
    const float lineH = l.fontSize * l.lineSpacing;
    // One extra font size is kept free under the last line: 10 lines at size 30 and spacing 1.5
    // give 10 * 45 + 30 = 480.
    const float height = lines.empty() ? 0 : lineH * static_cast<float>(lines.size()) + l.fontSize;
    const float viewH = scroll->rect().sizeDelta.y;
    platform::RectTransform r = text->rect();
    Node* content = scroll->children().empty() ? nullptr : scroll->children().front().get();
    if (content && content != text) {
        // A page around the text: as tall as the text below its top margin.
        const float top = r.anchoredPosition.y;
        // With a top margin of 40 and a view of 600, a text of 480 is stretched to 560 and the
        // page fills the view at 600; a text of 900 keeps its height and the page grows to 940.
        r.sizeDelta.y = std::max(height, viewH - top);
        platform::RectTransform page = content->rect();
        page.sizeDelta.y = std::max(top + height, viewH);
        content->setRect(page);
    } else {
        r.sizeDelta.y = std::max(height, viewH);
    }
    text->setRect(r);
    scroll->setVerticalNormalizedPosition(1);
}

void ItemView::ruleDocumentPage() {
    if (!itemZoom02_Rules || !itemZoom02_Text2) return;
    const platform::Label& l = itemZoom02_Text2->label();
    // Text is drawn at a whole pixel size, its lines that size times the
    // spacing apart: the rules follow the drawn pitch, or on screens of other
    // sizes they would drift off the lines down a long page.
    const float scale = engine().scaleOf(*itemZoom02_Text2);
    // Returning before ruledScale_ is stored lets update try again on a later frame.
    if (scale <= 0) return;
    ruledScale_ = scale;
    // The pixel size is rounded and turned back into layout units: size 30 at scale 0.75 is 22.5
    // pixels, drawn as 23, so em is about 30.67 and a spacing of 1.5 gives a pitch of 46 rather
    // than 45.
    const float em = static_cast<float>(std::max(4L, std::lround(l.fontSize * scale))) / scale;
    const float pitch = em * l.lineSpacing;
    // With a pitch of zero the loops below would never end.
    if (pitch <= 0) return;
    const Node* page = itemZoom02_Rules->parent();
    const float pageH = page ? page->rect().sizeDelta.y : 0;
    // Rules above the first line too, so the whole page is ruled alike.
    float y = itemZoom02_Text2->rect().anchoredPosition.y + kRuleBelowLineTop * em;
    while (y - pitch >= 0) y -= pitch;
    // y is now the topmost rule that still lies on the page. With that pitch of 46 and the text 40
    // down, the first line's rule is at about 73.7, and one step up gives 27.7.
    std::size_t used = 0;
    for (; y < pageH; y += pitch, ++used) {
        if (used == rules_.size()) {
            Node* rule = engine().instantiate(ruleTemplate, itemZoom02_Rules);
            if (!rule) return;
            rules_.push_back(rule);
        }
        platform::RectTransform r = rules_[used]->rect();
        // y is where the middle of the rule belongs, so its top edge sits half its thickness
        // higher.
        r.anchoredPosition.y = y - r.sizeDelta.y / 2;
        rules_[used]->setRect(r);
        rules_[used]->setActive(true);
    }
    // Rules left over from a longer page are hidden and kept for reuse, so their number only grows
    // to what the longest page needed.
    for (std::size_t i = used; i < rules_.size(); ++i) rules_[i]->setActive(false);
}

// A zoom closes first; from the list, back leads to the choice of list,
// and from there the view closes.
bool ItemView::onBack() {
    // The || chain stops at the first operation that can be reached, which is what makes one press
    // go back a single level; false means none of them was reachable.
    auto& e = engine();
    return e.tapReachable(*this, platform::Engine::boundTo({"CloseZoom", "CloseZoom2", "CloseZoom3"})) ||
           e.tapReachable(*this, platform::Engine::boundTo({"BackToSelect"})) ||
           e.tapReachable(*this, platform::Engine::boundTo({"Close"}));
}

QUORRIN_COMPONENT(ItemView)
