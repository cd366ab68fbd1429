// One cell of the item list or the deduction notebook. Built from the cell
// template (assets/layouts/inventory/ItemCell.json): the card in its locked
// look with its picture itemImg. Only a cell showing something the player
// has reacts to taps.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class ItemListObj : public platform::Component {
public:
    // Raised with the cell's index when a filled cell is tapped.
    static platform::Event<int> Item_Select;

    void bind(platform::Binder& b) override;
    void start() override;
    void onDestroy() override;

    void Select();
    void SetValue(int ind, const std::string& img_name);
    void Reload(bool isHav);
    static std::string getItemSprite(const std::string& itemName);

    platform::Node* itemImg = nullptr;
    platform::Node* caption = nullptr;  // optional label under the picture
    int index = 0;
    std::string itemname;
    bool isHaving = false;

private:
    platform::Node* card = nullptr;
};
