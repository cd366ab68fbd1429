/*
 * Turns the numbered taps of stage 9's rooms into item offers, item uses, mode changes, pops and
 * stories. Each room raises an event, and the handler subscribed to it switches on the number,
 * often testing the selected item before it calls back into the current room. Stories report back
 * through storyScriptFinished, which normally resumes play. Only the red-key story does not: it
 * raises a cover and schedules ShowClear00, which takes the cover away and shows the clear.
 */
#include "stages/stage09/stage09_scene.h"

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "core/tap_cover.h"
#include "inventory/item_manager.h"
#include "platform/node.h"
#include "platform/store.h"
#include "stages/stage09/stage09_rooms.h"

namespace {
// Story ids are compared with sd.id when a story ends. The opening, 11, has no branch of its own
// there and takes the general path at the bottom.
constexpr int kStoryOpening = 11, kStoryBodies = 16, kStoryRedKey = 17;
constexpr int kPopMedicalBooks = 20, kPopBodies = 23;
constexpr int kStage = 9;
constexpr double kClearDelay = 1.5;
}  // namespace

// The opening story plays over the stage music; the stage has no exit door:
// the red-door key ends it and its clear overlay leads to stage 1 by itself.
Stage09Scene::Stage09Scene()
    : StageScene(Settings{.number = kStage,
                          .music = "stage09",
                          .openingStory = kStoryOpening,
                          .musicBeforeLoadStep = false,
                          .stopMusicForOpening = false,
                          .popsKeptInPopMode = {},
                          .subscribesClear = false,
                          .subscribesStoryAction = true,
                          .nextScene = {},
                          .logsLoadStep = true}) {}

void Stage09Scene::bind(platform::Binder& b) {
    StageScene::bind(b);
    // This name must stay the same as the one storyScriptFinished passes to invoke, since the
    // delayed call finds the method by it.
    b.op("ShowClear00", &Stage09Scene::ShowClear00);
}

// The cover goes first, because it takes every tap and would otherwise still lie over the clear
// overlay.
void Stage09Scene::ShowClear00() {
    Util::ShowTapCover(node(), endCover_, false);
    ShowClear();
}

// The events are static members of the room classes, so subscribing needs no room object.
void Stage09Scene::subscribeRooms() {
    listen(Stage09_01::SelectSt09_01, &Stage09Scene::SelectSt09_01);
    listen(Stage09_02::SelectSt09_02, &Stage09Scene::SelectSt09_02);
    listen(Stage09_03::SelectSt09_03, &Stage09Scene::SelectSt09_03);
    listen(Stage09_04::SelectSt09_04, &Stage09Scene::SelectSt09_04);
}

void Stage09Scene::storyScriptFinished(StoryData& sd) {
    ++story_step;
    // This branch returns before playMusic, ShowDefaultMode and LoadStep: any of them would bring
    // the stage back to life behind the cover.
    if (sd.id == kStoryRedKey) {
        // As at an exit: no item acts and nothing is tapped until the clear shows.
        stopMusic();
        ShowPopMode();
        HideAllParts();
        Util::ShowTapCover(node(), endCover_, true);
        invoke("ShowClear00", kClearDelay);
        return;
    }
    if (sd.id == kStoryBodies) {
        // Makes the same call as case 4 of SelectSt09_04 does when the story was already watched,
        // so both ways leave the room in the same state. The cast skips it if another room is
        // current.
        if (auto* r = dynamic_cast<Stage09_04*>(currentRoom())) r->TapArea();
        ShowDefaultMode();
        LoadStep();
        playMusic();
        return;
    }
    playMusic();
    ShowDefaultMode();
    LoadStep();
}

void Stage09Scene::SelectSt09_01(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_87); break;
    case 2: offer(Const::ITEM_85); break;
    case 3: offer(Const::ITEM_91); break;
    case 4: switchSceneAfter(0.3f, "Stage08Scene"); break;
    // 999 and 1000 name no object in the room: they only switch the scene between default and pop
    // mode.
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage09Scene::SelectSt09_02(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_89); break;
    case 2:
        // The screwdriver stays in the inventory.
        if (selectedItem() == Const::ITEM_01)
            if (auto* r = dynamic_cast<Stage09_02*>(currentRoom())) r->TapArea02_Open();
        break;
    case 3: offer(Const::ITEM_93); break;
    case 5:
        PlayMode->setActive(false);
        loadPop(kPopMedicalBooks);
        break;
    default: break;
    }
}

void Stage09Scene::SelectSt09_03(int id) {
    switch (id) {
    case 1:
        // With any other item selected the tap does nothing. The item is used up here, unlike the
        // screwdriver in room 2.
        if (selectedItem() == Const::ITEM_85) {
            if (auto* r = dynamic_cast<Stage09_03*>(currentRoom())) r->TapArea_Open();
            deleteItem(Const::ITEM_85);
        }
        break;
    case 2: offer(Const::ITEM_83); break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage09Scene::SelectSt09_04(int id) {
    auto* room = dynamic_cast<Stage09_04*>(currentRoom());
    switch (id) {
    case 1:
        if (selectedItem() == Const::ITEM_89) {
            if (room) room->ChangePaper();
            deleteItem(Const::ITEM_89);
        }
        break;
    case 2: {
        // The key and the clear are recorded together, before story 17: an
        // app closed during the story still finds stage 9 cleared.
        KeyValueStore::Group together;
        if (items()) items()->SaveItemGet(Const::ITEM_94);
        Util::saveStageClear(kStage);
        HideAllParts();
        loadStory(kStoryRedKey, true);
        break;
    }
    case 3:
        if (selectedItem() == Const::ITEM_83) {
            deleteItem(Const::ITEM_83);
            if (room) room->TapArea3_Open();
        }
        break;
    case 4:
        // The first tap plays story 16 and leaves the opening to storyScriptFinished; once the
        // story counts as watched, a tap opens the area at once, with no sound or music change
        // from here.
        if (Util::isWatchedStory(kStoryBodies)) {
            if (room) room->TapArea();
        } else {
            playSE("door_open");
            stopMusic();
            HideAllParts();
            loadStory(kStoryBodies, true);
        }
        break;
    case 5:
        HideAllParts();
        loadPop(kPopBodies);
        break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage09Scene)
