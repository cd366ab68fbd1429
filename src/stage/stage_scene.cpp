/*
 * Runs one stage from creation to exit: it builds the rooms, moves between them, and answers the
 * events that rooms, bar, overlays, inventory and story view raise. start() subscribes, loads the
 * stage data and calls LoadStep, which may begin the opening story and then shows the room at
 * position_id through LoadRoom. story_step tells whether the opening is over, and so whether the
 * bar may show. Bar and overlays share the screen: a request for the bar while an overlay is open
 * is remembered in defaultWhenClosed_ and met later. Once exiting_ is set, the bar stays away
 * until the scene changes.
 */
#include "stage/stage_scene.h"

#include <algorithm>

#include "audio/bgm_manager.h"
#include "audio/sound_control.h"
#include "content/item_catalogue.h"
#include "content/story_catalogue.h"
#include "core/delay_utils.h"
#include "core/game_manager.h"
#include "core/progress.h"
#include "core/scene_flow.h"
#include "core/tap_cover.h"
#include "inventory/item_list_obj.h"
#include "inventory/item_manager.h"
#include "inventory/item_view.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "stage/clear_view.h"
#include "stage/dialogs/menu_view.h"
#include "stage/dialogs/option_view.h"
#include "stage/dialogs/share_view.h"
#include "stage/hint_view.h"
#include "stage/play_mode_obj.h"
#include "stage/rimokon_view.h"
#include "stage/room_controller.h"
#include "stage/zenmai_view.h"
#include "story/story_view.h"

namespace {
// The order must match UIParts() and the layout's UIParts_Base, because uiIndex uses one index for
// all three.
const char* const kUITags[] = {"Menu", "Option", "Share", "Hint", "Item", "Clear", "Rimokon", "Zenmai"};
}

StageScene::StageScene(Settings settings) : settings_(std::move(settings)) {}

const std::vector<std::string>& StageScene::UIParts() {
    static const std::vector<std::string> parts = {"ui/menu",     "ui/option",   "ui/share",
                                                   "stage/hint",  "inventory/Item", "stage/clear",
                                                   "stage/rimokon", "stage/zenmai"};
    return parts;
}

void StageScene::bind(platform::Binder& b) {
    b.field("canvasUI", canvasUI);
    b.field("canvasGame", canvasGame);
    b.field("StageBase", StageBase);
    b.field("storyView", storyView);
    b.field("itemManager", itemManager);
    b.field("PlayMode", PlayMode);
    b.fields("UIParts_Base", UIParts_Base);
    b.op("ShowClear", &StageScene::ShowClear);
    // Built in code when first needed; bound so scripts can look at it.
    b.field("tapCover", tapCover_, false);
}

ItemManager* StageScene::items() const { return itemManager ? itemManager->getComponent<ItemManager>() : nullptr; }
PlayModeObj* StageScene::bar() const { return PlayMode ? PlayMode->getComponent<PlayModeObj>() : nullptr; }
StoryView* StageScene::story() const { return storyView ? storyView->getComponent<StoryView>() : nullptr; }

bool StageScene::onBack() {
    PlayModeObj* playMode = bar();
    return playMode && engine().tapReachable(*playMode, platform::Engine::boundTo({"TapMenu"}));
}

// stageObjs is in build order, so this finds the right room only while rooms are built as 0, 1, 2,
// 3; walking one step at a time from position 0 keeps that true.
RoomController* StageScene::roomAt(int position) const {
    if (position < 0 || position >= static_cast<int>(stageObjs.size())) return nullptr;
    return stageObjs[position]->getComponent<RoomController>();
}

std::string StageScene::selectedItem() const { return items() ? items()->GetSelectItem() : std::string(); }
void StageScene::offer(const std::string& item) {
    if (items()) items()->getItemPopup(item);
}
void StageScene::deleteItem(const std::string& item) {
    if (items()) items()->DeleteItem(item);
}

