/*
 * Runs stage 1 by turning the numbered taps of its four rooms into inventory, pop, story and scene
 * changes. subscribeRooms ties each room's event to one handler, which looks at the selected item,
 * calls back into the room to change what it shows, and deletes an item that is used up.
 * story_step carries the progress: initialStoryStep derives it from the watched stories,
 * storyScriptFinished raises it, and barStep and the first room's handler read it. Delayed
 * follow-ups are invoked by the names registered in bind.
 */
#include "stages/stage01/stage01_scene.h"

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "stage/dialogs/ok_dialog.h"
#include "stage/play_mode_obj.h"
#include "stages/stage01/stage01_rooms.h"

namespace {
constexpr int kStoryOpening = 0, kStoryBody = 1, kStoryBeforeBattle = 13, kStoryFinalGoal = 15, kStoryBattleWon = 30;
}

Stage01Scene::Stage01Scene()
    : StageScene(Settings{.number = 1,
                          .music = "stage07",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {1, 2, 3},
                          .nextScene = "Stage02Scene"}) {}

void Stage01Scene::bind(platform::Binder& b) {
    StageScene::bind(b);
    b.fields("tutorial", tutorial);
    b.op("UnlockFinalGoal", &Stage01Scene::UnlockFinalGoal);
    b.op("ShowTuto02", &Stage01Scene::ShowTuto02);
    b.op("ShowTuto03", &Stage01Scene::ShowTuto03);
}

void Stage01Scene::onDestroy() {
    // The dialogs are held as raw pointers, so their nodes are destroyed here, before the base
    // class tears down; null entries are skipped.
    for (OKDialog* d : tutorial)
        if (d) platform::Engine::current().destroy(&d->node());
    StageScene::onDestroy();
}

void Stage01Scene::subscribeRooms() {
    listen(Stage01_01::SelectSt01_01, &Stage01Scene::SelectSt01_01);
    listen(Stage01_02::SelectSt01_02, &Stage01Scene::SelectSt01_02);
    listen(Stage01_03::SelectSt01_03, &Stage01Scene::SelectSt01_03);
    listen(Stage01_04::SelectSt01_04, &Stage01Scene::SelectSt01_04);
}

int Stage01Scene::initialStoryStep() const {
    // The later check wins: with story 1 watched the result is 2, even if story 0 is not recorded
    // as watched.
    int step = 0;
    if (Util::isWatchedStory(kStoryOpening)) step = 1;
    if (Util::isWatchedStory(kStoryBody)) step = 2;
    return step;
}

void Stage01Scene::barStep() {
    if (story_step > 1) {
        // Once stage 9 is cleared, story 13 takes the place of the normal view until it has been
        // watched; after that the else branch applies again.
        if (Util::isClearStage(9) && !Util::isWatchedStory(kStoryBeforeBattle)) {
            loadStory(kStoryBeforeBattle, true);
            HideAllParts();
        } else {
            ShowDefaultMode();
            if (bar()) bar()->LoadMoveParts(position_id);
        }
    } else {
        HideAllParts();
    }
}

void Stage01Scene::storyScriptFinished(StoryData& sd) {
    if (sd.id == kStoryOpening && KeyValueStore::GetInt("TUTO_01", 0) == 0) {
        // The flag is written before the dialog is looked up, so the tutorial counts as shown even
        // when the list has no entry for it.
        KeyValueStore::SetInt("TUTO_01", 1);
        if (!tutorial.empty() && tutorial[0]) tutorial[0]->Show();
    }
    // Every finished story counts, not just the first two: story 13 moves the step from 2 to 3,
    // which still passes the > 1 test in barStep.
    ++story_step;
    if (sd.id == kStoryBody) {
        // SelectSt01_01 stopped the music before loading this story, so it has to be started again
        // here.
        playMusic();
        if (auto* r = room<Stage01_01>(0)) r->ShowPop();
        LoadStep();
    } else {
        ShowDefaultMode();
        LoadStep();
    }
}

void Stage01Scene::showTutorial(const char* flag, int index) {
    if (KeyValueStore::GetInt(flag, 0) != 0) return;
    KeyValueStore::SetInt(flag, 1);
    if (index < static_cast<int>(tutorial.size()) && tutorial[index]) tutorial[index]->Show();
}

void Stage01Scene::ShowTuto02() { showTutorial("TUTO_02", 1); }

// Invoked after either ITEM_02 or ITEM_03 is offered. The first pickup fails this test and leaves
// the flag unset, so the second one, in whichever order, shows the dialog.
void Stage01Scene::ShowTuto03() {
    if (Util::isGetItem(Const::ITEM_02) && Util::isGetItem(Const::ITEM_03)) showTutorial("TUTO_03", 2);
}

