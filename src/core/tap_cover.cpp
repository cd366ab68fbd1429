#include "core/tap_cover.h"

#include "platform/node.h"

void Util::ShowTapCover(platform::Node& owner, platform::Node*& cover, bool on) {
    if (!cover) {
        if (!on) return;
        cover = owner.createChild("tapCover");
        platform::CanvasScaler scaler;
        scaler.sortOrder = kTapCoverSortOrder;
        cover->makeCanvas(scaler);
        cover->setBlocksInput(true);
    }
    cover->setActive(on);
}
