// The share overlay ("Share"): the recommendation message on Twitter or LINE.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class ShareView : public platform::Component {
public:
    // 999 close.
    static platform::Event<int> Share_Select;

    void bind(platform::Binder& b) override;
    bool onBack() override;

    void CloseSns();
    // 1 Twitter, 2 LINE; other values only play the sound.
    void OpenWeb(int v);
};
