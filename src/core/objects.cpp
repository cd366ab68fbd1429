/*
 * Teardown and tap-sound helpers that do nothing when their target is null or absent, so callers
 * need not check first.
 */
#include "core/objects.h"

#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "platform/engine.h"
#include "platform/node.h"

namespace Util {

void DestroyReferenced(platform::Node* n) {
    if (!n || !platform::Engine::exists()) return;
    // Starts at n itself and climbs to the root; one destroyed ancestor is enough to leave n
    // alone.
    for (platform::Node* p = n; p; p = p->parent())
        if (p->destroyed()) return;
    platform::Engine::current().destroy(n);
}

void DestroyReferenced(const std::vector<platform::Node*>& nodes) {
    for (platform::Node* n : nodes) DestroyReferenced(n);
}

void PlayTap() {
    if (SoundControl* sc = SoundControl::Instance()) sc->playSE(SEConst::SE_tap, false);
}

}  // namespace Util
