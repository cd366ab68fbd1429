/*
 * Runs the final confrontation as a chain of scripts and questions, with story_step as the
 * position in it. LoadRoom() picks the script for the step, and StoryFinish() moves the step on
 * when a script ends and shows the next question. The evidence the player confirms reaches
 * SelectItem(), which either loads the script of the right answer or lets NGAction() count a
 * mistake. Winning and losing both end in a delayed scene switch. The story player and the item
 * bar report back through events subscribed in start() and released in onDestroy().
 */
#include "battle/buttle_scene_manager.h"

#include "battle/culprit_portrait.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>

#include "audio/bgm_manager.h"
#include "audio/se_const.h"
#include "audio/sound_control.h"
#include "content/item_catalogue.h"
#include "content/story_catalogue.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/objects.h"
#include "core/progress.h"
#include "core/scene_flow.h"
#include "core/scene_names.h"
#include "inventory/item_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "stage/play_mode_obj.h"
#include "story/story_view.h"

namespace {

// A prompt and the one item that answers it.
struct Question {
    const char* text;
    const char* answer;
};

// Steps 2..9, in order.
constexpr std::array<Question, 8> kQuestions = {{
    {"シンジがこの家に閉じ込められる\nきっかけとなったものを\n突きつけよう！", Const::ITEM_24},
    {"森がシンジたちを\nこの家に連れ込むために\n使ったものを突きつけよう！", Const::ITEM_93},
    {"太刀原、桜田が死んだ原因に\nなったものを突きつけよう！", Const::ITEM_26},
    {"森がペットボトルの水に\n入れたものを突きつけよう！", Const::ITEM_53},
    {"紫の花が凶器になる証拠を突きつけよう！", Const::ITEM_50},
    {"森の親のことが事件になっている証拠を突きつけよう！", Const::ITEM_15},
    {"森が衝動的な犯行を行ってしまう原因となったものを突きつけよう！", Const::ITEM_71},
    {"森が親を殺した証拠を\n突きつけよう！", Const::ITEM_76},
}};

// The table index is the step minus this value: step 2 reads entry 0 and step 9 entry 7. Adding a
// question means raising the last step and the array size together.
constexpr int kFirstQuestionStep = 2;
constexpr int kLastQuestionStep = 9;
// From this many wrong answers on, a wrong answer ends the game (unless
// every piece of evidence was found).
constexpr int kGameOverCount = 3;

// Guards the table access: steps outside this range have no entry.
bool isQuestionStep(int step) { return step >= kFirstQuestionStep && step <= kLastQuestionStep; }

// Width of the longest line of a text in ems of the bundled font (kana and
// kanji one em, ASCII a generous 0.6).
float longestLineEms(std::string_view text) {
    // Counts UTF-8 characters, not bytes: a lead byte adds one em and the continuation bytes
    // (10xxxxxx) add nothing. "ab", a line break and one kana give 1.2 and 1, so the result is
    // 1.2.
    float longest = 0, line = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, line);
            line = 0;
        } else if (c < 0x80) {
            line += 0.6f;
        } else if ((c & 0xC0) != 0x80) {
            line += 1;
        }
    }
    // The last line has no line break after it, so it is compared here.
    return std::max(longest, line);
}

// The smallest size the question may shrink to before it wraps instead.
constexpr float kMinQuestionSize = 30;

void switchSceneAfter(float seconds, std::string scene) {
    // The scene name is captured by value, because the callback runs long after this function has
    // returned.
    DelayUtils::CallWaitForSeconds(seconds, [scene] { platform::Engine::current().loadScene(scene); });
}

}  // namespace

std::string ButtleSceneManager::QuestionText(int step) {
    return isQuestionStep(step) ? kQuestions[step - kFirstQuestionStep].text : "";
}

std::string ButtleSceneManager::CorrectItem(int step) {
    return isQuestionStep(step) ? kQuestions[step - kFirstQuestionStep].answer : "";
}

// True only when the answers to all eight questions are in the player's hands, whichever question
// is being asked.
bool ButtleSceneManager::isHavingClearItem() {
    for (const Question& q : kQuestions)
        if (!Util::isGetItem(q.answer)) return false;
    return true;
}