void StageScene::loadStory(int id, bool markWatched) {
    // Saved when the story starts, so quitting halfway still counts it as watched.
    if (markWatched) Util::saveWatchedStory(id);
    if (story()) story()->LoadStory(std::shared_ptr<StoryData>(Util::GetStory(id)));
}

void StageScene::loadPop(int id) {
    if (story()) story()->LoadStory(std::shared_ptr<StoryData>(Util::GetPop(id)));
}

void StageScene::playMusic() { BgmManager::Instance()->Play(settings_.music); }
void StageScene::stopMusic() { BgmManager::Instance()->StopImmediately(); }
void StageScene::playSE(const std::string& name) { SoundControl::Instance()->playSE(name, false); }

void StageScene::switchSceneAfter(float seconds, const std::string& scene) {
    // Taps stay blocked during the wait, so nothing else can be started before the scene changes.
    blockTaps(true);
    // Bound to this scene: a switch that another path made first drops it.
    DelayUtils::CallWaitForSeconds(&node(), seconds, [scene] { platform::Engine::current().loadScene(scene); });
}

// --- Timed steps and the tap cover ----------------------------------------------

void StageScene::stepInRoom(double seconds, std::function<void()> fn, platform::Node* closeUp) {
    // The room and position are fixed now, when the step is scheduled, and compared with the live
    // state on each later frame.
    RoomController* room = currentRoom();
    startRoutine(roomStep(position_id, room ? &room->node() : nullptr, closeUp, engine().time() + seconds, std::move(fn)));
}

// Checked every frame, so leaving the room and coming back still drops it.
platform::Routine StageScene::roomStep(int position, platform::Node* room, platform::Node* closeUp, double due,
                                       std::function<void()> fn) {
    // The first check comes one frame later, so even a delay of zero seconds does not run fn
    // inside the caller.
    for (;;) {
        co_await platform::nextFrame();
        if (position_id != position) co_return;
        if (room && !room->activeInHierarchy()) co_return;
        if (closeUp && (closeUp->destroyed() || !closeUp->activeInHierarchy())) co_return;
        // The small tolerance keeps rounding in the sum of time and delay from costing an extra
        // frame.
        if (engine().time() + 1e-9 >= due) {
            fn();
            co_return;
        }
    }
}

bool StageScene::tapsBlocked() const { return tapCover_ && tapCover_->activeSelf(); }

void StageScene::blockTaps(bool on) { Util::ShowTapCover(node(), tapCover_, on); }

// --- Creation, activation, destruction -----------------------------------------

// Creation runs in start(): every object of the scene has had its awake()
// by then, so the views it drives are ready.
void StageScene::start() {
    // When entry is refused, entered_ stays false: nothing is subscribed, and onDestroy leaves the
    // bound nodes alone.
    if (!Util::EnterScene({canvasGame, canvasUI})) return;
    entered_ = true;
    subscribe();
    // Set before any overlay can open, since the hint view takes its stage from the game manager.
    GameManager::Instance()->StageNumber(settings_.number);
    data_ = loadStageData(settings_.number);
    Stages = data_.rooms;
    stageObjs.clear();
    uIObjs.clear();
    story_step = initialStoryStep();
    // Position and story step must both be set before LoadStep, which picks the story and the room
    // from them.
    position_id = settings_.startPosition;
    // Built in position order, so stageObjs[i] stays the room at position i.
    if (settings_.buildsAllRooms)
        for (int position = 0; position < static_cast<int>(Stages.size()); ++position) buildRoom(position);
    if (bar()) bar()->SetTitle(Util::GetStageTitle(settings_.number));
    // The order matters when the opening stops the music: played first, it falls silent for the
    // story; played after LoadStep, it starts again over it.
    if (settings_.musicBeforeLoadStep) {
        playMusic();
        LoadStep();
    } else {
        LoadStep();
        playMusic();
    }
    GameManager::Instance()->BannerAds(true);
    GameManager::Instance()->RectangleAds(false);
}

