// The "Zenmai" overlay: the tin doll being wound, in three pictures, after
// which the stage controller hands over the key that drops out of it.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"

class ZenmaiView : public platform::Component {
public:
    // 0 the sequence is over, 999 closed early.
    static platform::Event<int> Zenmai_Select;

    void bind(platform::Binder& b) override;
    void onDestroy() override;

    // Starts the sequence from its first picture.
    void ShowZenmaiView();
    // One step on, scheduled: 2 s after the start, then 1 s apart.
    void ShowZenmaiNext();
    void CloseZenmai();

    std::vector<platform::Node*> zenmaiImgs;  // the three pictures, in order
};
