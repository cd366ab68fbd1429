#include "core/stage_select_manager.h"

#include "audio/bgm_manager.h"
#include "audio/se_const.h"
#include "content/item_catalogue.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/scene_flow.h"
#include "core/scene_names.h"
#include "platform/engine.h"

void StageSelectManager::bind(platform::Binder& b) {
    b.field("canvasUI", canvasUI);
    b.fields("stage_on", stage_on);
    b.fields("stage_title", stage_title);
    b.field("cover", cover);
    b.op("SelectStage", &StageSelectManager::SelectStage);
    b.op("SelectBack", &StageSelectManager::SelectBack);
    b.op("LoadStage", &StageSelectManager::LoadStage);
}

void StageSelectManager::awake() {
    // 1 and 2: the creation guard, then the scaler rule.
    if (!Util::EnterScene({canvasUI})) return;
    entered_ = true;
    // A stage that cannot be entered leaves the choice open again.
    refusedToken_ = platform::Engine::SceneRefused.add([this](const std::string&) {
        if (cover) cover->setActive(false);
    });
    // Each card names its room under its number.
    for (std::size_t k = 0; k < stage_title.size(); ++k)
        if (stage_title[k]) stage_title[k]->setText(Util::GetStageTitle(static_cast<int>(k) + 1));
    // 3 and 4: the cover hides the buttons until they are sorted out.
    if (cover) cover->setActive(true);
    invoke("LoadStage", 0.5);
    // 5: coming from the title the music simply runs on.
    if (BgmManager* bgm = BgmManager::Instance()) bgm->Play(SEConst::BGM_title_select);
    // 6
    if (GameManager* gm = GameManager::Instance()) {
        gm->BannerAds(true);
        gm->RectangleAds(false);
    }
}

void StageSelectManager::onDestroy() {
    if (!entered_) return;
    platform::Engine::SceneRefused.remove(refusedToken_);
    Util::DestroyReferenced(cover);
    Util::DestroyReferenced(canvasUI);
    Util::DestroyReferenced(stage_on);
}

bool StageSelectManager::isStageOpen(int k) {
    if (k == 0) return true;
    if (!Util::isClearStage(k)) return false;
    if (k == 9) return Util::isWatchedStory(30);
    return true;
}

void StageSelectManager::LoadStage() {
    for (std::size_t k = 0; k < stage_on.size(); ++k)
        if (stage_on[k]) stage_on[k]->setActive(isStageOpen(static_cast<int>(k)));
    if (cover) cover->setActive(false);
}

void StageSelectManager::SelectStage(int st) {
    Util::PlayTap();
    // The cover stays until the scene is replaced: one choice only.
    if (cover) cover->setActive(true);
    const std::string scene = Util::StageSceneName(st);
    if (scene.empty()) return;
    DelayUtils::CallWaitForSeconds(0.3f, [scene] { platform::Engine::current().loadScene(scene); });
}

void StageSelectManager::SelectBack() {
    Util::PlayTap();
    if (cover) cover->setActive(true);
    DelayUtils::CallWaitForSeconds(0.3f, [] { platform::Engine::current().loadScene(Util::TITLE_SCENE); });
}

// Back is the back button: to the title, and like a tap it is swallowed
// while the cover is up.
bool StageSelectManager::onBack() {
    return engine().tapReachable(*this, platform::Engine::boundTo({"SelectBack"}));
}

QUORRIN_COMPONENT(StageSelectManager)
