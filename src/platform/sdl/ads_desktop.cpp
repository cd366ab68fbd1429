/*
 * Turns the simulated client's state into a list of sample ads to draw, and logs review requests
 * instead of showing a prompt.
 */
#include "platform/sdl/ads_desktop.h"

#include "platform/log.h"

namespace platform {

DesktopAdClient::DesktopAdClient()
    : SimulatedAdClient(Timing{kLoadSeconds, kInterstitialSeconds, kRewardedSeconds}) {}

std::vector<PlaceholderAd> DesktopAdClient::visibleAds() const {
    std::vector<PlaceholderAd> out;
    // This order is the drawing order and also decides visibleAd, which takes the last entry, so
    // the full-screen formats must stay after the banners.
    for (AdFormat f : {AdFormat::Banner, AdFormat::MediumRectangle, AdFormat::Interstitial, AdFormat::Rewarded})
        if (isShowing(f)) out.push_back({f, unitId(f), isBannerFormat(f) ? 0.0 : remainingSeconds(f)});
    return out;
}

std::optional<PlaceholderAd> DesktopAdClient::visibleAd() const {
    auto all = visibleAds();
    if (all.empty()) return std::nullopt;
    return all.back();
}

void DesktopReviewService::requestReview() {
    log::debug("review requested: the desktop has no store review prompt");
}

}  // namespace platform
