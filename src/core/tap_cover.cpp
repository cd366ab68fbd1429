/*
 * Builds a tap cover on first use, then only switches it on and off. All covers share one name,
 * which is how a refused scene switch finds and lowers them without knowing their owners.
 */
#include "core/tap_cover.h"

#include "platform/engine.h"
#include "platform/node.h"

namespace {
// Subscribed with the first cover, for the life of the process.
void lowerOnRefusedSwitch() {
    static const int token = platform::Engine::SceneRefused.add([](const std::string&) { Util::LowerTapCovers(); });
    (void)token;
}
}  // namespace

void Util::ShowTapCover(platform::Node& owner, platform::Node*& cover, bool on) {
    lowerOnRefusedSwitch();
    if (!cover) {
        if (!on) return;
        cover = owner.createChild(kTapCoverName);
        platform::CanvasScaler scaler;
        scaler.sortOrder = kTapCoverSortOrder;
        cover->makeCanvas(scaler);
        cover->setBlocksInput(true);
    }
    cover->setActive(on);
}

void Util::LowerTapCovers() {
    if (!platform::Engine::exists()) return;
    std::vector<platform::Node*> covers;
    platform::Engine::current().forEachLive([&](platform::Node& n) {
        if (n.name() == kTapCoverName && n.blocksInput()) covers.push_back(&n);
    });
    // Lowered after the walk, so no node changes state while the live nodes are being visited.
    for (platform::Node* c : covers) c->setActive(false);
}