void StageScene::subscribe() {
    subscribeRooms();
    listen(StoryView::StoryFinish, &StageScene::StoryFinish);
    listen(ItemManager::SelectItemAction, &StageScene::SelectItemAction);
    listen(MenuView::Menu_Select, &StageScene::Menu_Select);
    listen(OptionView::Option_Select, &StageScene::Option_Select);
    listen(ShareView::Share_Select, &StageScene::Share_Select);
    listen(HintView::Hint_Select, &StageScene::Hint_Select);
    listen(ItemView::ItemView_Select, &StageScene::Item_Select);
    listen(RimokonView::Rimokon_Select, &StageScene::Rimokon_Select);
    listen(PlayModeObj::SelectLeft, &StageScene::SelectLeft);
    listen(PlayModeObj::SelectRight, &StageScene::SelectRight);
    listen(PlayModeObj::ShowItemView, &StageScene::ShowItemView);
    listen(PlayModeObj::ShowMenu, &StageScene::ShowMenu);
    listen(ZenmaiView::Zenmai_Select, &StageScene::Zenmai_Select);
    if (settings_.subscribesClear) listen(ClearView::Clear_Select, &StageScene::ClearSelect);
    if (settings_.subscribesStoryAction) listen(StoryView::StoryAction, &StageScene::StoryAction);
}

void StageScene::onDestroy() {
    // The events are static and outlive the scene, so a handler left behind would be called on a
    // destroyed object.
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    unsubscribers_.clear();
    if (!entered_) return;
    auto& engine = platform::Engine::current();
    for (platform::Node* n : {canvasUI, canvasGame, StageBase, storyView, itemManager, PlayMode}) engine.destroy(n);
    for (platform::Node* n : UIParts_Base) engine.destroy(n);
    stageObjs.clear();
    uIObjs.clear();
}

// A watched opening starts the stage at step 1, which skips the story and lets the bar show at
// once.
int StageScene::initialStoryStep() const { return Util::isWatchedStory(settings_.openingStory) ? 1 : 0; }

// --- Steps and rooms ------------------------------------------------------------

void StageScene::LoadStep() {
    if (settings_.logsLoadStep) platform::log::debug("LoadStep:" + std::to_string(story_step));
    // At step 0 the story starts and the room is still loaded below, with the bar hidden. When the
    // story ends, storyScriptFinished raises the step to 1 and calls LoadStep again, which brings
    // the bar. A negative step loads nothing.
    if (story_step == 0 && settings_.hasOpeningStory) {
        if (settings_.stopMusicForOpening) stopMusic();
        loadStory(settings_.openingStory, true);
    } else if (story_step < 0) {
        return;
    }
    LoadRoom();
}

void StageScene::runRestoreRules(int position) {
    RoomController* room = roomAt(position);
    // Sound is off while saved progress is replayed, as the operations called are the ones that
    // run in play. Nothing may return before enableSoundConfig at the end.
    SoundControl::disableSoundConfig();
    for (const RestoreRule& rule : data_.restore) {
        // Tested one at a time as the loop reaches it, so a rule sees whatever the calls before it
        // changed.
        if (rule.room != position || !rule.holds()) continue;
        // A missing room or operation is logged and skipped, and the remaining rules still run.
        if (!room || !room->hasOperation(rule.call)) {
            platform::log::error("stage " + std::to_string(settings_.number) + ": room " + std::to_string(position) +
                                 " has no operation " + rule.call);
            continue;
        }
        room->callOperation(rule.call);
    }
    // Remembered for LoadRoom, which leaves the bar alone if a story has just begun.
    firstVisitStarted_ = firstVisitStory(position);
    SoundControl::enableSoundConfig();
}

