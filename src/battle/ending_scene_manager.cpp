/*
 * Drives the ending from events: start() subscribes to the story player and loads the ending
 * script, whose action ids change the portrait and the music while it plays. When that script
 * finishes, a coroutine moves and fades the closing text on a fixed timetable and then asks for
 * the title scene. The ids of the tweens and of the coroutine are kept so that a repeated event
 * can stop the earlier run first.
 */
#include "battle/ending_scene_manager.h"

#include <memory>
#include <string>

#include "audio/bgm_manager.h"
#include "battle/culprit_portrait.h"
#include "audio/se_const.h"
#include "content/story_catalogue.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/scene_flow.h"
#include "core/scene_names.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "story/story_view.h"

namespace {

constexpr double kCharaFadeSeconds = 1.0;

void playMusic(const char* name) {
    if (BgmManager* bgm = BgmManager::Instance()) bgm->Play(name);
}

}  // namespace

void EndingSceneManager::bind(platform::Binder& b) {
    b.field("canvasUI", canvasUI);
    b.field("canvasGame", canvasGame);
    b.field("storyView", storyView);
    b.field("chara", chara);
    b.field("Ending", Ending);
    b.field("Ending_Start", Ending_Start);
    b.field("Ending_End", Ending_End);
}

void EndingSceneManager::start() {
    // When EnterScene refuses, nothing is subscribed or loaded, and entered_ stays false for
    // onDestroy.
    if (!Util::EnterScene({canvasUI, canvasGame})) return;
    entered_ = true;
    // Subscribing comes before LoadRoom so that no event of the script is missed.
    finishToken_ = StoryView::StoryFinish.add([this](StoryData* sd) { StoryFinish(sd); });
    actionToken_ = StoryView::StoryAction.add([this](int id) { StoryAction(id); });

    // The panel and the text wait for the story's end.
    Ending->setActive(false);
    Ending_Start->setActive(false);
    story_step = 0;
    playMusic(SEConst::BGM_ending);
    LoadRoom();
    // No ads over the ending.
    if (GameManager* gm = GameManager::Instance()) {
        gm->BannerAds(false);
        gm->RectangleAds(false);
    }
}

void EndingSceneManager::onDestroy() {
    // The events belong to the class StoryView and the handlers capture this, so they must not
    // stay registered once this object is gone.
    StoryView::StoryFinish.remove(finishToken_);
    StoryView::StoryAction.remove(actionToken_);
    // Only an instance that passed the guard takes the canvases and the story view down with it.
    if (!entered_) return;
    Util::DestroyReferenced({canvasUI, canvasGame, storyView ? &storyView->node() : nullptr});
}

void EndingSceneManager::LoadStep() { LoadRoom(); }

void EndingSceneManager::LoadRoom() {
    if (storyView) storyView->LoadStory(std::shared_ptr<StoryData>(Util::GetStory(Util::STORY_ENDING)));
}

void EndingSceneManager::StoryFinish(StoryData* sd) {
    // A null story, an entry that is not a story or another script's id leaves the closing panel
    // hidden.
    if (!sd || !sd->isStory || sd->id != Util::STORY_ENDING) return;
    Ending->setActive(true);
    stopRoutine(sequenceRoutine_);
    sequenceRoutine_ = startRoutine(EndingSequence());
}

void EndingSceneManager::StoryAction(int id) {
    platform::log::debug("StoryAction:" + std::to_string(id));
    switch (id) {
    case Util::ACTION_01_DURO01:
    case Util::ACTION_01_DURO02:
    case Util::ACTION_01_DURO03:
    case Util::ACTION_01_DURO04:
    case Util::ACTION_01_DURO05:
        // The action id is passed on as the expression number, so these five ids must stay 1 to 5.
        culprit::show(chara, id);
        break;
    case Util::ACTION_01_DURO_HIDE:
        // He walks away: a slow fade rather than the battle's cut.
        stopTween(charaTween_);
        charaTween_ = culprit::fade(*this, chara, 1, 0, kCharaFadeSeconds, [this] { chara->setActive(false); });
        break;
    case Util::ACTION_01_STOP_BGM:
        if (BgmManager* bgm = BgmManager::Instance()) bgm->StopImmediately();
        break;
    case Util::ACTION_01_DURO_SHOW:
        culprit::show(chara, 1);
        // An earlier fade must stop first, or two tweens would write the same alpha.
        stopTween(charaTween_);
        charaTween_ = culprit::fade(*this, chara, 0, 1, kCharaFadeSeconds);
        break;
    case Util::ACTION_01_BUTTLE_BGM:
        playMusic(SEConst::BGM_buttle);
        break;
    case Util::ACTION_01_ENDING_BGM:
        playMusic(SEConst::BGM_ending);
        break;
    default:
        break;
    }
}

// The credits ride inside the closing text's object, so they fade with it.
void EndingSceneManager::setClosingTextAlpha(float a) {
    platform::Color c = Ending_Start->label().color;
    c.a = a;
    Ending_Start->editLabel().color = c;
    for (const auto& child : Ending_Start->children()) child->setAlpha(a);
}

platform::Routine EndingSceneManager::EndingSequence() {
    Ending_Start->setActive(true);
    // Counted from here, the text is still until 2 s, moves until 6 s, rests until 9 s and has
    // faded by 10.5 s; the switch is requested at 11 s and due 0.3 s later.
    co_await platform::waitSeconds(kStillSeconds);

    tweenLocalPosition(Ending_Start, Ending_End->localPosition(), kMoveSeconds);
    co_await platform::waitSeconds(kMoveWaitSeconds);

    Ending_Start->editLabel().color = platform::Color{1, 1, 1, 1};
    stopTween(fadeTween_);
    fadeTween_ = tween(1, 0, kFadeSeconds, [this](float a) { setClosingTextAlpha(a); },
                       [this] { setClosingTextAlpha(0); });
    co_await platform::waitSeconds(kFadeWaitSeconds);

    DelayUtils::CallWaitForSeconds(kSwitchDelay, [] { platform::Engine::current().loadScene(Util::TITLE_SCENE); });
    sequenceRoutine_ = 0;
}

QUORRIN_COMPONENT(EndingSceneManager)
