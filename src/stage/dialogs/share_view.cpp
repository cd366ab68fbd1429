/*
 * Offers the recommendation message for posting on Twitter or LINE. Closing is only announced, as
 * 999 through Share_Select, and the overlay does not hide itself.
 */
#include "stage/dialogs/share_view.h"

#include "core/objects.h"
#include "platform/engine.h"
#include "services/share_links.h"

platform::Event<int> ShareView::Share_Select;

void ShareView::bind(platform::Binder& b) {
    b.op("CloseSns", &ShareView::CloseSns);
    b.op("OpenWeb", &ShareView::OpenWeb);
}

void ShareView::CloseSns() {
    Util::PlayTap();
    Share_Select(999);
}

void ShareView::OpenWeb(int v) {
    Util::PlayTap();
    // 1 is Twitter and 2 is LINE; other values only play the tap sound.
    if (v == 1) platform::Engine::current().openURL(Util::TwitterShareURL(Util::SHARE_MESSAGE));
    else if (v == 2) platform::Engine::current().openURL(Util::LineShareURL(Util::SHARE_MESSAGE));
}

bool ShareView::onBack() { return engine().tapReachable(*this, platform::Engine::boundTo({"CloseSns"})); }

QUORRIN_COMPONENT(ShareView)