void Stage01Scene::UnlockFinalGoal() {
    HideAllParts();
    loadStory(kStoryFinalGoal, false);
}

void Stage01Scene::toBattleOrStage10() {
    switchSceneAfter(0.3f, Util::isWatchedStory(kStoryBattleWon) ? "Stage10Scene" : "ButtleScene");
}

void Stage01Scene::SelectSt01_01(int id) {
    auto* room0 = room<Stage01_01>(0);
    switch (id) {
    case 1:
        // This test comes before the stage 9 one because that branch is deliberately empty: after
        // stage 9 a tap without ITEM_94 does nothing, and with the order swapped the item could
        // not be used here either.
        if (selectedItem() == Const::ITEM_94) {
            if (auto* r = dynamic_cast<Stage01_01*>(currentRoom())) r->UnlockDoor();
            deleteItem(Const::ITEM_94);
        } else if (Util::isClearStage(9)) {
        } else if (story_step == 1) {
            // First tap at step 1: music off, sound, first pop, then the story. Step 2 is reached
            // only when that story finishes, and later taps then take the plain ShowPop path.
            stopMusic();
            playSE("don");
            if (room0) room0->ShowPopFirst();
            loadStory(kStoryBody, true);
            HideAllParts();
        } else {
            if (room0) room0->ShowPop();
            ShowPopMode();
        }
        break;
    case 2:
        HideAllParts();
        if (selectedItem() == Const::ITEM_12) {
            loadPop(2);
            if (auto* r = dynamic_cast<Stage01_01*>(currentRoom())) r->moveSaihu();
            deleteItem(Const::ITEM_12);
        } else {
            loadPop(3);
        }
        break;
    case 3: offer(Const::ITEM_11); break;
    case 4:
        HideAllParts();
        loadPop(1);
        break;
    case 5:
        // Unlike case 1, using ITEM_94 here also leaves the scene at once; without the item the
        // room handles the closed door itself.
        if (selectedItem() == Const::ITEM_94) {
            if (auto* r = dynamic_cast<Stage01_01*>(currentRoom())) r->UnlockDoor();
            deleteItem(Const::ITEM_94);
            toBattleOrStage10();
        } else if (auto* r = dynamic_cast<Stage01_01*>(currentRoom())) {
            r->SelectCloseDoor();
        }
        break;
    case 6: toBattleOrStage10(); break;
    case 7:
        if (selectedItem() == Const::ITEM_98) {
            if (auto* r = dynamic_cast<Stage01_01*>(currentRoom())) r->DropZou();
            deleteItem(Const::ITEM_98);
            // The delay leaves the room's drop visible before UnlockFinalGoal hides the parts and
            // loads story 15.
            invoke("UnlockFinalGoal", 1.0);
        }
        break;
    case 999: ShowDefaultMode(); break;
    default: break;
    }
}

void Stage01Scene::SelectSt01_02(int id) {
    auto* r = dynamic_cast<Stage01_02*>(currentRoom());
    switch (id) {
    case 1: offer(Const::ITEM_04); break;
    case 2:
        // The item is deleted only if the room cast succeeded too, so it is not lost without the
        // chest opening.
        if (selectedItem() == Const::ITEM_04 && r) {
            r->ChestOpen();
            deleteItem(Const::ITEM_04);
        }
        break;
    case 3:
        offer(Const::ITEM_03);
        invoke("ShowTuto03", 1.0);
        break;
    case 4:
        if (selectedItem() == Const::ITEM_05 && r) {
            r->DropChestItem();
            deleteItem(Const::ITEM_05);
        }
        break;
    case 5: offer(Const::ITEM_10); break;
    case 6:
        if (selectedItem() == Const::ITEM_10 && r) {
            r->RedItem_Show();
            deleteItem(Const::ITEM_10);
        }
        break;
    case 7:
        offer(Const::ITEM_12);
        invoke("ShowTuto02", 1.0);
        break;
    default: break;
    }
}

void Stage01Scene::SelectSt01_03(int id) {
    switch (id) {
    case 1:
        // The screwdriver stays in the inventory: stage 4 needs it again.
        if (selectedItem() == Const::ITEM_01)
            if (auto* r = dynamic_cast<Stage01_03*>(currentRoom())) r->DuctOpen();
        break;
    case 2: ExitTap(); break;
    case 3: offer(Const::ITEM_06); break;
    default: break;
    }
}

void Stage01Scene::SelectSt01_04(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_05); break;
    case 2: HideAllParts(); break;
    case 3: ShowDefaultMode(); break;
    case 4:
        offer(Const::ITEM_02);
        invoke("ShowTuto03", 1.0);
        break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage01Scene)
