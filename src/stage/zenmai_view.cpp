#include "stage/zenmai_view.h"

#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "core/objects.h"
#include "platform/node.h"

platform::Event<int> ZenmaiView::Zenmai_Select;

namespace {
constexpr double kFirstPicture = 2.0;  // the winding
constexpr double kLaterPictures = 1.0;

bool shown(const std::vector<platform::Node*>& imgs, std::size_t i) {
    return i < imgs.size() && imgs[i] && imgs[i]->activeSelf();
}
void setShown(const std::vector<platform::Node*>& imgs, std::size_t i, bool on) {
    if (i < imgs.size() && imgs[i]) imgs[i]->setActive(on);
}
}  // namespace

void ZenmaiView::bind(platform::Binder& b) {
    b.fields("zenmaiImgs", zenmaiImgs);
    b.op("ShowZenmaiNext", &ZenmaiView::ShowZenmaiNext);
    b.op("CloseZenmai", &ZenmaiView::CloseZenmai);
}

void ZenmaiView::onDestroy() { Util::DestroyReferenced(zenmaiImgs); }

void ZenmaiView::ShowZenmaiView() {
    // A fresh start: no step of an earlier run may still be pending, or the
    // sequence would end twice.
    cancelInvoke("ShowZenmaiNext");
    setShown(zenmaiImgs, 1, false);
    setShown(zenmaiImgs, 2, false);
    node().setActive(true);
    setShown(zenmaiImgs, 0, true);
    invoke("ShowZenmaiNext", kFirstPicture);
}

void ZenmaiView::ShowZenmaiNext() {
    if (shown(zenmaiImgs, 0)) {
        setShown(zenmaiImgs, 0, false);
        setShown(zenmaiImgs, 1, true);
        invoke("ShowZenmaiNext", kLaterPictures);
    } else if (shown(zenmaiImgs, 1)) {
        // The key comes loose.
        if (SoundControl* sc = SoundControl::Instance()) sc->playSE(SEConst::SE_door_unlock, false);
        setShown(zenmaiImgs, 1, false);
        setShown(zenmaiImgs, 2, true);
        invoke("ShowZenmaiNext", kLaterPictures);
    } else if (shown(zenmaiImgs, 2)) {
        setShown(zenmaiImgs, 2, false);
        Zenmai_Select(0);
        node().setActive(false);
    }
}

void ZenmaiView::CloseZenmai() {
    // Closed early: the rest of the sequence must not hand over the key.
    cancelInvoke("ShowZenmaiNext");
    node().setActive(false);
    Zenmai_Select(999);
}

QUORRIN_COMPONENT(ZenmaiView)
