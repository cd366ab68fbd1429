// The "Item" overlay of the stage scenes: a choice between the deduction
// notebook and the list of held items, their grids of cells, and three zooms
// (simple: picture and description; document: a casebook page with title
// and scrolling body; pages: the plant encyclopedia, one picture per page).
//
// Layout: assets/layouts/inventory/Item.json; its three zooms are the card
// inventory/ZoomPanel with their own content. Cells come from the template
// inventory/ItemCell, built once per overlay and refreshed at every opening.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"

class ItemListObj;

class ItemView : public platform::Component {
public:
    // Raised with 999 when the overlay is closed.
    static platform::Event<int> ItemView_Select;

    // Grid of the two lists, in reference units.
    static constexpr int kColumns = 4;
    static constexpr float kCellSize = 210;
    static constexpr float kCellPitch = 230;
    // A ruled line lies this far below the top of its line of text, in em:
    // just under the font's glyph box (one em tall), well above the next line.
    static constexpr float kRuleBelowLineTop = 1.1f;
    // Template of one ruled line, repeated down the document zoom's page.
    std::string ruleTemplate = "inventory/PaperRule";

    void bind(platform::Binder& b) override;
    bool onBack() override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    void Show();
    void ShowList(int id);
    void Select(int id);
    void ZoomItem(int id);
    void ZoomSuiriItem(int id);
    void Zoom03Item(int id);
    void Zoom03Tap();
    void CloseZoom();
    void CloseZoom2();
    void CloseZoom3();
    void TapSound();
    void Close();
    // Back from a list to the choice panel.
    void BackToSelect();
    static std::string getItemSprite(const std::string& itemName);

    platform::Node* selectView = nullptr;
    platform::Node* itemListView = nullptr;
    platform::Node* itemListTitle = nullptr;
    std::vector<platform::Node*> list_bases;
    platform::Node* listScroll = nullptr;
    std::string cellTemplate = "inventory/ItemCell";
    platform::Node* itemZoom = nullptr;
    platform::Node* itemZoom_Img = nullptr;
    platform::Node* itemZoom_Text = nullptr;
    platform::Node* itemZoom_Scroll = nullptr;
    platform::Node* itemZoom_More = nullptr;  // "more below" marks, optional
    platform::Node* itemZoom02_More = nullptr;
    platform::Node* itemZoom02 = nullptr;
    platform::Node* itemZoom02_Img = nullptr;
    platform::Node* itemZoom02_Text = nullptr;
    platform::Node* itemZoom02_Text2 = nullptr;
    platform::Node* itemZoom02_Scroll = nullptr;
    // The ruled lines under the body, scrolled with it; optional.
    platform::Node* itemZoom02_Rules = nullptr;
    platform::Node* itemZoom03 = nullptr;
    platform::Node* itemZoom03_Img = nullptr;
    platform::Node* itemZoom03_Page = nullptr;

    bool isSuiriInit = false;
    bool isItemInit = false;
    std::vector<ItemListObj*> itemObjs;
    std::vector<ItemListObj*> suiriObjs;
    std::vector<std::string> itemImgnames;
    int view_id = 0;
    int itemnames_index = 0;

private:
    // Cells for ids, numbered (and placed) from `first` on.
    void buildCells(const std::vector<std::string>& ids, platform::Node* parent, std::vector<ItemListObj*>& out,
                    int first = 0);
    // The item list's names by cell index: the catalogue order, then held
    // items it does not list, in the order they were first shown.
    std::vector<std::string> itemOrder_;
    void placeCell(ItemListObj* cell, int position);
    void showZoomPage();
    // The zooms share their opening, closing and scrolled text.
    void openZoom(platform::Node* zoom);
    void closeZoom(platform::Node* zoom);
    // Sets the text, sizes the scroll view's content to it (the content is
    // the text itself or a page holding it) and scrolls to the top.
    static void showScrollText(platform::Node* scroll, platform::Node* text, const std::string& value);
    // Rules the document page at its text's line pitch, to the page's end.
    void ruleDocumentPage();
    std::vector<platform::Node*> rules_;
    float ruledScale_ = 0;

    int selectToken_ = 0;
};
