// The launch scene: sets up the debug log (and, at the developer's desk, a
// known progress), then goes to the title after 0.5 s. The scene also
// carries the persistent GameManager object.
#pragma once

#include "platform/component.h"

class SplashManager : public platform::Component {
public:
    void bind(platform::Binder& b) override;
    void awake() override;
    void start() override;
    void GoTitle();

    platform::Node* canvasUI = nullptr;
};
