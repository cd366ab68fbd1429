// What every room controller shares: its dark overlay and Light(), its timed
// steps, and the small helpers the forty rooms use (show, hide, sound). A
// room never calls the stage controller: it raises its own process-wide room
// event (`SelectSt01_01` ... declared in each room class) and the stage
// decides.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/event.h"

class RoomController : public platform::Component {
public:
    // Shows the room's dark overlay exactly when the light is off; a room
    // whose darkness depends on its own state overrides it.
    virtual void Light(bool isOn);

    // The back key closes the open close-up: its close control is a tap
    // bound to one of the room's Close... or Hide... operations.
    bool onBack() override;

    // Runs this room's bound operation `operation` after `seconds`, as a step
    // that belongs to the room (and to `closeUp` when given): it is dropped
    // when the player leaves the room, when `closeUp` is hidden before it
    // falls due, or when the scene ends. Every delayed step of a room uses it,
    // so a step never acts on a room or a close-up the player has left.
    void scheduleStep(const std::string& operation, double seconds, platform::Node* closeUp = nullptr);
    // True while a step from scheduleStep waits. A close-up's close button
    // ignores taps meanwhile, so the player cannot drop a sequence half done.
    bool stepPending() const { return pendingSteps_ > 0; }

    platform::Node* dark = nullptr;

protected:
    // Binds the fields every room has; each room calls it from bind().
    void bindRoom(platform::Binder& b);

    static void show(platform::Node* n);
    static void hide(platform::Node* n);
    static bool shown(const platform::Node* n);
    static void playSE(const std::string& name);

private:
    platform::Routine stepAfter(std::string operation, double due, platform::Node* closeUp);
    int pendingSteps_ = 0;
};
