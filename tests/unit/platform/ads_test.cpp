/*
 * Drives the headless and desktop ad clients with times fed in by hand and compares the events
 * they deliver, in order, with expected word lists. EventLog hooks itself into a client's
 * callbacks; results of load() and show() come out during update(), so the tests alternate calls
 * with updates and empty the log between steps. The headless tests advance in 60 Hz frames, while
 * the desktop tests pass absolute times, because placeholders last for seconds of game time. The
 * last test covers the two review services, one by its request count and the other by its log
 * lines.
 */
#include "platform/ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/ads_headless.h"
#include "platform/log.h"
#include "platform/sdl/ads_desktop.h"

namespace {

using platform::AdFormat;

// Every event a client delivers, as readable words.
struct EventLog {
    std::vector<std::string> events;

    // The callbacks keep a pointer to this log, so it must not be moved or copied away once
    // attached, and must still exist at any update that can deliver events. Error text and reward
    // details are checked here because the logged words leave them out.
    void attach(platform::AdClient& c) {
        c.onLoaded = [this](AdFormat f) { add("loaded", f); };
        c.onFailedToLoad = [this](AdFormat f, std::string error) {
            EXPECT_FALSE(error.empty());
            add("failed", f);
        };
        c.onOpened = [this](AdFormat f) { add("opened", f); };
        c.onClosed = [this](AdFormat f) { add("closed", f); };
        // A reward carries no ad format, so it is logged as the bare word "reward".
        c.onRewardEarned = [this](std::string type, double amount) {
            EXPECT_FALSE(type.empty());
            EXPECT_GT(amount, 0.0);
            events.push_back("reward");
        };
    }
    void add(const char* what, AdFormat f) { events.push_back(std::string(what) + " " + platform::adFormatName(f)); }
    // Hands out the words and leaves an empty list, so the next comparison sees only later events.
    // Calling it without using the result discards what has piled up.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class HeadlessAds : public ::testing::Test {
protected:
    void SetUp() override { log.attach(ads); }
    // One 60 Hz frame.
    void frame() { ads.update(t += 1.0 / 60); }

