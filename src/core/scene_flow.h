// What every scene controller does first, and the screen-shape rule.
#pragma once

#include <initializer_list>

namespace platform {
class Node;
}

namespace Util {

// True when height / width, computed in single precision and compared
// widened to double, is at most 1.77: tablets and 16:9 screens. Such screens
// match the UI scaler to the height; taller phones match the width.
bool isVertically(float width, float height);

// The UI scaler's width/height match for the current screen: 1 or 0.
float UIScalerMatch();

// The internet is reachable by any means.
bool CheckNetworkState();

// The creation guard, then the scaler rule. Every scene controller calls
// this first in awake(): without the persistent "GameManager" object it
// switches to the splash scene and returns false (the controller then does
// nothing more); otherwise it sets the match of each given canvas.
bool EnterScene(std::initializer_list<platform::Node*> canvases);

}  // namespace Util
