#include "stage/room_controller.h"

#include "audio/sound_control.h"
#include "platform/engine.h"
#include "platform/node.h"

void RoomController::bindRoom(platform::Binder& b) { b.field("dark", dark); }

void RoomController::Light(bool isOn) {
    if (dark) dark->setActive(!isOn);
}

bool RoomController::onBack() {
    return engine().tapReachable(*this, [](const platform::TapBinding& b) {
        return b.operation.rfind("Close", 0) == 0 || b.operation.rfind("Hide", 0) == 0;
    });
}

void RoomController::scheduleStep(const std::string& operation, double seconds, platform::Node* closeUp) {
    ++pendingSteps_;
    startRoutine(stepAfter(operation, engine().time() + seconds, closeUp));
}

// Watches every frame rather than only at the due time: a room left and
// entered again, or a close-up closed and opened again, still drops the step.
// The first look is a frame later, so a close-up shown right after its step
// was scheduled counts as open.
platform::Routine RoomController::stepAfter(std::string operation, double due, platform::Node* closeUp) {
    for (;;) {
        co_await platform::nextFrame();
        const bool roomShown = node().activeInHierarchy();
        const bool closeUpShown = !closeUp || (!closeUp->destroyed() && closeUp->activeInHierarchy());
        if (!roomShown || !closeUpShown) break;
        if (engine().time() + 1e-9 >= due) {
            --pendingSteps_;
            callOperation(operation);
            co_return;
        }
    }
    --pendingSteps_;
}

void RoomController::show(platform::Node* n) {
    if (n) n->setActive(true);
}

void RoomController::hide(platform::Node* n) {
    if (n) n->setActive(false);
}

bool RoomController::shown(const platform::Node* n) { return n && n->activeSelf(); }

void RoomController::playSE(const std::string& name) { SoundControl::Instance()->playSE(name, false); }
