/*
 * Plays the tap sound and raises Rimokon_Select with 1, 0 or 999; it keeps no state and leaves
 * itself open, and the back key goes through the close button's own tap, so both ways out behave
 * alike.
 */
#include "stage/rimokon_view.h"

#include "core/objects.h"
#include "platform/engine.h"

platform::Event<int> RimokonView::Rimokon_Select;

void RimokonView::bind(platform::Binder& b) {
    // Layout taps pass integers: SelectSwitch(1) is ON, SelectSwitch(0) OFF.
    b.op("SelectSwitch", std::function<void(int)>([this](int on) { SelectSwitch(on != 0); }));
    b.op("CloseRimokon", &RimokonView::CloseRimokon);
}

void RimokonView::SelectSwitch(bool isOn) {
    Util::PlayTap();
    Rimokon_Select(isOn ? 1 : 0);
}

void RimokonView::CloseRimokon() {
    Util::PlayTap();
    Rimokon_Select(999);
}

bool RimokonView::onBack() { return engine().tapReachable(*this, platform::Engine::boundTo({"CloseRimokon"})); }

QUORRIN_COMPONENT(RimokonView)
