// The stage select: one button per unlocked stage, and back to the title.
// Stage n (2 to 9) opens once stage n - 1 is cleared; stage 10 also needs
// the deduction battle won (story 30 watched).
#pragma once

#include <vector>

#include "platform/component.h"

class StageSelectManager : public platform::Component {
public:
    void bind(platform::Binder& b) override;
    void awake() override;
    void onDestroy() override;
    bool onBack() override;

    void SelectStage(int st);
    void SelectBack();
    void LoadStage();

    // Whether the button of stage k + 1 is shown (the unlock rule).
    static bool isStageOpen(int k);

    platform::Node* canvasUI = nullptr;
    std::vector<platform::Node*> stage_on;
    // The stage titles under the buttons, same index.
    std::vector<platform::Node*> stage_title;
    platform::Node* cover = nullptr;

private:
    bool entered_ = false;
    int refusedToken_ = 0;
};
