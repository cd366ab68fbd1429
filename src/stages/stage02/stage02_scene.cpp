/*
 * Runs stage 2 by answering the numbered events of the bathroom rooms with pops, item offers and
 * scene changes. Rooms 0 and 1 raise 3 and 4 as a pair, to hide the parts during a sequence and to
 * show them afterwards. The scene also links rooms that do not know each other: it reads the
 * bath's state to steam the basin's mirror, and spends the basin's key on the exit door.
 */
#include "stages/stage02/stage02_scene.h"

#include "content/item_catalogue.h"
#include "platform/node.h"
#include "stages/stage02/stage02_rooms.h"

namespace {
constexpr int kStoryOpening = 2;
}

Stage02Scene::Stage02Scene()
    : StageScene(Settings{.number = 2,
                          .music = "stage",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {},
                          .nextScene = "Stage03Scene"}) {}

void Stage02Scene::bind(platform::Binder& b) {
    StageScene::bind(b);
    b.op("ClosePop", &Stage02Scene::ClosePop);
}

void Stage02Scene::subscribeRooms() {
    listen(Stage02_01::SelectSt02_01, &Stage02Scene::SelectSt02_01);
    listen(Stage02_02::SelectSt02_02, &Stage02Scene::SelectSt02_02);
    listen(Stage02_03::SelectSt02_03, &Stage02Scene::SelectSt02_03);
    listen(Stage02_04::SelectSt02_04, &Stage02Scene::SelectSt02_04);
}

void Stage02Scene::ClosePop() { PlayMode->setActive(true); }

// The steam letters appear on the first visit of the washbasin after the
// bath was filled, and stay for the rest of the visit.
void Stage02Scene::everyVisit() {
    // position_id 1 is the washbasin. isYuge ends the check for good once the letters are up;
    // until then each visit asks the bath again.
    if (position_id != 1 || isYuge) return;
    auto* bath = room<Stage02_01>(0);
    if (bath && bath->isOnSwitch()) {
        isYuge = true;
        if (auto* basin = room<Stage02_02>(1)) basin->ShowYugeMessage();
    }
}

void Stage02Scene::storyScriptFinished(StoryData& sd) {
    // Music and step advance after any story, but only the opening one also turns PlayMode on and
    // loads the step.
    playMusic();
    ++story_step;
    if (sd.id == kStoryOpening) {
        PlayMode->setActive(true);
        LoadStep();
    }
}

void Stage02Scene::popScriptFinished(StoryData&) { PlayMode->setActive(true); }

void Stage02Scene::SelectSt02_01(int id) {
    switch (id) {
    case 1:
        // PlayMode is off while the pop runs; popScriptFinished turns it on again.
        PlayMode->setActive(false);
        loadPop(4);
        break;
    case 2: switchSceneAfter(0.3f, "Stage01Scene"); break;
    case 3: HideAllParts(); break;
    case 4: ShowDefaultMode(); break;
    default: break;
    }
}

void Stage02Scene::SelectSt02_02(int id) {
    switch (id) {
    case 1:
        PlayMode->setActive(false);
        loadPop(5);
        break;
    case 2: offer(Const::ITEM_13); break;
    case 3: HideAllParts(); break;
    case 4: ShowDefaultMode(); break;
    default: break;
    }
}

void Stage02Scene::SelectSt02_03(int id) {
    if (id == 1) offer(Const::ITEM_14);
}

void Stage02Scene::SelectSt02_04(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_15); break;
    case 2:
        // ITEM_13 is the key offered by the washbasin. With anything else selected the tap is
        // ignored and the door stays locked.
        if (selectedItem() == Const::ITEM_13) {
            playSE("door_unlock");
            if (auto* door = dynamic_cast<Stage02_04*>(currentRoom())) door->Unlock();
            deleteItem(Const::ITEM_13);
        }
        break;
    case 3: ExitTap(); break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage02Scene)
