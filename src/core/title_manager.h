// The title screen: new game, continue to the stage select, the option
// overlay, sharing, and once after the game is finished a review request.
// Whether progress exists is one fact: story 0 has been watched.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/geometry.h"

class OptionView;
class CheckDialog;
class OKDialog;

class TitleManager : public platform::Component {
public:
    // Message ids of the title's yes/no questions.
    static constexpr int DIALOG_DELETE_DATA = 3;
    static constexpr int DIALOG_REVIEW = 4;

    TitleManager();

    void bind(platform::Binder& b) override;
    void awake() override;
    void onDestroy() override;

    void SelectNewGame();
    void SelectContinue();
    void ShowSetting();
    void CloseSetting();
    // 1 Twitter, 2 LINE.
    void OpenWeb(int v);
    void DeleteDialogShow();

    void SelectDialog(int mid, int v);
    void DialogClose();
    void Option_Select(int id);

    OptionView* optionView = nullptr;
    platform::Node* canvasUI = nullptr;
    platform::Node* continueBtn = nullptr;
    CheckDialog* checkDialog = nullptr;
    OKDialog* okDialog = nullptr;
    platform::Color gray_color;

private:
    bool entered_ = false;
    int selectToken_ = 0, closeToken_ = 0, optionToken_ = 0;
    platform::Node* tapCover_ = nullptr;
    // Leaves for `scene` after 0.3 s; nothing is tapped meanwhile.
    void leaveFor(const std::string& scene);
};
