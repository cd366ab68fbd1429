// The game's four ad placements on the platform's ad client: a bottom
// banner, a bottom medium rectangle, a paced interstitial and a rewarded
// video whose result goes to the hint view. Failed loads retry every 3 s for
// as long as they fail; a closed full-screen ad is reloaded at once.
#pragma once

#include <memory>
#include <string>

#include "core/config.h"

namespace platform {
class AdClient;
enum class AdFormat;
}

enum class REWARD_TYPE { HINT = 0, SKIP = 1 };
enum class INTR_TYPE { CLEAR_NEXT = 0, CLEAR_SELECT = 1, GAMEOVER_RETRY = 2, GAMEOVER_SELECT = 3, BACK_SELECT = 4 };

// What the view on the live "Hint"-tagged object offers: the result of a
// rewarded show.
class RewardReceiver {
public:
    virtual ~RewardReceiver() = default;
    virtual void FinishReward(bool isRewardSuccess, REWARD_TYPE rt) = 0;
};

namespace Util {
// Play-log ids.
inline constexpr int PLAY_START = 1;
inline constexpr int PLAY_HINT = 2;
inline constexpr int PLAY_CLEAR = 3;
}  // namespace Util

class AdService {
public:
    // `pacing` is the process-wide interstitial counter (GameOverCount).
    AdService(platform::AdClient& client, AdUnitSet units, int& pacing);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    void InitAds();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeRectangleAds();

    void BannerAds(bool isShow);
    void RectangleAds(bool isShow);
    void ShowInterstitial(INTR_TYPE t);
    bool CheckInterstitial() const;
    void ShowReward(REWARD_TYPE t);
    bool CheckReward() const;
    void FinishReward();
    // Debug line "PLAYLOG name:play_start_<stage>" (…hint…, …clear…) for
    // ids 1 to 3; nothing for others.
    static void SendPlayLog(int L_ID, int stageNumber);

    bool isRewardSuccess = false;
    REWARD_TYPE rt = REWARD_TYPE::HINT;
    INTR_TYPE lastInterstitialType = INTR_TYPE::CLEAR_NEXT;

    bool hasBanner() const { return bannerCreated_; }
    bool hasRectangle() const { return rectangleCreated_; }

private:
    void onLoaded(platform::AdFormat f);
    void onFailed(platform::AdFormat f, const std::string& error);
    void onOpened(platform::AdFormat f);
    void onClosed(platform::AdFormat f);
    void onReward();
    // A delayed call that is dropped once this service is gone.
    void later(double seconds, void (AdService::*fn)());

    platform::AdClient& client_;
    AdUnitSet units_;
    int& pacing_;
    bool bannerCreated_ = false, rectangleCreated_ = false;
    bool interstitialCreated_ = false, rewardedCreated_ = false;
    std::shared_ptr<AdService*> self_;
};