void ButtleSceneManager::bind(platform::Binder& b) {
    b.field("canvasUI", canvasUI);
    b.field("canvasGame", canvasGame);
    b.field("StageBase", StageBase);
    b.field("change_sp", change_sp);
    b.field("storyView", storyView);
    b.field("itemManager", itemManager);
    b.field("PlayMode", PlayMode);
    b.field("chara", chara);
    b.field("questionView", questionView);
    b.field("questionView_Text", questionView_Text);
    b.field("itemselectView", itemselectView);
    b.field("itemselectView_Name", itemselectView_Name);
    b.field("itemselectView_Img", itemselectView_Img);
    b.field("gameOver", gameOver);
    b.op("SelectItem", &ButtleSceneManager::SelectItem);
    b.op("HideItemView", &ButtleSceneManager::HideItemView);
}

// These lookups give nullptr when the scene field is unset, so callers test the result before
// using it.
ItemManager* ButtleSceneManager::items() const { return itemManager ? itemManager->getComponent<ItemManager>() : nullptr; }
PlayModeObj* ButtleSceneManager::bar() const { return PlayMode ? PlayMode->getComponent<PlayModeObj>() : nullptr; }
StoryView* ButtleSceneManager::story() const { return storyView ? storyView->getComponent<StoryView>() : nullptr; }

// --- Creation, activation, destruction -----------------------------------------

// Creation runs in start(): every object of the scene has had its awake()
// by then, so the story player and the bar are ready to be driven.
void ButtleSceneManager::start() {
    if (!Util::EnterScene({canvasGame, canvasUI})) return;
    // Set only after the scene was really entered; onDestroy() checks it before it destroys the
    // referenced objects.
    entered_ = true;

    auto listen = [this](auto& event, auto handler) {
        // The handlers capture this, so each subscription is stored with its own removal; one left
        // behind would call into a destroyed manager.
        int token = event.add(handler);
        unsubscribers_.push_back([&event, token] { event.remove(token); });
    };
    listen(StoryView::StoryFinish, [this](StoryData* sd) { StoryFinish(sd); });
    listen(StoryView::StoryAction, [this](int id) { StoryAction(id); });
    listen(ItemManager::SelectItemAction, [this](std::string item) { SelectItemAction(std::move(item)); });

    // The size is noted before any question is fitted, so each fit starts from the full size and
    // shrinking does not add up.
    if (questionView_Text) questionTextSize_ = questionView_Text->label().fontSize;
    story_step = 0;
    gameovercount = 0;
    selectItem.clear();
    BgmManager::Instance()->Play(SEConst::BGM_buttle);
    if (bar()) bar()->SetTitle(Util::GetStageTitle(GameManager::Instance()->StageNumber()));
    LoadRoom();
    GameManager::Instance()->BannerAds(true);
    GameManager::Instance()->RectangleAds(false);
}

void ButtleSceneManager::onDestroy() {
    // Comes before the entered_ check, and does nothing when start() returned early because the
    // list is then empty.
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    unsubscribers_.clear();
    if (!entered_) return;
    Util::DestroyReferenced({canvasUI, canvasGame, StageBase, change_sp, storyView, itemManager, PlayMode, chara,
                             questionView, questionView_Text, itemselectView, itemselectView_Name,
                             itemselectView_Img, gameOver});
}

// --- Steps -------------------------------------------------------------------------

void ButtleSceneManager::LoadStep() { LoadRoom(); }

void ButtleSceneManager::LoadRoom() {
    HideAllParts();
    // Stays -1 for a step without a script, and then nothing is loaded.
    int id = -1;
    if (story_step == 0) {
        // The opening script runs without music, so this also ends the track start() asked for.
        // Step 1 brings it in.
        BgmManager::Instance()->StopImmediately();
        id = Util::BUTTLE_FIRST;
    } else if (story_step == 1) {
        BgmManager::Instance()->Play(SEConst::BGM_buttle);
        id = Util::BUTTLE_01;
    } else if (isQuestionStep(story_step)) {
        // At a question step this is the script for having answered it correctly, not the one that
        // asks it. Step 2 gives 21 + 0 = 21 and step 9 gives 21 + 7 = 28.
        id = Util::BUTTLE_01_OK + (story_step - kFirstQuestionStep);  // 21 … 28
    }
    if (id >= 0) loadButtle(id);
}

