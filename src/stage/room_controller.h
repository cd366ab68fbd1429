// What every room controller shares: its dark overlay and Light(), and the
// small helpers the forty rooms use (show, hide, sound). A room never calls
// the stage controller: it raises its own process-wide room event
// (`SelectSt01_01` ... declared in each room class) and the stage decides.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class RoomController : public platform::Component {
public:
    // Shows the room's dark overlay exactly when the light is off.
    void Light(bool isOn);

    platform::Node* dark = nullptr;

protected:
    // Binds the fields every room has; each room calls it from bind().
    void bindRoom(platform::Binder& b);

    static void show(platform::Node* n);
    static void hide(platform::Node* n);
    static bool shown(const platform::Node* n);
    static void playSE(const std::string& name);
};
