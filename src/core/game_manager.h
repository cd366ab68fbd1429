// The persistent object made in the splash scene (tagged "GameManager"):
// the process-wide play state and the ad service. It survives every scene
// switch; the scene controllers' creation guard looks for its tag.
#pragma once

#include <memory>

#include "core/singleton_component.h"
#include "services/ad_service.h"

class GameManager : public SingletonComponent<GameManager> {
public:
    // Play state, process-wide, 0 at start and never saved. The stage
    // being played (set by each stage scene), the pacing counter of the
    // interstitial on returns to the stage select, and two reserved values.
    int StageNumber() const { return stageNumber; }
    void StageNumber(int v) { stageNumber = v; }
    int GameOverCount() const { return gameoverCount; }
    void GameOverCount(int v) { gameoverCount = v; }
    int StepNumber() const { return stepNumber; }
    void StepNumber(int v) { stepNumber = v; }
    int QuestNumber() const { return questNumber; }
    void QuestNumber(int v) { questNumber = v; }

    // Selects the second set of ad units (configuration).
    bool isAmazon = false;

    void awake() override;
    void start() override;

    // The ad service (see services/ad_service.h).
    void InitAds();
    void BannerAds(bool isShow);
    void RectangleAds(bool isShow);
    void ShowInterstitial(INTR_TYPE t);
    bool CheckInterstitial() const;
    void ShowReward(REWARD_TYPE t);
    bool CheckReward() const;
    void FinishReward();
    void SendPlayLog(int L_ID);
    AdService* ads() { return ads_.get(); }

private:
    static int stageNumber, gameoverCount, stepNumber, questNumber;
    std::unique_ptr<AdService> ads_;
    bool duplicate_ = false;
};
