// Ads and review prompt for the window build. There is no ad network on the
// desktop, so the client stands in with clearly marked placeholders: what to
// draw is described by visibleAds(), the renderer does the drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform {

struct PlaceholderAd {
    AdFormat format;
    std::string unitId;
    double remainingSeconds;  // full-screen: until it closes by itself; banners: 0
};

// Loads succeed after half a second of game time; an interstitial closes by
// itself after 2 s, the rewarded "video" pays and closes after 3 s.
class DesktopAdClient : public SimulatedAdClient {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kInterstitialSeconds = 2.0;
    static constexpr double kRewardedSeconds = 3.0;

    DesktopAdClient();

    // Bottom to top: the banner views that show, then an open full-screen ad.
    std::vector<PlaceholderAd> visibleAds() const;
    // The top-most of visibleAds(), if any.
    std::optional<PlaceholderAd> visibleAd() const;
    // The player closes the open full-screen ad early (no reward).
    void dismiss() { closeEarly(); }
};

class DesktopReviewService : public ReviewService {
public:
    void requestReview() override;
};

}  // namespace platform
