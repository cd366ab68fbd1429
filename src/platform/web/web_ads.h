// Ads and the review prompt in the browser, through the page's bridge
// (Module.quorrinAds in web/bridges.js). The game's requests go to the
// bridge; the bridge's answers come back through quorrin_ad_event and are
// delivered on the next update(), as an ad SDK's events are. The page as
// shipped has no ad network: every load fails, and the review prompt does
// nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/ads.h"

namespace platform::web {

class WebAdClient : public AdClient {
public:
    WebAdClient();
    ~WebAdClient() override;

    void initialize(std::function<void()> onReady) override;
    void load(AdFormat format, const std::string& unitId) override;
    bool isLoaded(AdFormat format) const override;
    void show(AdFormat format) override;
    void hide(AdFormat format) override;
    void destroy(AdFormat format) override;
    bool isShowing(AdFormat format) const override;
    void update(double gameTimeSeconds) override;
    double nextEventTime() const override;

    // From the bridge: "ready", "loaded", "failed", "opened", "closed",
    // "reward" (detail: the reward type, amount 1).
    void bridgeEvent(const std::string& kind, AdFormat format, const std::string& detail);

private:
    struct State {
        bool loaded = false, showing = false;
    };
    struct Event {
        std::string kind;
        AdFormat format;
        std::string detail;
    };
    State states_[4];
    std::vector<Event> events_;
    std::function<void()> onReady_;
    double now_ = 0;
};

class WebReviewService : public ReviewService {
public:
    void requestReview() override;
};

}  // namespace platform::web
