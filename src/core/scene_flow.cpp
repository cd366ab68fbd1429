/*
 * Picks the UI scaling for the current screen and guards scene entry. EnterScene() joins the two,
 * looking for the GameManager tag before it touches a canvas.
 */
#include "core/scene_flow.h"

#include "core/scene_names.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace Util {

bool isVertically(float width, float height) {
    const float ratio = height / width;
    return static_cast<double>(ratio) <= 1.77;
}

float UIScalerMatch() {
    const platform::Vec2 screen = platform::Engine::current().screenSize();
    // A 1536x2048 screen has ratio 1.33 and gives 1; 1080x2400 has 2.22 and gives 0.
    return isVertically(screen.x, screen.y) ? 1.0f : 0.0f;
}

bool CheckNetworkState() { return platform::Engine::current().isNetworkReachable(); }

bool EnterScene(std::initializer_list<platform::Node*> canvases) {
    auto& engine = platform::Engine::current();
    if (!engine.findWithTag("GameManager")) {
        // Entered without the start-up: go through the splash like a launch.
        engine.loadScene(SPLASH_SCENE);
        return false;
    }
    const float match = UIScalerMatch();
    for (platform::Node* canvas : canvases)
        if (canvas) canvas->canvas().matchWidthOrHeight = match;
    return true;
}

}  // namespace Util
