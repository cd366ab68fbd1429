// Ads and review prompt for the headless runner and tests: no network,
// nothing drawn, every outcome scripted and every request recorded.
#pragma once

#include "platform/ads.h"

namespace platform {

// Loads complete on the next update (succeeding unless told otherwise); a
// shown full-screen ad opens on the next update and closes on the one after,
// a rewarded one paying its reward just before it closes (unless told not to).
class HeadlessAdClient : public SimulatedAdClient {
public:
    HeadlessAdClient();
    // Applies to loads requested from now on.
    void setLoadsSucceed(AdFormat format, bool succeed) { setLoadSucceeds(format, succeed); }
    void setRewardEarned(bool earned) { setRewardPaid(earned); }
};

class HeadlessReviewService : public ReviewService {
public:
    void requestReview() override { ++requests_; }
    int requests() const { return requests_; }
    void clearRequests() { requests_ = 0; }

private:
    int requests_ = 0;
};

}  // namespace platform