    platform::HeadlessAdClient ads;
    EventLog log;
    // Seconds handed to update(). frame() adds before it passes the value on, so the first update
    // sees 1/60, not 0.
    double t = 0;
};

TEST_F(HeadlessAds, EventsArriveOnTheNextUpdateNeverInsideTheCall) {
    bool ready = false;
    ads.initialize([&] { ready = true; });
    ads.load(AdFormat::Interstitial, "unit-i");
    // Neither the ready callback nor the load result may run inside the call that asked for it;
    // both wait for the frame below.
    EXPECT_FALSE(ready);
    EXPECT_FALSE(ads.isLoaded(AdFormat::Interstitial));
    EXPECT_TRUE(log.take().empty());

    frame();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(ads.isLoaded(AdFormat::Interstitial));
    EXPECT_EQ(log.take(), (Events{"loaded interstitial"}));

    ads.show(AdFormat::Interstitial);
    // The state changes inside show() itself, while the "opened" event waits for the next update.
    EXPECT_TRUE(ads.isShowing(AdFormat::Interstitial));
    EXPECT_FALSE(ads.isLoaded(AdFormat::Interstitial));  // a shown ad is used up
    EXPECT_TRUE(log.take().empty());
    frame();
    EXPECT_EQ(log.take(), (Events{"opened interstitial"}));
    // Opening and closing take a frame each: the first update after show() opens the ad, the
    // second closes it, and a third brings nothing more.
    frame();
    EXPECT_EQ(log.take(), (Events{"closed interstitial"}));
    EXPECT_FALSE(ads.isShowing(AdFormat::Interstitial));
    frame();
    EXPECT_TRUE(log.take().empty());
}

TEST_F(HeadlessAds, RewardedShowPaysThenClosesUnlessScriptedNotTo) {
    // Both passes use the same client, so the second also checks that a format can be loaded again
    // after its ad was used up.
    for (bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        ads.setRewardEarned(earned);
        ads.load(AdFormat::Rewarded, "unit-r");
        frame();
        ASSERT_TRUE(ads.isLoaded(AdFormat::Rewarded));
        log.take();
        ads.show(AdFormat::Rewarded);
        frame();
        EXPECT_EQ(log.take(), (Events{"opened rewarded"}));
        frame();
        // The reward has to come before the close, both in the same update.
        EXPECT_EQ(log.take(), earned ? (Events{"reward", "closed rewarded"}) : (Events{"closed rewarded"}));
    }
    EXPECT_EQ(ads.shows(), (std::vector<AdFormat>{AdFormat::Rewarded, AdFormat::Rewarded}));
}

TEST_F(HeadlessAds, ScriptedLoadFailuresAndRetries) {
    // Failure is scripted per format: the interstitial asked for in the same frame still loads,
    // and the results arrive in the order of the requests.
    ads.setLoadsSucceed(AdFormat::Rewarded, false);
    ads.load(AdFormat::Rewarded, "unit-r");
    ads.load(AdFormat::Interstitial, "unit-i");
    frame();
    EXPECT_EQ(log.take(), (Events{"failed rewarded", "loaded interstitial"}));
    EXPECT_FALSE(ads.isLoaded(AdFormat::Rewarded));

    ads.show(AdFormat::Rewarded);  // not loaded: nothing happens at all
    frame();
    EXPECT_TRUE(log.take().empty());
    EXPECT_TRUE(ads.shows().empty());

    ads.setLoadsSucceed(AdFormat::Rewarded, true);
    ads.load(AdFormat::Rewarded, "unit-r");
    frame();
    EXPECT_EQ(log.take(), (Events{"loaded rewarded"}));

    // The failed load counts as a request too: rewarded, interstitial, then the rewarded retry.
    // The refused show() adds none.
    ASSERT_EQ(ads.loadRequests().size(), 3u);
    EXPECT_EQ(ads.loadRequests()[0].format, AdFormat::Rewarded);
    EXPECT_EQ(ads.loadRequests()[1].unitId, "unit-i");
}

TEST_F(HeadlessAds, ReloadFromTheCloseHandlerCompletesOnALaterFrame) {
    // What the game does: every closed full-screen ad is loaded again at once.
    ads.onClosed = [this](AdFormat f) {
        // This handler replaces the one attach() installed, so it has to log the close itself.
        log.add("closed", f);
        ads.load(f, "again");
    };
    ads.load(AdFormat::Interstitial, "first");
    frame();
    ads.show(AdFormat::Interstitial);
    frame();
    frame();
    EXPECT_EQ(log.take(), (Events{"loaded interstitial", "opened interstitial", "closed interstitial"}));
    // The close handler ran inside the last update, and the load it asked for must not complete in
    // that same update.
    EXPECT_FALSE(ads.isLoaded(AdFormat::Interstitial));
    frame();
    EXPECT_EQ(log.take(), (Events{"loaded interstitial"}));
    EXPECT_TRUE(ads.isLoaded(AdFormat::Interstitial));
}

TEST_F(HeadlessAds, OnlyOneFullScreenAdAtATime) {
    ads.load(AdFormat::Interstitial, "i");
    ads.load(AdFormat::Rewarded, "r");
    frame();
    ads.show(AdFormat::Interstitial);
    // No frame has passed since the first show(), so the refusal rests on the showing state and
    // not on the "opened" event. The refused ad is neither used up nor recorded.
    ads.show(AdFormat::Rewarded);
    EXPECT_FALSE(ads.isShowing(AdFormat::Rewarded));
    EXPECT_TRUE(ads.isLoaded(AdFormat::Rewarded));  // still there for later
    EXPECT_EQ(ads.shows(), (std::vector<AdFormat>{AdFormat::Interstitial}));
}

TEST_F(HeadlessAds, BannerViewsShowOnceLoadedAndFollowShowHideDestroy) {
    ads.show(AdFormat::Banner);  // no view yet: nothing
    EXPECT_TRUE(ads.shows().empty());

    ads.load(AdFormat::Banner, "b");
    EXPECT_FALSE(ads.isShowing(AdFormat::Banner));  // not loaded yet
    frame();
    EXPECT_TRUE(ads.isShowing(AdFormat::Banner));   // a new view shows by itself
    ads.hide(AdFormat::Banner);
    EXPECT_FALSE(ads.isShowing(AdFormat::Banner));
    EXPECT_TRUE(ads.isLoaded(AdFormat::Banner));
    ads.show(AdFormat::Banner);
    EXPECT_TRUE(ads.isShowing(AdFormat::Banner));
    EXPECT_FALSE(ads.isShowing(AdFormat::MediumRectangle));

    // A view hidden before its ad arrives stays hidden.
    ads.load(AdFormat::MediumRectangle, "m");
    ads.hide(AdFormat::MediumRectangle);
    frame();
    EXPECT_FALSE(ads.isShowing(AdFormat::MediumRectangle));

    ads.destroy(AdFormat::Banner);
    EXPECT_FALSE(ads.isShowing(AdFormat::Banner));
    EXPECT_FALSE(ads.isLoaded(AdFormat::Banner));
    ads.show(AdFormat::Banner);
    EXPECT_FALSE(ads.isShowing(AdFormat::Banner));
    // One entry for three calls: show() before the load and after destroy() found no view, and a
    // view that appears by itself is not recorded as a show.
    EXPECT_EQ(ads.shows(), (std::vector<AdFormat>{AdFormat::Banner}));
    ads.clearShows();
    EXPECT_TRUE(ads.shows().empty());
}

TEST_F(HeadlessAds, DestroyDropsALoadInFlight) {
    ads.load(AdFormat::MediumRectangle, "m");
    // With the load still pending, destroy() must suppress both outcomes: neither "loaded" nor
    // "failed" may follow.
    ads.destroy(AdFormat::MediumRectangle);
    frame();
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(ads.isLoaded(AdFormat::MediumRectangle));
}

TEST(DesktopAds, PlaceholdersFollowGameTime) {
    platform::DesktopAdClient ads;
    EventLog log;
    log.attach(ads);
    ads.load(AdFormat::Banner, "banner-unit");
    ads.load(AdFormat::Rewarded, "rewarded-unit");
    ads.update(0.25);
    EXPECT_FALSE(ads.isLoaded(AdFormat::Rewarded));
    EXPECT_FALSE(ads.visibleAd().has_value());
    ads.update(0.5);
    EXPECT_EQ(log.take(), (Events{"loaded banner", "loaded rewarded"}));
    auto banner = ads.visibleAd();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->format, AdFormat::Banner);
    EXPECT_EQ(banner->unitId, "banner-unit");