platform::Node* StageScene::buildRoom(int position) {
    // The position is used unchecked, so callers must keep it within Stages.
    platform::Node* room = platform::Engine::current().instantiate(Stages[position], StageBase);
    if (!room) return nullptr;
    // Must precede runRestoreRules, which finds the new room through stageObjs.
    stageObjs.push_back(room);
    runRestoreRules(position);
    return room;
}

void StageScene::LoadRoom() {
    // Tags count rooms from 1: stage 1 at position 0 looks for "Stage1_1". The room layouts must
    // carry these tags, or the room is taken as not built.
    const std::string tag = "Stage" + std::to_string(settings_.number) + "_" + std::to_string(position_id + 1);
    bool matched = false;
    for (platform::Node* room : stageObjs) {
        const bool current = room->tag() == tag;
        room->setActive(current);
        matched = matched || current;
    }
    // Cleared here so that only a room built by this very call can report a first-visit story;
    // rooms built in advance by start() do not.
    firstVisitStarted_ = false;
    if (!matched) {
        // Also covers a stage whose data failed to load: Stages is then empty and even position 0
        // ends here.
        if (position_id >= static_cast<int>(Stages.size())) {
            platform::log::error("stage " + std::to_string(settings_.number) + " has no room " + std::to_string(position_id));
            return;
        }
        if (!buildRoom(position_id)) return;
    }
    everyVisit();
    // Applied on each load, so a switch made in one room also reaches rooms built or entered
    // later.
    if (RoomController* r = currentRoom()) r->Light(!isLightOFF);
    if (firstVisitStarted_) return;
    barStep();
}

void StageScene::barStep() {
    if (story_step != 0) {
        ShowDefaultMode();
        if (bar()) bar()->LoadMoveParts(position_id);
    } else {
        HideAllParts();
    }
}

void StageScene::SelectRight() {
    // From 2 the step leads to 3, the last room; at 3 the call does nothing.
    if (position_id <= 2) {
        ++position_id;
        LoadRoom();
    }
}

void StageScene::SelectLeft() {
    if (position_id > 0) {
        --position_id;
        LoadRoom();
    }
}

// --- Overlays ------------------------------------------------------------------

int StageScene::uiIndex(const std::string& name) const {
    // The bound must equal the length of kUITags. An unknown name falls through to 0, the menu.
    for (int i = 0; i < 8; ++i)
        if (name == kUITags[i]) return i;
    return 0;
}

void StageScene::callOnShow(platform::Node* overlay) {
    // Overlays are kept and shown again, so those with changing content are refreshed on each
    // showing and not only when built.
    const std::string& tag = overlay->tag();
    if (tag == "Hint") {
        if (auto* v = overlay->getComponent<HintView>()) v->ShowHintList();
    } else if (tag == "Item") {
        if (auto* v = overlay->getComponent<ItemView>()) v->Show();
    } else if (tag == "Clear") {
        // Stage 9 has its own clear display.
        if (auto* v = overlay->getComponent<ClearView>()) settings_.number == 9 ? v->ShowClear09() : v->Show();
    } else if (tag == "Zenmai") {
        if (auto* v = overlay->getComponent<ZenmaiView>()) v->ShowZenmaiView();
    }
}

// Shows one overlay and hides the others except the menu, which stays open beneath, so closing the
// options or hints returns to it.
void StageScene::ShowUIParts(const std::string& name) {
    bool found = false;
    for (platform::Node* overlay : uIObjs) {
        if (overlay->tag() == name) {
            overlay->setActive(true);
            callOnShow(overlay);
            found = true;
        } else if (overlay->tag() != "Menu") {
            overlay->setActive(false);
        }
    }
    if (found) return;
    // Reached only the first time a name is asked for; afterwards the overlay is found in uIObjs.
    // With no base node for it, the canvas is the parent.
    const int index = uiIndex(name);
    platform::Node* parent = index < static_cast<int>(UIParts_Base.size()) ? UIParts_Base[index] : canvasUI;
    platform::Node* overlay = platform::Engine::current().instantiate(UIParts()[index], parent);
    if (!overlay) return;
    uIObjs.push_back(overlay);
    callOnShow(overlay);
}

