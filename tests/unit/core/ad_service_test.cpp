// The ad service on the scriptable headless client: loading and retries,
// interstitial pacing, the rewarded flow and where its result goes.
#include "services/ad_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/headless/ads_headless.h"
#include "platform/log.h"

using platform::AdFormat;

namespace {

// Stands in for the hint view: attached to a node tagged "Hint", it notes each result delivered to
// it. The length of results thus shows whether a reward arrived, and how often.
class RewardProbe : public platform::Component, public RewardReceiver {
public:
    void FinishReward(bool isRewardSuccess, REWARD_TYPE rt) override { results.push_back({isRewardSuccess, rt}); }
    std::vector<std::pair<bool, REWARD_TYPE>> results;
};

// Each test calls make itself, which lets it choose the dev option before the engine is built.
// From then on the engine owns the ad client, and client is a plain pointer to it, valid until the
// engine is reset.
struct CoreAdService : ::testing::Test {
    void SetUp() override {
        // The recorded log outlives a single test, so it is emptied here; otherwise the line
        // counts would include earlier tests.
        platform::log::setEnabled(true);
        platform::log::clearRecorded();
    }
    void make(bool dev = false) {
        platform::EngineOptions o;
        o.headless = true;
        o.dev = dev;
        engine = std::make_unique<platform::Engine>(o);
        engine->setAds(std::make_unique<platform::HeadlessAdClient>());
        // setAds has taken over the unique_ptr, so the client is fetched back from the engine, as
        // the headless type whose outcomes the tests can script.
        client = dynamic_cast<platform::HeadlessAdClient*>(&engine->ads());
        // The service changes pacing itself, and the tests read the count straight from this
        // field. The short unit names make it easy to see which one a load request used.
        service = std::make_unique<AdService>(*client, AdUnitSet{"b", "i", "r", "m"}, pacing);
    }
    void TearDown() override {
        // The service goes first, because it works on a client that belongs to the engine.
        service.reset();
        engine.reset();
    }
    void run(double seconds) {
        // Time passes in fixed engine steps, not by the clock, so seconds of waiting cost little.
        // Rounding to the nearest count keeps a quotient just below a whole number from losing a
        // step.
        for (int i = 0; i < std::lround(seconds / platform::Engine::kStep); ++i) engine->step();
    }
    // Counts requests whether or not they succeeded, so each retry adds one.
    int loads(AdFormat f) const {
        int n = 0;
        for (const auto& r : client->loadRequests())
            if (r.format == f) ++n;
        return n;
    }
    // Counts how often the format has been shown so far; isShowing, in contrast, tells whether it
    // is visible now.
    int shows(AdFormat f) const {
        int n = 0;
        for (AdFormat s : client->shows())
            if (s == f) ++n;
        return n;
    }
    static std::vector<std::string> lines(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : platform::log::recorded())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    std::unique_ptr<platform::Engine> engine;
    platform::HeadlessAdClient* client = nullptr;
    std::unique_ptr<AdService> service;
    int pacing = 0;
};

}  // namespace

QUORRIN_COMPONENT(RewardProbe)

TEST_F(CoreAdService, StartUpLoadsEveryFormatWithItsUnitAndShowsTheBanner) {
    make();
    service->InitAds();
    run(0.1);
    // Three requests, not four: the rectangle's unit, "m", is not loaded at start-up.
    ASSERT_EQ(client->loadRequests().size(), 3u);
    EXPECT_EQ(client->loadRequests()[0].format, AdFormat::Banner);
    EXPECT_EQ(client->loadRequests()[0].unitId, "b");
    EXPECT_EQ(client->loadRequests()[1].unitId, "i");
    EXPECT_EQ(client->loadRequests()[2].unitId, "r");
    EXPECT_TRUE(client->isShowing(AdFormat::Banner));
    EXPECT_TRUE(client->isLoaded(AdFormat::Interstitial));
    EXPECT_TRUE(client->isLoaded(AdFormat::Rewarded));
    EXPECT_EQ(lines("HandleAdLoaded").size(), 1u);
    EXPECT_EQ(lines("HandleRewardBasedVideoLoaded").size(), 1u);
}

