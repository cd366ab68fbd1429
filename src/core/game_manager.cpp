#include "core/game_manager.h"

#include "core/save_notice.h"
#include "platform/engine.h"

int GameManager::stageNumber = 0;
int GameManager::gameoverCount = 0;
int GameManager::stepNumber = 0;
int GameManager::questNumber = 0;

void GameManager::awake() {
    // The splash scene carries the object; a later visit of the splash (a
    // script loading it again) must not start a second ad service.
    for (platform::Component* c : engine().componentsNamed("GameManager"))
        if (c != this) {
            duplicate_ = true;
            engine().destroy(&node());
            return;
        }
    isAmazon = GameConfig::get().isAmazon;
    const GameConfig& config = GameConfig::get();
    ads_ = std::make_unique<AdService>(engine().ads(), isAmazon ? config.amazonAdUnits : config.adUnits,
                                       gameoverCount);
}

void GameManager::start() {
    if (duplicate_) return;
    InitAds();
    engine().keepAcrossScenes(node());
    SaveNotice::Create();
}

// A duplicate on its way out has no service; calls on it do nothing.
void GameManager::InitAds() { if (ads_) ads_->InitAds(); }
void GameManager::BannerAds(bool isShow) { if (ads_) ads_->BannerAds(isShow); }
void GameManager::RectangleAds(bool isShow) { if (ads_) ads_->RectangleAds(isShow); }
void GameManager::ShowInterstitial(INTR_TYPE t) { if (ads_) ads_->ShowInterstitial(t); }
bool GameManager::CheckInterstitial() const { return ads_ && ads_->CheckInterstitial(); }
void GameManager::ShowReward(REWARD_TYPE t) { if (ads_) ads_->ShowReward(t); }
bool GameManager::CheckReward() const { return ads_ && ads_->CheckReward(); }
void GameManager::FinishReward() { if (ads_) ads_->FinishReward(); }
void GameManager::SendPlayLog(int L_ID) { AdService::SendPlayLog(L_ID, stageNumber); }

QUORRIN_COMPONENT(GameManager)