void StageScene::HideUIParts(const std::string& name) {
    for (platform::Node* overlay : uIObjs)
        if (overlay->tag() == name) overlay->setActive(false);
    // Closing the item view asks for the bar outright, as ShowItemView hid it; for other overlays
    // the bar returns only if a request is waiting.
    if (name == "Item" || (defaultWhenClosed_ && !overlayOpen())) ShowDefaultMode();
}

void StageScene::ShowMenu() {
    bool found = false;
    for (platform::Node* overlay : uIObjs) {
        const bool menu = overlay->tag() == "Menu";
        overlay->setActive(menu);
        found = found || menu;
    }
    if (!found) {
        if (platform::Node* menu = platform::Engine::current().instantiate(UIParts()[0], UIParts_Base.empty() ? canvasUI : UIParts_Base[0]))
            uIObjs.push_back(menu);
    }
    HideAllParts();
}

void StageScene::HideMenu() {
    // Hidden before the bar is asked for, or ShowDefaultMode would see an open overlay and put it
    // off.
    for (platform::Node* overlay : uIObjs) overlay->setActive(false);
    ShowDefaultMode();
}

void StageScene::ShowItemView() {
    HideAllParts();
    ShowUIParts("Item");
}

bool StageScene::overlayOpen() const {
    return std::any_of(uIObjs.begin(), uIObjs.end(), [](const platform::Node* n) { return n->activeSelf(); });
}

// Never over an open overlay (a timed step may ask for it while the player
// reads the menu): the bar follows once the overlay has closed. Once the
// exit was tapped, neither mode brings the bar back.
void StageScene::ShowDefaultMode() {
    if (exiting_) return;
    // With the menu open, a timed step that asks for the bar only sets the flag; update() or
    // HideUIParts repeats the request once nothing is open.
    if (overlayOpen()) {
        defaultWhenClosed_ = true;
        return;
    }
    defaultWhenClosed_ = false;
    if (bar()) bar()->ShowDefaultMode();
}
void StageScene::ShowPopMode() {
    // Drops a waiting request, which would otherwise switch the bar back to default mode on a
    // later update.
    defaultWhenClosed_ = false;
    if (!exiting_ && bar()) bar()->ShowPopMode();
}
void StageScene::HideAllParts() {
    defaultWhenClosed_ = false;
    if (bar()) bar()->HideAllParts();
}

// Overlays that close themselves (the wind-up pictures) come back through here.
void StageScene::update() {
    if (defaultWhenClosed_ && !overlayOpen()) ShowDefaultMode();
}

void StageScene::Menu_Select(int id) {
    switch (id) {
    case 2: ShowUIParts("Option"); break;
    case 3: ShowUIParts("Share"); break;
    case 4: ShowUIParts("Hint"); break;
    case 999: HideMenu(); break;
    default: break;
    }
}

void StageScene::Option_Select(int id) {
    if (id == 999) HideUIParts("Option");
}
void StageScene::Share_Select(int id) {
    if (id == 999) HideUIParts("Share");
}
void StageScene::Hint_Select(int id) {
    if (id == 999) HideUIParts("Hint");
}
void StageScene::Item_Select(int id) {
    if (id == 999) HideUIParts("Item");
}

// --- Items, remote control, wind-up ----------------------------------------------

void StageScene::SelectItemAction(std::string item) {
    // Items act only in default mode. The flag is also readable while the bar is hidden, so pop
    // mode blocks them even then.
    if (!bar() || !bar()->IsMovePartsShow()) return;
    if (item == Const::ITEM_23) {
        ShowUIParts("Rimokon");
    } else if (item == Const::ITEM_47) {
        // Pop mode first, so items stop acting, then the whole bar is hidden. When pop-up 21
        // finishes, StoryFinish opens the wind-up overlay.
        ShowPopMode();
        PlayMode->setActive(false);
        loadPop(21);
    }
}

