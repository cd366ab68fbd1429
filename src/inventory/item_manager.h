// The inventory bar of every stage scene and of the deduction battle: twelve
// slots of held items, selection (the item a room tap "uses"), combination of
// two held items, the modal pick-up pop-up, and battle mode, where the slots
// show the obtained evidence and a tap presents it.
//
// The persisted flags are the truth across scenes (obtained, held); the bar
// is rebuilt from them when it is created and kept in step afterwards.
//
// Layout (assets/layouts/inventory/ItemBar.json): itemPopPanel with
// itemPopupImage, itemPopupTxt, optionally itemPopupTitle, and an OK button
// bound to onTapItemGetOk; itemList[0..11] (slot pictures, tap SelectItem(i)) and itemBgList[0..11]
// (their selection layers); pageTab with pageLabel (tap NextPage), shown
// only when more items are held than the bar has slots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"

class ItemPopupHost;

class ItemManager : public platform::Component {
public:
    using Callback = std::function<void()>;

    // Raised for the light remote control, the wind-up pair and every slot
    // tap in battle mode.
    static platform::Event<std::string> SelectItemAction;

    // The pop-up is lifted out of the bar onto a canvas of its own with this
    // sort order, so that it covers the whole scene and swallows every tap
    // beneath it, whatever the scene builds after the bar.
    static constexpr int kPopupSortOrder = 50;
    // The canvas the bar is drawn on (its top-level object).
    platform::Node* barCanvas() const;

    void bind(platform::Binder& b) override;
    void awake() override;
    void onDestroy() override;

    // Tap on the visible slot with this index.
    void SelectItem(int id);
    std::string GetSelectItem() const { return selectedItem; }
    // Offers an item in the pick-up pop-up; a full bar gains a page.
    void getItemPopup(const std::string& itemName);
    // OK of the pick-up pop-up.
    void onTapItemGetOk();
    void hideItemPop();
    // First empty slot from the left, on a new page when every slot is
    // filled; the bar shows that page. No persistence.
    void AddItem(const std::string& itemName);
    // Removes the item's first slot and clears its held flag.
    void DeleteItem(const std::string& itemName);
    // Obtained and held, without touching the bar.
    void SaveItemGet(const std::string& name);
    void LoadItem();
    int GetHavingCount() const;
    bool isHavingSuiriItem() const;
    void ShowButtleItem();
    // Trades ingredients for a result: they leave the bar, the result is
    // recorded as obtained and held at once and offered in the pop-up, whose
    // OK only places it in the bar. The stage framework uses this for the
    // wind-up's key (item_47); the combination table goes through it too.
    void ExchangeItems(const std::vector<std::string>& ingredients, const std::string& result);

    int AddCallback(Callback callback);
    void DeleteCallback(int token);
    void DeleteCallbackAll();

    static std::string getItemSprite(const std::string& itemName);
    // Held ordinary items the inventory order does not list, by number.
    static std::vector<std::string> HeldOutsideOrder();

    // Paging, when more items are held than there are slots.
    void NextPage();
    int page() const { return page_; }
    int pageCount() const;

    // What the slots hold: one entry per slot of every page.
    const std::vector<std::string>& items() const { return getItems; }
    const std::string& offeredItem() const { return tappedItem; }
    bool buttleMode() const { return isButtleMode; }
    int slotCount() const { return static_cast<int>(itemList.size()); }

    platform::Node* itemPopPanel = nullptr;
    platform::Node* itemPopupImage = nullptr;
    platform::Node* itemPopupTxt = nullptr;
    platform::Node* itemPopupTitle = nullptr;  // optional heading of the card
    std::vector<platform::Node*> itemList;
    std::vector<platform::Node*> itemBgList;
    platform::Node* pageTab = nullptr;
    platform::Node* pageLabel = nullptr;

    static constexpr platform::Color noncolor{1, 0, 1, 0};
    static constexpr platform::Color selectedcolor{1, 0, 1, 1};

private:
    void applySelection(int slot, bool selecting);
    void recolourForPage();
    void foldPages();
    void syncPopupCanvas();
    friend class ItemPopupHost;
    void popupGone();

    std::vector<std::string> getItems;
    std::string tappedItem;
    std::string selectedItem;
    platform::Event<> callback;
    bool isButtleMode = false;
    int page_ = 0;
    ItemPopupHost* popupHost_ = nullptr;
};

// Holds the lifted pop-up on its own top-level canvas: follows the bar's
// scaler rule every frame, and removes itself once the bar is gone. Each
// side forgets the other when destroyed, so neither is ever reached freed,
// in whatever order a scene switch takes them.
class ItemPopupHost : public platform::Component {
public:
    void update() override;
    void onDestroy() override;
    ItemManager* owner = nullptr;
};

// Shows a picture on a node, or nothing at all when the path is empty (a
// plain box would otherwise be drawn).
void showPicture(platform::Node* node, const std::string& path);
