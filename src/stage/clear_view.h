// The "Clear" overlay shown once a stage has been recorded as cleared: the
// music stops, the clear jingle plays, the banner gives way to the medium
// rectangle, and the player picks the next stage or the stage select (each
// after an interstitial) or shares the clear. After stages 3 and 8 the
// store's review prompt is asked for. Stage 9 uses a variant without
// buttons that moves on to stage 1 by itself.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class ClearView : public platform::Component {
public:
    static constexpr int kNextStage = 1000;
    static constexpr int kStageSelect = 2000;
    // kNextStage or kStageSelect, half a second after the button.
    static platform::Event<int> Clear_Select;

    void bind(platform::Binder& b) override;
    void onDestroy() override;

    void Show();
    void ShowClear09();
    void ShowClear09_2();
    void SelectNext();
    void SelectStage();
    // 1 Twitter, 2 LINE; the message names the stage being played.
    void OpenWeb(int v);
    void HideNext();
    void HideSelect();
    void ShowReviewRequest();
    void RequestReview();

    // "…のステージ<n>をクリアしたよ！"
    static std::string ClearMessage(int stage);

    platform::Node* nextBtn = nullptr;
    platform::Node* selectBtn = nullptr;
    // Optional: the line under the banner naming the stage.
    platform::Node* stage_title = nullptr;
    // Set by the first of the two buttons; the overlay takes one press only.
    bool isLoading = false;

private:
    static int stage();
    void showStageTitle();
};