void ButtleSceneManager::loadButtle(int id) {
    if (story()) story()->LoadStory(std::shared_ptr<StoryData>(Util::GetButtle(id)));
}

void ButtleSceneManager::ShowDefaultMode() {
    if (bar()) bar()->ShowDefaultMode();
}

void ButtleSceneManager::ShowPopMode() {
    // Only the panel is raised here; its text is set by ShowButtleItemSelect().
    if (questionView) questionView->setActive(true);
    if (bar()) bar()->ShowPopMode();
}

void ButtleSceneManager::HideAllParts() {
    if (questionView) questionView->setActive(false);
    if (bar()) bar()->HideAllParts();
}

void ButtleSceneManager::ShowButtleItemSelect() {
    ShowPopMode();
    // The bar stays out of sight through the opening, where it would still
    // show the ordinary items; from the first question on it holds the evidence.
    if (itemManager) itemManager->setActive(true);
    // Comes after the activation above, so the evidence is filled into a bar that is already
    // active.
    if (items()) items()->ShowButtleItem();
    if (isQuestionStep(story_step) && questionView_Text) {
        // The text has to be set before the fit, which measures what the label holds.
        questionView_Text->setText(QuestionText(story_step));
        fitQuestionText();
    }
}

// The longer questions come without line breaks: each line is shrunk to fit
// the panel's width on its own, rather than wrapped at an arbitrary character.
void ButtleSceneManager::fitQuestionText() {
    if (!questionView_Text) return;
    // One size serves the whole text, and its longest line decides it. At size 40 and width 600, a
    // line of 17 ems needs 680, so the size drops to floor(600 / 17) = 35. A line of 25 ems would
    // need 24 and is held at 30. Empty text keeps the full size and avoids a division by zero.
    const float ems = longestLineEms(questionView_Text->text());
    const float width = questionView_Text->rect().sizeDelta.x;
    float size = questionTextSize_;
    if (ems > 0 && size * ems > width) size = std::max(kMinQuestionSize, std::floor(width / ems));
    if (questionView_Text->label().fontSize != size) questionView_Text->editLabel().fontSize = size;
}

// --- Scripts -----------------------------------------------------------------------

void ButtleSceneManager::StoryFinish(StoryData* sd) {
    if (!sd) return;
    // A finished entry that is not a story leaves the step alone and only restores the bar.
    if (!sd->isStory) {
        ShowDefaultMode();
        return;
    }
    const int id = sd->id;
    if (id == Util::BUTTLE_FIRST) {
        // The step goes from 0 to 1 before LoadRoom(), which reads it to start the music and the
        // next script.
        ++story_step;
        ShowDefaultMode();
        LoadRoom();
    } else if (id >= Util::BUTTLE_01 && id <= Util::BUTTLE_07_OK) {
        // Raised first, because ShowButtleItemSelect() takes the question from the new step: the
        // end of BUTTLE_01 leads from 1 to 2, the first question.
        ++story_step;
        ShowButtleItemSelect();
        // Without any evidence to present the questions cannot be played, so the question just
        // shown is hidden again and the losing script runs.
        if (!items() || !items()->isHavingSuiriItem()) {
            HideAllParts();
            loadButtle(Util::BUTTLE_GAMEOVER2);
        }
    } else if (id == Util::BUTTLE_NG) {
        // The step is unchanged after a wrong answer, so the same question comes back.
        ShowButtleItemSelect();
    } else if (id == Util::BUTTLE_GAMEOVER || id == Util::BUTTLE_GAMEOVER2) {
        GameOver();
    } else if (!won_) {
        // Won: the evidence bar closes, so nothing can be presented again
        // (replaying a script or scheduling the switch twice) before it.
        won_ = true;
        HideAllParts();
        HideItemView();
        if (itemManager) itemManager->setActive(false);
        Util::saveWatchedStory(Util::BUTTLE_CLEAR);
        switchSceneAfter(0.3f, Util::StageSceneName(10));
    }
}

