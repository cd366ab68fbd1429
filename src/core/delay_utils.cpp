/*
 * Passes each delayed call on to whichever engine is current, moving the callback; the form with
 * an owner hands that node over too.
 */
#include "core/delay_utils.h"

#include "platform/engine.h"

void DelayUtils::CallWaitForSeconds(float seconds, std::function<void()> callback) {
    platform::Engine::current().delayedCall(seconds, std::move(callback));
}

void DelayUtils::CallWaitForSeconds(platform::Node* owner, float seconds, std::function<void()> callback) {
    platform::Engine::current().delayedCall(owner, seconds, std::move(callback));
}
