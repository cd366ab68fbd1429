// The in-stage menu ("Menu" overlay): options, share, hints, and back to
// the stage select after a confirmation.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class CheckDialog;

class MenuView : public platform::Component {
public:
    // 2 options, 3 share, 4 hints, 999 close.
    static platform::Event<int> Menu_Select;

    void bind(platform::Binder& b) override;
    bool onBack() override;
    void awake() override;
    void onDestroy() override;

    void SelectOption();
    void SelecShare();
    void SelectHint();
    void CloseMenu();
    void SelectStage();
    void SelectDialog(int mid, int v);
    void DialogClose();

    CheckDialog* checkDialog = nullptr;

private:
    int selectToken_ = 0, closeToken_ = 0;
    platform::Node* tapCover_ = nullptr;
};
