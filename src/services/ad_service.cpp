/*
 * Drives four ad placements through one ad client. InitAds hooks up the client's callbacks and
 * then requests the banner, the interstitial and the rewarded video, while the rectangle is
 * requested on its first use. After that the callbacks keep things going: a full-screen ad that
 * fails to load is requested again after a pause, and one that was closed is replaced. The created
 * flags decide whether a format's events and show or hide calls are acted on. A reward travels
 * from onReward through FinishReward to the object tagged "Hint".
 */
#include "services/ad_service.h"

#include "core/delay_utils.h"
#include "core/scene_flow.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"

using platform::AdFormat;
namespace dlog = platform::log;

namespace {
constexpr double kRetrySeconds = 3.0;
}

// self_ is a shared cell holding a raw pointer to this service. Delayed calls keep only a weak
// reference to the cell, so they can tell whether the service still exists.
AdService::AdService(platform::AdClient& client, AdUnitSet units, int& pacing)
    : client_(client), units_(std::move(units)), pacing_(pacing), self_(std::make_shared<AdService*>(this)) {}

AdService::~AdService() {
    *self_ = nullptr;
    // The callbacks capture this as a plain pointer, and the client is referenced, not owned. Left
    // in place, they would call into a destroyed service if the client lives longer.
    client_.onLoaded = nullptr;
    client_.onFailedToLoad = nullptr;
    client_.onOpened = nullptr;
    client_.onClosed = nullptr;
    client_.onRewardEarned = nullptr;
}

void AdService::later(double seconds, void (AdService::*fn)()) {
    std::weak_ptr<AdService*> weak = self_;
    DelayUtils::CallWaitForSeconds(static_cast<float>(seconds), [weak, fn] {
        // The lock fails once self_ has been released, and the null check covers a cell that the
        // destructor has already emptied. In both cases the call is dropped.
        if (auto p = weak.lock(); p && *p) ((*p)->*fn)();
    });
}

