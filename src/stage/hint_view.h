// The "Hint" overlay: three hints per stage, shown in order. Hint 1 is free;
// hints 2 and 3 open after a rewarded video, each only once the one before
// has been read. What was opened is remembered per stage in the store, so a
// hint opened once can be read again for free. The ad service finds this
// view by the "Hint" tag of its object to hand over the video's result.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/geometry.h"
#include "services/ad_service.h"

class HintView : public platform::Component, public RewardReceiver {
public:
    // 999: the overlay was closed.
    static platform::Event<int> Hint_Select;

    void bind(platform::Binder& b) override;
    bool onBack() override;
    void onDestroy() override;

    // Shows the list and refreshes its buttons from the store.
    void ShowHintList();
    // A list button: opens hint hid, asking for a video first when needed.
    void SelectHint(int hid);
    void ShowCheckDialog();
    // The confirmation's buttons: 1 watches the video, anything else cancels.
    void CheckSelect(int sid);
    void FinishReward(bool isSuccess, REWARD_TYPE rt) override;
    // Opens hint_id, which also unlocks it for good.
    void ShowHintDetail();
    void HideHintList();
    void HideHintDetail();
    void CloseHint();
    // The notice's own button.
    void HideHintLoading();

    platform::Node* view01 = nullptr;  // the list
    platform::Node* view02 = nullptr;  // "watch a video?"
    platform::Node* view03 = nullptr;  // the hint itself
    std::vector<platform::Node*> hintBtns;        // button i opens hint i + 1
    std::vector<platform::Node*> hintvideoIcons;  // the video marks on them
    platform::Node* detail_title = nullptr;
    platform::Node* detail_desc = nullptr;
    platform::Node* hint_loading = nullptr;  // no video can be played now
    int hint_id = 1;
    platform::Color white_color{1, 1, 1, 1};
    platform::Color gray_color{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};

private:
    static int stage();
};