void StageScene::Rimokon_Select(int id) {
    if (id == 0 || id == 1) {
        // A value of 0 sets isLightOFF to true. LoadRoom then passes it on to the room's Light().
        isLightOFF = id != 1;
        LoadRoom();
        // The overlay is still open at this point, so the request is only noted; HideUIParts on
        // the next line fulfils it.
        ShowDefaultMode();
        HideUIParts("Rimokon");
    } else if (id == 999) {
        HideUIParts("Rimokon");
    }
}

void StageScene::Zenmai_Select(int id) {
    if (id == 0) {
        ShowDefaultMode();
        // The doll and the key become the doll's key in one step, so quitting
        // before the pop-up's OK cannot lose them.
        if (items()) items()->ExchangeItems({Const::ITEM_25, Const::ITEM_39}, Const::ITEM_47);
    } else if (id == 999) {
        HideUIParts("Zenmai");
    }
}

// --- Stories ----------------------------------------------------------------------

void StageScene::StoryFinish(StoryData* sd) {
    if (!sd) return;
    // Stories and pop-ups share one event and are told apart by isStory, so a story numbered 21
    // does not open the wind-up overlay.
    if (sd->isStory) {
        storyScriptFinished(*sd);
    } else if (sd->id == 21) {
        HideAllParts();
        ShowUIParts("Zenmai");
    } else {
        popScriptFinished(*sd);
    }
}

void StageScene::storyScriptFinished(StoryData&) {
    // Raised before LoadStep, which would otherwise start the opening again. The music is played
    // last because the opening may have stopped it.
    ++story_step;
    ShowDefaultMode();
    LoadStep();
    playMusic();
}

void StageScene::popScriptFinished(StoryData& sd) {
    // Pop-ups listed in the settings leave the bar in pop mode, so arrows and items stay off
    // afterwards; others return it to default.
    const auto& kept = settings_.popsKeptInPopMode;
    if (std::find(kept.begin(), kept.end(), sd.id) != kept.end()) ShowPopMode();
    else ShowDefaultMode();
}

void StageScene::StoryAction(int id) {
    platform::log::debug("StoryAction:" + std::to_string(id));
    if (id == 10) playSE("don");
}

// --- Exit and clear ---------------------------------------------------------------

void StageScene::ExitTap() {
    // A second tap would otherwise schedule another scene switch or another clear.
    if (exiting_) return;
    exiting_ = true;
    // A stage cleared before goes straight to the next scene, without the pause and the clear
    // overlay.
    if (Util::isClearStage(settings_.number)) {
        switchSceneAfter(0.3f, settings_.nextScene);
        return;
    }
    platform::log::debug("ゴール！");
    stopMusic();
    // Pop mode, so no item acts, and the cover, so nothing is tapped, until
    // the clear is recorded and shown.
    if (bar()) bar()->ShowPopMode();
    // The bar was called directly above because this class's ShowPopMode does nothing once
    // exiting_ is set. Hiding it now leaves its arrow flag off, which is what SelectItemAction
    // tests.
    HideAllParts();
    blockTaps(true);
    // Called by its bound name, so renaming ShowClear in bind() means changing this string too.
    invoke("ShowClear", 1.5);
}

void StageScene::ShowClear() {
    // Saved before the overlay is shown, so quitting on the clear screen keeps the clear. The
    // cover is lifted next, so that the overlay's buttons can be tapped.
    Util::saveStageClear(settings_.number);
    blockTaps(false);
    ShowUIParts("Clear");
}

void StageScene::ClearSelect(int id) {
    // The two buttons differ only in the target: 1000 goes on to the next scene, 2000 back to
    // stage selection.
    if (id == 1000) switchSceneAfter(0.3f, settings_.nextScene);
    else if (id == 2000) switchSceneAfter(0.3f, "StageSelectScene");
}
