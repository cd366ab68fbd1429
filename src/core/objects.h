// Small helpers shared by the controllers and views.
#pragma once

#include <vector>

namespace platform {
class Node;
}

namespace Util {

// Destroys an object a controller references, when the controller itself
// goes away. Objects inside a subtree that is already being destroyed go
// with it and are left alone, so nothing is destroyed twice.
void DestroyReferenced(platform::Node* n);
void DestroyReferenced(const std::vector<platform::Node*>& nodes);

// The "tap" effect every button plays before acting.
void PlayTap();

}  // namespace Util
