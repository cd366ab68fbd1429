// The browser's ad client: the page's answers reach the game only on the
// next update, as an ad SDK's events do, and a shown full-screen ad is used up.
#include "platform/web/web_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::AdFormat;
using platform::web::WebAdClient;

struct Recorder {
    std::vector<std::string> events;
    // The callbacks capture this, so the recorder must stay where it is for as long as the client
    // can raise events.
    void attach(WebAdClient& c) {
        c.onLoaded = [this](AdFormat f) { events.push_back(std::string("loaded ") + platform::adFormatName(f)); };
        c.onFailedToLoad = [this](AdFormat f, std::string why) {
            events.push_back(std::string("failed ") + platform::adFormatName(f) + ": " + why);
        };
        c.onOpened = [this](AdFormat f) { events.push_back(std::string("opened ") + platform::adFormatName(f)); };
        c.onClosed = [this](AdFormat f) { events.push_back(std::string("closed ") + platform::adFormatName(f)); };
        // The amount is cut to a whole number, so 1.0 is recorded as "1" and not "1.000000".
        c.onRewardEarned = [this](std::string type, double n) { events.push_back("reward " + type + " " + std::to_string(int(n))); };
    }
};

TEST(WebAds, AnswersArriveOnTheNextUpdateOnly) {
    WebAdClient ads;
    Recorder r;
    r.attach(ads);
    bool ready = false;
    ads.initialize([&] { ready = true; });
    // With no answer waiting there is no time to wake for, which the client reports as -1.
    EXPECT_EQ(ads.nextEventTime(), -1);
    ads.bridgeEvent("ready", AdFormat::Banner, "");
    ads.load(AdFormat::Rewarded, "unit");
    ads.bridgeEvent("failed", AdFormat::Rewarded, "no ad network in the browser");
    EXPECT_FALSE(ready);
    EXPECT_TRUE(r.events.empty());
    EXPECT_GE(ads.nextEventTime(), 0);  // a loop that idles must wake for them
    ads.update(1.0);
    EXPECT_TRUE(ready);
    // The "ready" answer goes to the initialize callback, so the failed load is the single entry
    // here.
    EXPECT_EQ(r.events, (std::vector<std::string>{"failed rewarded: no ad network in the browser"}));
    EXPECT_FALSE(ads.isLoaded(AdFormat::Rewarded));
    EXPECT_EQ(ads.nextEventTime(), -1);
}

TEST(WebAds, AShownFullScreenAdIsUsedUpAndABannerShowsWhenLoaded) {
    WebAdClient ads;
    Recorder r;
    r.attach(ads);
    ads.show(AdFormat::Interstitial);  // nothing loaded: nothing to show
    ads.bridgeEvent("loaded", AdFormat::Interstitial, "");
    ads.bridgeEvent("loaded", AdFormat::Banner, "");
    ads.update(0);
    EXPECT_TRUE(ads.isLoaded(AdFormat::Interstitial));
    EXPECT_FALSE(ads.isShowing(AdFormat::Interstitial));
    // Loading is enough to show a banner, with no show() call; the interstitial stays hidden until
    // its "opened" answer.
    EXPECT_TRUE(ads.isShowing(AdFormat::Banner));
    ads.hide(AdFormat::Banner);
    EXPECT_FALSE(ads.isShowing(AdFormat::Banner));

    ads.bridgeEvent("opened", AdFormat::Interstitial, "");
    ads.update(0);
    EXPECT_TRUE(ads.isShowing(AdFormat::Interstitial));
    EXPECT_FALSE(ads.isLoaded(AdFormat::Interstitial));
    // The text of a "reward" answer arrives as the reward's type, with an amount of 1.
    ads.bridgeEvent("reward", AdFormat::Rewarded, "hint");
    ads.bridgeEvent("closed", AdFormat::Interstitial, "");
    ads.update(0);
    EXPECT_FALSE(ads.isShowing(AdFormat::Interstitial));
    // The list must match exactly: the early show() and the banner's hide() add no entry, and the
    // answers queued before one update keep their order.
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded interstitial", "loaded banner", "opened interstitial",
                                                  "reward hint 1", "closed interstitial"}));
}

}  // namespace
