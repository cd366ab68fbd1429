// The delayed call every timed transition uses (scene switches 0.3 s or
// 0.5 s after a button, events raised later).
#pragma once

#include <functional>

namespace platform {
class Node;
}

class DelayUtils {
public:
    // A one-shot timer that belongs to no object: it still fires after a
    // scene switch.
    static void CallWaitForSeconds(float seconds, std::function<void()> callback);
    // The same, dropped if `owner` is destroyed before it fires.
    static void CallWaitForSeconds(platform::Node* owner, float seconds, std::function<void()> callback);
};
