#include "core/splash_manager.h"

#include "core/progress.h"
#include "core/scene_flow.h"
#include "core/scene_names.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/store.h"

void SplashManager::bind(platform::Binder& b) {
    b.field("canvasUI", canvasUI);
    b.op("GoTitle", &SplashManager::GoTitle);
}

void SplashManager::awake() {
    // Only the look: the splash is where the guard sends everyone, so it has none.
    if (canvasUI) canvasUI->canvas().matchWidthOrHeight = Util::UIScalerMatch();
}

void SplashManager::start() {
    platform::log::setEnabled(false);
    if (engine().isDev()) {
        // The developer starts every run from the same place: the opening
        // stories seen, nothing else, so continue is available.
        platform::log::setEnabled(true);
        KeyValueStore::DeleteAll();
        Util::saveWatchedStory(0);
        Util::saveWatchedStory(1);
    }
    invoke("GoTitle", 0.5);
}

void SplashManager::GoTitle() { engine().loadScene(Util::TITLE_SCENE); }

QUORRIN_COMPONENT(SplashManager)
