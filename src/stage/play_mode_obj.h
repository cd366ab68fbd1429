// The bar over the current room: stage title, the two movement arrows and
// the item-list and menu buttons. It decides nothing itself: every tap
// becomes a process-wide event for the active stage controller, which also
// switches the bar between its three looks (default, pop, hidden).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"

class PlayModeObj : public platform::Component {
public:
    // Shared by every bar; only the active stage scene has one.
    static platform::Event<> SelectRight;
    static platform::Event<> SelectLeft;
    static platform::Event<> ShowItemView;
    static platform::Event<> ShowMenu;

    void bind(platform::Binder& b) override;
    void onDestroy() override;

    void SetTitle(const std::string& txt);
    void TapRight();
    void TapLeft();
    void TapItemView();
    void TapMenu();

    // The arrow group's own flag: the mode last set by ShowDefaultMode or
    // ShowPopMode, also while the whole bar is hidden.
    bool IsMovePartsShow() const;
    void ShowDefaultMode();
    void ShowPopMode();
    // Hides the bar's own object only; the parts inside keep their flags.
    void HideAllParts();
    // The arrows of room position 0..3: no left arrow in the first room, no
    // right arrow in the last.
    void LoadMoveParts(int position_id);

    platform::Node* Title = nullptr;
    platform::Node* MoveParts = nullptr;
    platform::Node* MoveParts_Left = nullptr;
    platform::Node* MoveParts_Right = nullptr;
    std::vector<platform::Node*> menuBtns;
};
