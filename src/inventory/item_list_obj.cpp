/*
 * Switches a cell to its found look and reports taps on it. SetValue must come before Reload,
 * which draws the picture of the stored itemname. A tap runs Select, which raises one static event
 * shared by the cells; listeners tell them apart by index alone.
 */
#include "inventory/item_list_obj.h"

#include "inventory/item_manager.h"
#include "platform/log.h"
#include "platform/node.h"

platform::Event<int> ItemListObj::Item_Select;

namespace {
constexpr const char* kFoundCard = "ui/cell";
constexpr platform::Color kFoundCaption{0xC9 / 255.0f, 0xA2 / 255.0f, 0x45 / 255.0f, 1};  // brass
}

void ItemListObj::bind(platform::Binder& b) {
    b.field("itemImg", itemImg);
    b.field("card", card);
    b.field("caption", caption, false);
    b.op("Select", &ItemListObj::Select);
}

void ItemListObj::start() {
    node().setOnTap([this] { Select(); }, platform::TapBinding{this, "Select", {}});
}

void ItemListObj::onDestroy() {
    // itemImg is part of this cell's own subtree and is freed with it.
    itemImg = nullptr;
    card = nullptr;
    caption = nullptr;
}

void ItemListObj::Select() {
    // A cell the player has not filled swallows the tap without raising the event.
    if (!isHaving) return;
    Item_Select(index);
    platform::log::debug("Select!");
}

void ItemListObj::SetValue(int ind, const std::string& img_name) {
    index = ind;
    itemname = img_name;
}

// Passing false only stops taps; picture, card and caption stay as they were.
void ItemListObj::Reload(bool isHav) {
    isHaving = isHav;
    if (!isHav) return;
    showPicture(itemImg, getItemSprite(itemname));
    itemImg->setActive(true);
    // A found card loses its locked look for good.
    if (card) card->setPicture(kFoundCard);
    if (caption) caption->editLabel().color = kFoundCaption;
}

std::string ItemListObj::getItemSprite(const std::string& itemName) { return ItemManager::getItemSprite(itemName); }

QUORRIN_COMPONENT(ItemListObj)