    // show() takes no time argument, so this update sets the moment the video starts from.
    ads.update(1.0);
    ads.show(AdFormat::Rewarded);
    auto video = ads.visibleAd();
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->format, AdFormat::Rewarded);
    EXPECT_DOUBLE_EQ(video->remainingSeconds, platform::DesktopAdClient::kRewardedSeconds);
    ASSERT_EQ(ads.visibleAds().size(), 2u);  // the banner beneath, the video on top
    EXPECT_EQ(ads.visibleAds().front().format, AdFormat::Banner);

    ads.update(1.0 + 1.0 / 60);
    EXPECT_EQ(log.take(), (Events{"opened rewarded"}));
    ads.update(2.5);
    EXPECT_TRUE(log.take().empty());
    // The video starts at 1.0 and ends at 4.0, so at 2.5 there are 1.5 seconds left. visibleAd()
    // gives the topmost ad, which is the video until it closes and the banner again afterwards.
    EXPECT_NEAR(ads.visibleAd()->remainingSeconds, 1.5, 1e-9);
    ads.update(4.0);
    EXPECT_EQ(log.take(), (Events{"reward", "closed rewarded"}));
    EXPECT_EQ(ads.visibleAd()->format, AdFormat::Banner);
}

TEST(DesktopAds, DismissClosesEarlyWithoutReward) {
    platform::DesktopAdClient ads;
    EventLog log;
    log.attach(ads);
    ads.load(AdFormat::Rewarded, "r");
    ads.load(AdFormat::Interstitial, "i");
    ads.update(1.0);
    log.take();

    ads.show(AdFormat::Rewarded);
    ads.update(1.1);
    ads.dismiss();
    ads.update(1.2);
    EXPECT_EQ(log.take(), (Events{"opened rewarded", "closed rewarded"}));
    // Far past the moment the video would have ended, so a leftover timer would show up as a late
    // reward or a second close.
    ads.update(10.0);
    EXPECT_TRUE(log.take().empty());  // the video's own end no longer fires

    ads.show(AdFormat::Interstitial);
    ads.update(10.1);
    // Counted from the opening at 10.1 and not from show() at 10.0, so the full length has passed
    // by either reckoning.
    ads.update(10.1 + platform::DesktopAdClient::kInterstitialSeconds);
    EXPECT_EQ(log.take(), (Events{"opened interstitial", "closed interstitial"}));
    EXPECT_FALSE(ads.visibleAd().has_value());
}

TEST(ReviewServices, HeadlessCountsAndDesktopOnlyLogs) {
    platform::HeadlessReviewService headless;
    headless.requestReview();
    headless.requestReview();
    EXPECT_EQ(headless.requests(), 2);
    headless.clearRequests();
    EXPECT_EQ(headless.requests(), 0);

    // The log switch is shared by the whole process, so its old value is put back at the end.
    // Clearing the recorded lines keeps an earlier mention of "review" from satisfying the check.
    const bool was = platform::log::enabled();
    platform::log::setEnabled(true);
    platform::log::clearRecorded();
    platform::DesktopReviewService desktop;
    desktop.requestReview();
    const auto& lines = platform::log::recorded();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("review") != std::string::npos; }));
    platform::log::setEnabled(was);
}

}  // namespace