TEST_F(CoreAdService, FailedLoadsRetryEveryThreeSecondsUntilOneSucceeds) {
    make();
    client->setLoadsSucceed(AdFormat::Interstitial, false);
    client->setLoadsSucceed(AdFormat::Rewarded, false);
    service->InitAds();
    run(0.1);
    EXPECT_EQ(loads(AdFormat::Interstitial), 1);
    run(2.8);  // 2.9 s: the retry is not due yet
    EXPECT_EQ(loads(AdFormat::Interstitial), 1);
    // Brings the time to 3.1 s, just past the first retry, so both formats stand at two requests:
    // the first load and one retry.
    run(0.2);
    EXPECT_EQ(loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(loads(AdFormat::Rewarded), 2);
    // Fifteen more seconds bring five more retries, 2 + 5 = 7 requests, each with its own failure
    // line in the log.
    run(3.0 * 5);
    EXPECT_EQ(loads(AdFormat::Interstitial), 7);  // no limit
    EXPECT_EQ(lines("HandleFailedToReceiveAd event received with message: ").size(), 7u);
    EXPECT_EQ(lines("HandleRewardBasedVideoFailedToLoad event received with message: ").size(), 7u);

    client->setLoadsSucceed(AdFormat::Interstitial, true);
    run(3.0);
    EXPECT_TRUE(client->isLoaded(AdFormat::Interstitial));
    // The count is noted after the successful retry. The rewarded format kept pace with it up to
    // here, so a larger count later shows that its retries went on alone.
    const int afterSuccess = loads(AdFormat::Interstitial);
    run(10.0);
    EXPECT_EQ(loads(AdFormat::Interstitial), afterSuccess);  // loaded: no more retries
    EXPECT_GT(loads(AdFormat::Rewarded), afterSuccess);      // still failing
}

TEST_F(CoreAdService, BackToSelectShowsEveryFourthTimeAndOtherTypesResetTheCount) {
    make();
    service->InitAds();
    run(0.1);
    // Three returns count up to 3 without an ad. The fourth shows one and sets the count back,
    // which the log records as 1, 2, 3, 0.
    for (int i = 0; i < 3; ++i) service->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    service->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    EXPECT_EQ(shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(lines("GOC:"), (std::vector<std::string>{"GOC:1", "GOC:2", "GOC:3", "GOC:0"}));
    EXPECT_EQ(lines("ShowInterstitial").size(), 1u);
    EXPECT_EQ(pacing, 0);

    // The closed ad is reloaded at once.
    run(0.1);
    EXPECT_EQ(lines("HandleAdClosed event received").size(), 1u);
    EXPECT_EQ(loads(AdFormat::Interstitial), 2);
    EXPECT_TRUE(client->isLoaded(AdFormat::Interstitial));

    // A clear's interstitial resets the pacing too.
    service->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    service->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    EXPECT_EQ(pacing, 2);
    service->ShowInterstitial(INTR_TYPE::CLEAR_NEXT);
    EXPECT_EQ(shows(AdFormat::Interstitial), 2);
    EXPECT_EQ(pacing, 0);
}

TEST_F(CoreAdService, TheFourthReturnWithoutALoadedAdKeepsTheCountAtThree) {
    make();
    client->setLoadsSucceed(AdFormat::Interstitial, false);
    service->InitAds();
    run(0.1);
    // Two returns more than are needed to reach 3. With nothing loaded, the fourth and fifth
    // neither raise the count nor reset it.
    for (int i = 0; i < 5; ++i) service->ShowInterstitial(INTR_TYPE::BACK_SELECT);
    EXPECT_EQ(lines("GOC:"), (std::vector<std::string>{"GOC:1", "GOC:2", "GOC:3", "GOC:3", "GOC:3"}));
    EXPECT_EQ(shows(AdFormat::Interstitial), 0);
    // A clear with nothing loaded shows nothing and leaves the count.
    service->ShowInterstitial(INTR_TYPE::CLEAR_SELECT);
    EXPECT_EQ(pacing, 3);
}

TEST_F(CoreAdService, RewardReachesTheLiveHintObjectOrIsDropped) {
    make();
    service->InitAds();
    run(0.1);
    // No hint view open: logged and dropped.
    service->ShowReward(REWARD_TYPE::HINT);
    run(0.1);
    EXPECT_EQ(std::count(platform::log::recorded().begin(), platform::log::recorded().end(), "FinishReward　なし"), 1);

    platform::Node* hint = engine->sceneRoot().createChild("hint");
    hint->setTag("Hint");
    auto* probe = engine->attach<RewardProbe>(hint, "RewardProbe");
    ASSERT_TRUE(client->isLoaded(AdFormat::Rewarded));  // reloaded after the close
    EXPECT_TRUE(service->CheckReward());
    service->ShowReward(REWARD_TYPE::HINT);
    // Still false directly after the call: the result arrives during the frames run below.
    EXPECT_FALSE(service->isRewardSuccess);
    run(0.1);
    ASSERT_EQ(probe->results.size(), 1u);
    EXPECT_TRUE(probe->results[0].first);
    EXPECT_EQ(probe->results[0].second, REWARD_TYPE::HINT);
    // Two, because the first video earned its reward as well, though nobody received it. The "あり"
    // line below appears once, for the result that was delivered.
    EXPECT_EQ(lines("HandleRewardBasedVideoRewarded event received for true").size(), 2u);
    EXPECT_EQ(lines("FinishReward　あり").size(), 1u);

    // A video closed without the reward delivers nothing.
    run(0.1);
    client->setRewardEarned(false);
    service->ShowReward(REWARD_TYPE::SKIP);
    run(0.1);
    EXPECT_EQ(probe->results.size(), 1u);
    // The dropped, the delivered and the unearned video were all shown, so the missing result is
    // not due to an ad that failed to appear.
    EXPECT_EQ(shows(AdFormat::Rewarded), 3);

    // A hidden hint view is not live.
    run(0.1);
    client->setRewardEarned(true);
    // The node keeps its tag and its component; being inactive is enough to stop the delivery, and
    // the probe stays at one result.
    hint->setActive(false);
    service->ShowReward(REWARD_TYPE::HINT);
    run(0.1);
    EXPECT_EQ(probe->results.size(), 1u);
}

TEST_F(CoreAdService, AtTheDevelopersDeskTheRewardIsGrantedWithoutAnAd) {
    make(/*dev=*/true);
    service->InitAds();
    platform::Node* hint = engine->sceneRoot().createChild("hint");
    hint->setTag("Hint");
    auto* probe = engine->attach<RewardProbe>(hint, "RewardProbe");
    service->ShowReward(REWARD_TYPE::HINT);
    ASSERT_EQ(probe->results.size(), 1u);  // at once, no frame needed
    EXPECT_TRUE(probe->results[0].first);
    // Gives an ad time to appear, so that the zero below also rules out one shown a few frames
    // later.
    run(0.2);
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
}

TEST_F(CoreAdService, TheRectangleIsOnlyCreatedByItsFirstRequest) {
    make();
    service->InitAds();
    run(0.1);
    service->RectangleAds(false);  // nothing to hide yet
    EXPECT_FALSE(service->hasRectangle());
    service->RectangleAds(true);
    EXPECT_TRUE(service->hasRectangle());
    // The first request to show creates the rectangle and starts its load; by the end of the test
    // the count is still 1, so hiding and showing again reuses the same one.
    EXPECT_EQ(loads(AdFormat::MediumRectangle), 1);
    EXPECT_EQ(lines("rectangleView.Show").size(), 0u);
    run(0.1);
    EXPECT_TRUE(client->isShowing(AdFormat::MediumRectangle));
    service->RectangleAds(false);
    service->BannerAds(false);
    EXPECT_FALSE(client->isShowing(AdFormat::MediumRectangle));
    EXPECT_FALSE(client->isShowing(AdFormat::Banner));
    service->RectangleAds(true);
    service->BannerAds(true);
    EXPECT_EQ(loads(AdFormat::MediumRectangle), 1);
    EXPECT_TRUE(client->isShowing(AdFormat::MediumRectangle));
    EXPECT_TRUE(client->isShowing(AdFormat::Banner));
    EXPECT_EQ(lines("rectangleView.Show").size(), 1u);
    // Of the four RectangleAds calls, the first two found no rectangle yet: the early request to
    // hide and the one that created it.
    EXPECT_EQ(lines("rectangleView null").size(), 2u);
}

TEST_F(CoreAdService, InterstitialReadinessNeedsTheNetwork) {
    make();
    service->InitAds();
    run(0.1);
    EXPECT_TRUE(service->CheckInterstitial());
    // Nothing but the network changes between the two checks, so the ad loaded at start-up is not
    // enough by itself.
    engine->setNetworkReachable(false);
    EXPECT_FALSE(service->CheckInterstitial());
}

TEST(CorePlayLog, NamesTheEventAndStageForTheThreeIds) {
    platform::log::setEnabled(true);
    platform::log::clearRecorded();
    // Ids 0 and 4 lie outside the three known events. The whole log is compared below, so a line
    // written for either would fail the test. The call is static and needs neither engine nor
    // client.
    for (int id : {Util::PLAY_START, Util::PLAY_HINT, Util::PLAY_CLEAR, 0, 4}) AdService::SendPlayLog(id, 7);
    EXPECT_EQ(platform::log::recorded(),
              (std::vector<std::string>{"PLAYLOG name:play_start_7", "PLAYLOG name:play_hint_7", "PLAYLOG name:play_clear_7"}));
}
