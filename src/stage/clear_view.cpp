/*
 * Runs the end of a stage, from the jingle and the ad swap to the way out. Show is the ordinary
 * course: it leaves the two buttons to the player, and each reports its choice through
 * Clear_Select after a short delay, leaving the scene change to the listener. ShowClear09 hides
 * the buttons and loads the next scene itself. Both use invoke for their delayed step, which
 * depends on the operation names registered in bind.
 */
#include "stage/clear_view.h"

#include "audio/bgm_manager.h"
#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "content/item_catalogue.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/scene_names.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "services/share_links.h"

platform::Event<int> ClearView::Clear_Select;

namespace {
constexpr double kReviewDelay = 2.0;
constexpr double kClear09Hold = 3.0;
constexpr float kAfterInterstitial = 0.5f;
constexpr float kSceneSwitchDelay = 0.3f;

// Silent when there is no SoundControl; the music and ad helpers below also do nothing without
// their manager.
void playSE(const char* name) {
    if (SoundControl* sc = SoundControl::Instance()) sc->playSE(name, false);
}

void stopMusicAtOnce() {
    if (BgmManager* bgm = BgmManager::Instance()) bgm->StopImmediately();
}

// The clear overlay swaps the bottom banner for the medium rectangle, and
// its buttons swap them back.
void showRectangleAd(bool rectangle) {
    if (GameManager* gm = GameManager::Instance()) {
        // The two calls take opposite values, so the banner and the rectangle are not requested
        // together: true hides the banner and shows the rectangle.
        gm->BannerAds(!rectangle);
        gm->RectangleAds(rectangle);
    }
}
}  // namespace

void ClearView::bind(platform::Binder& b) {
    b.field("nextBtn", nextBtn);
    b.field("selectBtn", selectBtn);
    b.field("stage_title", stage_title, false);
    b.op("SelectNext", &ClearView::SelectNext);
    b.op("SelectStage", &ClearView::SelectStage);
    b.op("OpenWeb", &ClearView::OpenWeb);
    // Scheduled by name.
    b.op("ShowReviewRequest", &ClearView::ShowReviewRequest);
    // The name must stay the same as the string ShowClear09 passes to invoke; the same goes for
    // ShowReviewRequest and Show.
    b.op("ShowClear09_2", &ClearView::ShowClear09_2);
}

void ClearView::onDestroy() { Util::DestroyReferenced({nextBtn, selectBtn}); }

int ClearView::stage() {
    GameManager* gm = GameManager::Instance();
    // 0 stands for no game manager.
    return gm ? gm->StageNumber() : 0;
}

std::string ClearView::ClearMessage(int stage) {
    return "ミステリー脱出ゲーム「Quorrin」\nのステージ" + std::to_string(stage) + "をクリアしたよ！";
}

void ClearView::showStageTitle() {
    if (!stage_title) return;
    const int st = stage();
    stage_title->setText("ステージ" + std::to_string(st) + "　" + Util::GetStageTitle(st));
}

void ClearView::Show() {
    showStageTitle();
    stopMusicAtOnce();
    playSE(SEConst::SE_clear);
    showRectangleAd(true);
    // Scheduled after every ordinary clear; ShowReviewRequest itself looks up the stage and
    // decides whether to ask.
    invoke("ShowReviewRequest", kReviewDelay);
}

void ClearView::ShowReviewRequest() {
    const int st = stage();
    if (st != 3 && st != 8) return;
    platform::log::debug("レビュー依頼");
    RequestReview();
}

void ClearView::RequestReview() {
    // At the developer's desk there is no store to ask.
    if (engine().isDev()) return;
    // The platform's review service fetches the review information and
    // launches the flow itself, ending silently on an error; the store alone
    // decides whether a prompt appears, so there is nothing to wait for.
    engine().review().requestReview();
}

// isLoading is shared with SelectStage and is not reset here, so the first press of either button
// blocks both.
void ClearView::SelectNext() {
    if (isLoading) return;
    showRectangleAd(false);
    isLoading = true;
    if (GameManager* gm = GameManager::Instance()) gm->ShowInterstitial(INTR_TYPE::CLEAR_NEXT);
    Util::PlayTap();
    // The lambda captures nothing and the event is static, so raising it does not depend on this
    // view still existing.
    DelayUtils::CallWaitForSeconds(kAfterInterstitial, [] { Clear_Select(kNextStage); });
}

void ClearView::SelectStage() {
    if (isLoading) return;
    showRectangleAd(false);
    isLoading = true;
    if (GameManager* gm = GameManager::Instance()) gm->ShowInterstitial(INTR_TYPE::CLEAR_SELECT);
    Util::PlayTap();
    DelayUtils::CallWaitForSeconds(kAfterInterstitial, [] { Clear_Select(kStageSelect); });
}

// The stage number is read at the tap, so on stage 5 the message contains "ステージ5". Values other
// than 1 and 2 only play the tap sound.
void ClearView::OpenWeb(int v) {
    Util::PlayTap();
    const std::string msg = ClearMessage(stage());
    if (v == 2) engine().openURL(Util::LineShareURL(msg));
    else if (v == 1) engine().openURL(Util::TwitterShareURL(msg));
}

void ClearView::HideNext() {
    if (nextBtn) nextBtn->setActive(false);
}

void ClearView::HideSelect() {
    if (selectBtn) selectBtn->setActive(false);
}

// Makes no review request and leaves no button to press. The 3 s hold here and the 0.3 s in
// ShowClear09_2 add up to about 3.3 s before the scene is loaded.
void ClearView::ShowClear09() {
    showStageTitle();
    stopMusicAtOnce();
    playSE(SEConst::SE_clear);
    HideSelect();
    HideNext();
    showRectangleAd(true);
    invoke("ShowClear09_2", kClear09Hold);
}

void ClearView::ShowClear09_2() {
    // Stage 9 leads back to stage 1, where the story goes on.
    DelayUtils::CallWaitForSeconds(kSceneSwitchDelay, [] {
        platform::Engine::current().loadScene(Util::StageSceneName(1));
    });
}

QUORRIN_COMPONENT(ClearView)
