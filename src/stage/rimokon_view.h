// The "Rimokon" overlay: the light remote control. Its switch and close
// buttons only report; the stage controller sets the light state, reloads
// the room and closes the overlay.
#pragma once

#include "platform/component.h"
#include "platform/event.h"

class RimokonView : public platform::Component {
public:
    // 0 lights off, 1 lights on, 999 close.
    static platform::Event<int> Rimokon_Select;

    void bind(platform::Binder& b) override;
    bool onBack() override;

    void SelectSwitch(bool isOn);
    void CloseRimokon();
};
