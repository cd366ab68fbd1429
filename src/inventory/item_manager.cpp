#include "inventory/item_manager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "content/item_catalogue.h"
#include "core/progress.h"
#include "inventory/combination.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

platform::Event<std::string> ItemManager::SelectItemAction;

namespace {

using platform::Node;

const std::string kNone = Const::ITEM_NONE;

// The four playing cards, only ever carried within stage 5 until it is cleared.
constexpr const char* kPlayingCards[] = {Const::ITEM_35, Const::ITEM_36, Const::ITEM_37, Const::ITEM_38};

std::string itemId(int number) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "item_%02d", number);
    return buf;
}

bool listed(const std::string& id) {
    const auto& list = Util::ItemList();
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void showPicture(Node* node, const std::string& path) {
    if (!node) return;
    node->clearPicture();
    if (path.empty()) {
        node->setImageEnabled(false);
    } else {
        node->setPicture(path);
    }
}

void ItemManager::bind(platform::Binder& b) {
    b.field("itemPopPanel", itemPopPanel);
    b.field("itemPopupImage", itemPopupImage);
    b.field("itemPopupTxt", itemPopupTxt);
    b.field("itemPopupTitle", itemPopupTitle, false);
    b.fields("itemList", itemList);
    b.fields("itemBgList", itemBgList);
    b.field("pageTab", pageTab);
    b.field("pageLabel", pageLabel);
    b.op("SelectItem", &ItemManager::SelectItem);
    b.op("onTapItemGetOk", &ItemManager::onTapItemGetOk);
    b.op("hideItemPop", &ItemManager::hideItemPop);
    b.op("NextPage", &ItemManager::NextPage);
}

void ItemManager::awake() {
    // The cards belong to an unfinished stage 5 only; its own rules hand them
    // out again. Their obtained flags stay.
    if (!Util::isClearStage(5)) {
        KeyValueStore::Group dropCards;
        for (const char* card : kPlayingCards)
            if (Util::isHavingItem(card)) Util::saveRemoveItem(card);
    }

    std::vector<std::string> held;
    for (const std::string& id : Util::ItemList())
        if (Util::isHavingItem(id)) held.push_back(id);
    // A held item that the inventory order does not list would otherwise
    // vanish from the bar for good: place it after the listed ones.
    for (const std::string& id : HeldOutsideOrder()) held.push_back(id);

    const std::size_t slots = itemList.size();
    // More held items than slots: the bar pages rather than hide the rest.
    const std::size_t pages = std::max<std::size_t>(1, (held.size() + slots - 1) / std::max<std::size_t>(1, slots));
    getItems.assign(pages * slots, kNone);
    std::copy(held.begin(), held.end(), getItems.begin());
    for (Node* bg : itemBgList) bg->setColor(noncolor);

    if (itemPopPanel && itemPopPanel->parent()) {
        // Lift the pop-up out of the bar onto a canvas drawn after everything
        // else: its cover then takes every tap while it is shown.
        Node* holder = engine().sceneRoot().createChild("ItemPopupCanvas");
        holder->makeCanvas();
        auto owned = itemPopPanel->parent()->detach(itemPopPanel);
        owned->setRect(platform::RectTransform::stretch());
        holder->addChild(std::move(owned));
        popupHost_ = engine().attach<ItemPopupHost>(holder, "ItemPopupHost");
        if (popupHost_) popupHost_->owner = this;
        syncPopupCanvas();
    }
    hideItemPop();
    LoadItem();
}

void ItemManager::onDestroy() {
    // The slots go with the bar's subtree; the pop-up's holder removes itself.
    if (popupHost_) popupHost_->owner = nullptr;
    popupHost_ = nullptr;
    itemPopPanel = itemPopupImage = itemPopupTxt = itemPopupTitle = nullptr;
    itemList.clear();
    itemBgList.clear();
    getItems.clear();
}

void ItemManager::popupGone() {
    popupHost_ = nullptr;
    itemPopPanel = itemPopupImage = itemPopupTxt = itemPopupTitle = nullptr;
}

Node* ItemManager::barCanvas() const {
    const Node* n = &node();
    while (n->parent() && n->parent()->parent()) n = n->parent();
    return const_cast<Node*>(n);
}

void ItemManager::syncPopupCanvas() {
    // The scene's scaler rule may change the bar's canvas after creation
    // (and a window may be resized): the pop-up follows it.
    if (!popupHost_) return;
    // Read through const objects: the writable accessor marks the frame dirty.
    Node& holder = popupHost_->node();
    const Node* canvas = barCanvas();
    platform::CanvasScaler want = canvas && canvas->isCanvas() ? canvas->canvas() : platform::CanvasScaler{};
    want.sortOrder = kPopupSortOrder;
    const platform::CanvasScaler& have = std::as_const(holder).canvas();
    if (have.matchWidthOrHeight != want.matchWidthOrHeight || have.referenceResolution.x != want.referenceResolution.x ||
        have.referenceResolution.y != want.referenceResolution.y || have.sortOrder != want.sortOrder)
        holder.makeCanvas(want);
}

void ItemPopupHost::update() {
    if (!owner) {
        engine().destroy(&node());
        return;
    }
    owner->syncPopupCanvas();
}

void ItemPopupHost::onDestroy() {
    if (owner) owner->popupGone();
    owner = nullptr;
}

// --- Selection -----------------------------------------------------------------

void ItemManager::SelectItem(int id) {
    const int slots = slotCount();
    const int entry = page_ * slots + id;
    if (id < 0 || id >= slots || entry >= static_cast<int>(getItems.size())) return;
    const std::string t = getItems[entry];

    if (isButtleMode) {
        SelectItemAction(t);
        return;
    }
    // The working remote is used, never selected.
    if (t == Const::ITEM_23) {
        SelectItemAction(Const::ITEM_23);
        return;
    }
    if ((selectedItem == inventory::WIND_UP_DOLL && t == inventory::WIND_UP_KEY) ||
        (selectedItem == inventory::WIND_UP_KEY && t == inventory::WIND_UP_DOLL)) {
        SelectItemAction(inventory::WIND_UP_RESULT);
        return;
    }
    if (auto combo = inventory::findCombination(selectedItem, t)) {
        ExchangeItems({combo->a, combo->b}, combo->result);
        if (std::string(combo->result) == Const::ITEM_01) {
            // The screwdriver is recorded before the player confirms it.
            KeyValueStore::Group screwdriver;
            Util::saveRemoveItem(Const::ITEM_02);
            Util::saveRemoveItem(Const::ITEM_03);
            Util::saveGetItem(Const::ITEM_01);
        }
        applySelection(id, false);
        return;
    }
    applySelection(id, t != selectedItem);
}

void ItemManager::applySelection(int slot, bool selecting) {
    selectedItem = selecting ? getItems[page_ * slotCount() + slot] : "";
    for (int i = 0; i < static_cast<int>(itemBgList.size()); ++i)
        itemBgList[i]->setColor(selecting && i == slot ? selectedcolor : noncolor);
}

void ItemManager::ExchangeItems(const std::vector<std::string>& ingredients, const std::string& result) {
    KeyValueStore::Group exchange;
    for (const std::string& ingredient : ingredients) DeleteItem(ingredient);
    // Recorded in the same step as the removal: an app closed before OK
    // must not lose both ingredients and the result.
    SaveItemGet(result);
    getItemPopup(result);
}

// --- Pick-up -------------------------------------------------------------------

void ItemManager::getItemPopup(const std::string& itemName) {
    // Never refused for lack of room: the caller has usually hidden the
    // item's source already, and a full bar simply gains a page.
    if (!itemPopPanel) return;
    tappedItem = itemName;
    showPicture(itemPopupImage, getItemSprite(itemName));
    if (itemPopupTxt) itemPopupTxt->setText(Const::GetItemDesc(itemName));
    if (itemPopupTitle)
        itemPopupTitle->setText(Util::isSuiriItem(itemName) ? "手がかりを手に入れた" : "アイテムを手に入れた");
    syncPopupCanvas();
    itemPopPanel->setActive(true);
    SoundControl::Instance()->playSE(SEConst::SE_get, false);
}

void ItemManager::onTapItemGetOk() {
    hideItemPop();
    if (!Util::isSuiriItem(tappedItem)) AddItem(tappedItem);
    LoadItem();
    SaveItemGet(tappedItem);
    if (callback.size() > 0) callback();
}

void ItemManager::hideItemPop() {
    if (itemPopPanel) itemPopPanel->setActive(false);
}

// --- Contents ------------------------------------------------------------------

void ItemManager::AddItem(const std::string& itemName) {
    const int slots = slotCount();
    if (slots == 0) return;
    auto it = std::find(getItems.begin(), getItems.end(), kNone);
    if (it == getItems.end()) {
        getItems.resize(getItems.size() + static_cast<std::size_t>(slots), kNone);
        it = getItems.end() - slots;
    }
    *it = itemName;
    // Show the page it landed on, so the player sees where it went.
    page_ = static_cast<int>(it - getItems.begin()) / slots;
    LoadItem();
    recolourForPage();
}

void ItemManager::DeleteItem(const std::string& itemName) {
    auto it = std::find(getItems.begin(), getItems.end(), itemName);
    if (it == getItems.end()) return;
    const int entry = static_cast<int>(it - getItems.begin());
    *it = kNone;
    const int slot = entry - page_ * slotCount();
    if (slot >= 0 && slot < static_cast<int>(itemBgList.size())) itemBgList[slot]->setColor(noncolor);
    Util::saveRemoveItem(itemName);
    selectedItem = "";
    foldPages();
    LoadItem();
}

void ItemManager::foldPages() {
    const std::size_t slots = itemList.size();
    if (slots == 0 || getItems.size() <= slots) return;
    const int before = page_;
    if (static_cast<std::size_t>(GetHavingCount()) <= slots) {
        // Back to one page, as a bar of twelve looks: the later pages' items
        // move into the first page's holes, in order.
        std::vector<std::string> rest(getItems.begin() + slots, getItems.end());
        getItems.resize(slots);
        for (const std::string& id : rest) {
            if (id == kNone) continue;
            *std::find(getItems.begin(), getItems.end(), kNone) = id;
        }
        page_ = 0;
    } else {
        while (getItems.size() > slots &&
               std::all_of(getItems.end() - slots, getItems.end(), [](const std::string& s) { return s == kNone; }))
            getItems.resize(getItems.size() - slots);
        page_ = std::min(page_, pageCount() - 1);
    }
    if (page_ != before || getItems.size() == slots) recolourForPage();
}

void ItemManager::SaveItemGet(const std::string& name) {
    KeyValueStore::Group pickUp;
    Util::saveGetItem(name);
    Util::saveHavingItem(name);
}

void ItemManager::LoadItem() {
    const int slots = slotCount();
    for (int i = 0; i < slots; ++i) {
        const std::size_t entry = static_cast<std::size_t>(page_ * slots + i);
        const std::string& id = entry < getItems.size() ? getItems[entry] : kNone;
        if (id != kNone) {
            showPicture(itemList[i], getItemSprite(id));
            itemList[i]->setActive(true);
        } else {
            itemList[i]->setActive(false);
        }
    }
    const int pages = pageCount();
    if (pageTab) pageTab->setActive(pages > 1);
    if (pageLabel) pageLabel->setText(std::to_string(page_ + 1) + "/" + std::to_string(pages));
}

int ItemManager::GetHavingCount() const {
    return static_cast<int>(std::count_if(getItems.begin(), getItems.end(), [](const std::string& s) { return s != kNone; }));
}

bool ItemManager::isHavingSuiriItem() const {
    int count = 0;
    for (const std::string& id : getItems) {
        if (id == kNone || !Util::isSuiriItem(id)) continue;
        ++count;
        platform::log::debug("isHavingSuiriItem:" + std::to_string(count) + " name:" + id);
    }
    return count > 0;
}

void ItemManager::ShowButtleItem() {
    isButtleMode = true;
    std::vector<std::string> evidence;
    for (const std::string& id : Util::ButtleItemList())
        if (Util::isGetItem(id)) evidence.push_back(id);
    const std::size_t slots = itemList.size();
    const std::size_t pages = std::max<std::size_t>(1, (evidence.size() + slots - 1) / std::max<std::size_t>(1, slots));
    getItems.assign(pages * slots, kNone);
    std::copy(evidence.begin(), evidence.end(), getItems.begin());
    page_ = 0;
    LoadItem();
}

// --- Paging --------------------------------------------------------------------

int ItemManager::pageCount() const {
    const std::size_t slots = itemList.size();
    return slots == 0 ? 1 : std::max(1, static_cast<int>((getItems.size() + slots - 1) / slots));
}

void ItemManager::NextPage() {
    SoundControl::Instance()->playSE(SEConst::SE_tap, false);
    page_ = (page_ + 1) % pageCount();
    LoadItem();
    recolourForPage();
}

void ItemManager::recolourForPage() {
    // The highlight follows the selected item, not the slot position.
    const int slots = slotCount();
    for (int i = 0; i < static_cast<int>(itemBgList.size()); ++i) {
        const std::size_t entry = static_cast<std::size_t>(page_ * slots + i);
        const bool on = !selectedItem.empty() && entry < getItems.size() && getItems[entry] == selectedItem;
        itemBgList[i]->setColor(on ? selectedcolor : noncolor);
    }
}

// --- Callbacks and pictures ----------------------------------------------------

int ItemManager::AddCallback(Callback cb) { return callback.add(std::move(cb)); }
void ItemManager::DeleteCallback(int token) { callback.remove(token); }
void ItemManager::DeleteCallbackAll() { callback.clear(); }

std::vector<std::string> ItemManager::HeldOutsideOrder() {
    std::vector<std::string> out;
    for (int n = 1; n <= 103; ++n) {
        const std::string id = itemId(n);
        if (!listed(id) && !Util::isSuiriItem(id) && Util::isHavingItem(id)) out.push_back(id);
    }
    return out;
}

std::string ItemManager::getItemSprite(const std::string& itemName) {
    if (itemName.empty() || itemName == kNone) return "";
    const std::string path = "Item/" + itemName;
    if (!platform::assets::find(path, {".svg", ".png"})) {
        platform::log::error("picture not found: " + path);
        return "";
    }
    return path;
}

QUORRIN_COMPONENT(ItemManager)
QUORRIN_COMPONENT(ItemPopupHost)