void AdService::InitAds() {
    client_.initialize([] {});
    // The callbacks are set before the first load below, so even a load that fails at once reaches
    // onFailed and gets its retry.
    client_.onLoaded = [this](AdFormat f) { onLoaded(f); };
    client_.onFailedToLoad = [this](AdFormat f, std::string e) { onFailed(f, e); };
    client_.onOpened = [this](AdFormat f) { onOpened(f); };
    client_.onClosed = [this](AdFormat f) { onClosed(f); };
    client_.onRewardEarned = [this](std::string, double) { onReward(); };
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdService::InitializeBannerAds() {
    // Must be set before BannerAds(true), which returns without showing anything while the flag is
    // false.
    bannerCreated_ = true;
    client_.load(AdFormat::Banner, units_.banner);
    BannerAds(true);
}

void AdService::InitializeInterstitialAds() {
    // Set before the load, because onFailed and onClosed ignore interstitial events while the flag
    // is false and the reload cycle would never start.
    interstitialCreated_ = true;
    LoadInterstitial();
}

void AdService::LoadInterstitial() {
    dlog::debug("LoadInterstitial");
    client_.load(AdFormat::Interstitial, units_.interstitial);
}

void AdService::InitializeRewardedAds() {
    rewardedCreated_ = true;
    LoadRewardedAd();
}

void AdService::LoadRewardedAd() {
    dlog::debug("LoadRewardedAd");
    client_.load(AdFormat::Rewarded, units_.rewarded);
}

void AdService::InitializeRectangleAds() {
    rectangleCreated_ = true;
    client_.load(AdFormat::MediumRectangle, units_.rectangle);
}

void AdService::BannerAds(bool isShow) {
    if (isShow) {
        if (!bannerCreated_) return;
        dlog::debug("bannerView.Show");
        client_.show(AdFormat::Banner);
    } else {
        dlog::debug("bannerView null");
        // Hiding a banner that was never created leaves the client alone.
        if (bannerCreated_) client_.hide(AdFormat::Banner);
    }
}

void AdService::RectangleAds(bool isShow) {
    if (isShow) {
        // The first request only creates and loads it; it shows on arrival.
        if (!rectangleCreated_) {
            InitializeRectangleAds();
            return;
        }
        dlog::debug("rectangleView.Show");
        client_.show(AdFormat::MediumRectangle);
    } else {
        dlog::debug("rectangleView null");
        // Unlike a show, a hide never creates the rectangle, so it can be called at any time
        // without causing a load.
        if (rectangleCreated_) client_.hide(AdFormat::MediumRectangle);
    }
}

// Every type except BACK_SELECT shows an ad whenever one is loaded and sets the counter back to 0.
// BACK_SELECT counts first: starting from 0, three calls raise pacing_ to 1, 2 and 3 without an
// ad, and the fourth shows one and resets it to 0. If no ad is loaded at that point, pacing_ stays
// at 3, so the next return tries again instead of waiting for another three.
void AdService::ShowInterstitial(INTR_TYPE t) {
    lastInterstitialType = t;
    if (t != INTR_TYPE::BACK_SELECT) {
        if (client_.isLoaded(AdFormat::Interstitial)) {
            client_.show(AdFormat::Interstitial);
            pacing_ = 0;
        }
        return;
    }
    // Returns from the in-stage menu show an ad only every fourth time.
    if (pacing_ < 3) {
        ++pacing_;
    } else {
        dlog::debug("ShowInterstitial");
        if (client_.isLoaded(AdFormat::Interstitial)) {
            client_.show(AdFormat::Interstitial);
            pacing_ = 0;
        }
    }
    dlog::debug("GOC:" + std::to_string(pacing_));
}

bool AdService::CheckInterstitial() const {
    return Util::CheckNetworkState() && client_.isLoaded(AdFormat::Interstitial);
}

void AdService::ShowReward(REWARD_TYPE t) {
    // The client's reward callback does not say what the reward is for, so the type is kept here
    // until FinishReward hands it on.
    rt = t;
    // Cleared for each show, so that a reward earned earlier does not count for this one.
    isRewardSuccess = false;
    dlog::debug("ShowReward");
    if (platform::Engine::current().isDev()) {
        // No ad network at the developer's desk: the reward is granted.
        isRewardSuccess = true;
        // On this path the receiver is called before ShowReward returns, whereas a real ad reports
        // later through onReward.
        FinishReward();
        return;
    }
    // With no video loaded nothing is shown and FinishReward is not called; CheckReward tells a
    // caller beforehand.
    if (client_.isLoaded(AdFormat::Rewarded)) client_.show(AdFormat::Rewarded);
}

bool AdService::CheckReward() const { return client_.isLoaded(AdFormat::Rewarded); }

// Looks the receiver up at the moment of delivery instead of keeping a pointer, since the hint
// view may have come or gone since the show began. The first component on the object that
// implements RewardReceiver gets the result, and without such an object the result is not
// delivered.
void AdService::FinishReward() {
    platform::Node* hint = platform::Engine::current().findWithTag("Hint");
    if (!hint) {
        dlog::debug("FinishReward　なし");
        return;
    }
    dlog::debug("FinishReward　あり");
    for (const auto& c : hint->components())
        if (auto* receiver = dynamic_cast<RewardReceiver*>(c.get())) {
            receiver->FinishReward(isRewardSuccess, rt);
            return;
        }
}

void AdService::SendPlayLog(int L_ID, int stageNumber) {
    const char* name = L_ID == Util::PLAY_START ? "play_start_"
                     : L_ID == Util::PLAY_HINT  ? "play_hint_"
                     : L_ID == Util::PLAY_CLEAR ? "play_clear_"
                                                : nullptr;
    if (name) dlog::debug(std::string("PLAYLOG name:") + name + std::to_string(stageNumber));
}

void AdService::onLoaded(AdFormat f) {
    if (f == AdFormat::Interstitial && interstitialCreated_) dlog::debug("HandleAdLoaded event received");
    else if (f == AdFormat::Rewarded && rewardedCreated_) dlog::debug("HandleRewardBasedVideoLoaded event received");
}

// Only the two full-screen formats are retried here. Each failure schedules a single new load, and
// if that fails too it ends up here again, so the retries stop by themselves once a load succeeds.
void AdService::onFailed(AdFormat f, const std::string& error) {
    if (f == AdFormat::Interstitial && interstitialCreated_) {
        dlog::debug("HandleFailedToReceiveAd event received with message: " + error);
        later(kRetrySeconds, &AdService::LoadInterstitial);
    } else if (f == AdFormat::Rewarded && rewardedCreated_) {
        dlog::debug("HandleRewardBasedVideoFailedToLoad event received with message: " + error);
        later(kRetrySeconds, &AdService::LoadRewardedAd);
    }
}

void AdService::onOpened(AdFormat f) {
    if (f == AdFormat::Interstitial && interstitialCreated_) dlog::debug("HandleAdOpened event received");
    else if (f == AdFormat::Rewarded && rewardedCreated_) dlog::debug("HandleRewardBasedVideoOpened event received");
}

// A full-screen ad is used up by one showing, so the next one is requested as soon as this one
// closes.
void AdService::onClosed(AdFormat f) {
    if (f == AdFormat::Interstitial && interstitialCreated_) {
        dlog::debug("HandleAdClosed event received");
        LoadInterstitial();
    } else if (f == AdFormat::Rewarded && rewardedCreated_) {
        dlog::debug("HandleRewardBasedVideoClosed event received");
        LoadRewardedAd();
    }
}

void AdService::onReward() {
    // Must be set before FinishReward, which passes this field on to the receiver.
    isRewardSuccess = true;
    dlog::debug(std::string("HandleRewardBasedVideoRewarded event received for ") + (isRewardSuccess ? "true" : "false"));
    FinishReward();
}