void ButtleSceneManager::GameOver() {
    BgmManager::Instance()->StopImmediately();
    SoundControl::Instance()->playSE(SEConst::SE_over, false);
    if (gameOver) gameOver->setActive(true);
    // Swaps the two ad kinds that start() had set the other way round.
    GameManager::Instance()->BannerAds(false);
    GameManager::Instance()->RectangleAds(true);
    // The game-over picture stays for 7 s before the title loads.
    switchSceneAfter(7.0f, Util::TITLE_SCENE);
}

// --- Evidence ----------------------------------------------------------------------

void ButtleSceneManager::SelectItemAction(std::string item) { ShowItemView(item); }

void ButtleSceneManager::ShowItemView(const std::string& item) {
    // Remembered for SelectItem(), which compares it once the player confirms. Closing the view
    // does not clear it.
    selectItem = item;
    if (itemselectView) itemselectView->setActive(true);
    if (itemselectView_Name) itemselectView_Name->setText(Const::GetSuiriName_Buttle(item));
    showPicture(itemselectView_Img, ItemManager::getItemSprite(item));
}

void ButtleSceneManager::HideItemView() {
    if (itemselectView) itemselectView->setActive(false);
}

void ButtleSceneManager::SelectItem() {
    Util::PlayTap();
    platform::log::debug("SelectItemAction2:" + selectItem);
    HideItemView();
    // A confirmation counts only while a question is open: not in the opening and not after the
    // win.
    if (won_ || !isQuestionStep(story_step)) return;
    // The step is not raised here. LoadRoom() loads the script for the right answer, and
    // StoryFinish() moves on when it ends.
    if (selectItem == CorrectItem(story_step)) LoadRoom();
    else NGAction();
}

void ButtleSceneManager::NGAction() {
    // Mistakes add up over all questions; only start() sets the count back to 0.
    ++gameovercount;
    HideAllParts();
    // Mistakes one and two lead to the BUTTLE_NG script, and the third to game over. A player
    // holding all eight answers gets BUTTLE_NG however many mistakes there are.
    if (gameovercount < kGameOverCount || isHavingClearItem()) loadButtle(Util::BUTTLE_NG);
    else loadButtle(Util::BUTTLE_GAMEOVER);
}

// --- Story actions -----------------------------------------------------------------

void ButtleSceneManager::StoryAction(int id) {
    platform::log::debug("StoryAction:" + std::to_string(id));
    switch (id) {
    case Util::ACTION_01_DURO01:
    case Util::ACTION_01_DURO02:
    case Util::ACTION_01_DURO03:
    case Util::ACTION_01_DURO04:
    case Util::ACTION_01_DURO05:
        // The five ids share one call, and the id itself tells culprit::show() which picture is
        // meant.
        culprit::show(chara, id);
        break;
    case Util::ACTION_01_CHANGE_BG:
        if (StageBase && change_sp) {
            // An empty path on the replacement picture means no background, so the current one is
            // cleared.
            if (change_sp->picture().path.empty()) StageBase->clearPicture();
            else StageBase->setPicture(change_sp->picture().path);
        }
        break;
    case Util::ACTION_01_DURO_HIDE:
        if (chara) chara->setActive(false);
        break;
    case Util::ACTION_01_DURO_BLACK:
        // Raises the question panel without text; ACTION_01_PLAYER takes it down again.
        if (questionView) questionView->setActive(true);
        if (questionView_Text) questionView_Text->setText("");
        break;
    case Util::ACTION_01_PLAYER:
        if (questionView) questionView->setActive(false);
        break;
    case Util::ACTION_01_STOP_BGM:
        BgmManager::Instance()->StopImmediately();
        break;
    case Util::ACTION_01_DURO_SHOW:
        culprit::show(chara, 1);
        // A fade still running is stopped first, so that two do not drive the portrait at once.
        stopTween(charaTween_);
        charaTween_ = culprit::fade(*this, chara, 0, 1, 1.0);
        break;
    // Ids not listed above are ignored apart from the log line.
    default:
        break;
    }
}

QUORRIN_COMPONENT(ButtleSceneManager)
