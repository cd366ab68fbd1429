#include "stage/room_controller.h"

#include "audio/sound_control.h"
#include "platform/node.h"

void RoomController::bindRoom(platform::Binder& b) { b.field("dark", dark); }

void RoomController::Light(bool isOn) {
    if (dark) dark->setActive(!isOn);
}

void RoomController::show(platform::Node* n) {
    if (n) n->setActive(true);
}

void RoomController::hide(platform::Node* n) {
    if (n) n->setActive(false);
}

bool RoomController::shown(const platform::Node* n) { return n && n->activeSelf(); }

void RoomController::playSE(const std::string& name) { SoundControl::Instance()->playSE(name, false); }
