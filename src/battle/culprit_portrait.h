// The culprit's portrait, as the battle and the ending both show it: one of
// the five expressions, and fades of its alpha.
#pragma once

#include <functional>

#include "platform/component.h"

namespace culprit {

// Shows the portrait with expression 1..5 ("Buttle/duro_01" ... "_05").
void show(platform::Node* chara, int expression);
// Sets the alpha to `from` and tweens it to `to`; the tween belongs to `owner`.
platform::Component::TweenId fade(platform::Component& owner, platform::Node* chara, float from, float to,
                                  double seconds, std::function<void()> onDone = {});

}  // namespace culprit
