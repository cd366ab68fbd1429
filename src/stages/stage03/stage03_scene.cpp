/*
 * Runs stage 3 by mapping the numbered events of the living-room rooms to item offers, pops and
 * scene changes. Event numbers are local to each room, so 1 means something different in each
 * handler. The second room uses 1000 and 1001 to enter pop mode and 999 to leave it. The key
 * offered there is the one its neighbour's exit door asks for.
 */
#include "stages/stage03/stage03_scene.h"

#include "content/item_catalogue.h"
#include "platform/node.h"
#include "stages/stage03/stage03_rooms.h"

namespace {
constexpr int kStoryOpening = 3;
constexpr int kPopBottle = 6, kPopPhoto = 7;
}  // namespace

Stage03Scene::Stage03Scene()
    : StageScene(Settings{.number = 3,
                          .music = "stage05",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {kPopPhoto},  // the photo close-up is still open
                          .nextScene = "Stage04Scene"}) {}

void Stage03Scene::bind(platform::Binder& b) {
    StageScene::bind(b);
    b.op("ClosePop", &Stage03Scene::ClosePop);
}

void Stage03Scene::subscribeRooms() {
    listen(Stage03_01::SelectSt03_01, &Stage03Scene::SelectSt03_01);
    listen(Stage03_02::SelectSt03_02, &Stage03Scene::SelectSt03_02);
    listen(Stage03_03::SelectSt03_03, &Stage03Scene::SelectSt03_03);
    listen(Stage03_04::SelectSt03_04, &Stage03Scene::SelectSt03_04);
}

// Turns PlayMode back on, undoing the setActive(false) that precedes both loadPop calls here.
void Stage03Scene::ClosePop() { PlayMode->setActive(true); }

void Stage03Scene::SelectSt03_01(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_17); break;
    case 2: offer(Const::ITEM_21); break;
    case 3:
        PlayMode->setActive(false);
        loadPop(kPopBottle);
        break;
    case 4: switchSceneAfter(0.3f, "Stage02Scene"); break;
    default: break;
    }
}

void Stage03Scene::SelectSt03_02(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_18); break;
    case 999: ShowDefaultMode(); break;
    case 1000:
        ShowPopMode();
        // Pop 7 plays only on the first opening of the photo in a visit. PlayMode goes off after
        // ShowPopMode, so the close-up stays in pop mode underneath while the script runs.
        if (!isWatchedPicture) {
            PlayMode->setActive(false);
            loadPop(kPopPhoto);
            isWatchedPicture = true;
        }
        break;
    case 1001: ShowPopMode(); break;
    default: break;
    }
}

void Stage03Scene::SelectSt03_03(int id) {
    switch (id) {
    case 1:
        // ITEM_18 is offered by SelectSt03_02 when the chest key is tapped. It is deleted after
        // use, and any other selection leaves the door shut.
        if (selectedItem() == Const::ITEM_18) {
            playSE("door_unlock");
            if (auto* door = dynamic_cast<Stage03_03*>(currentRoom())) door->DoorOpen();
            deleteItem(Const::ITEM_18);
        }
        break;
    case 2: ExitTap(); break;
    case 3: offer(Const::ITEM_24); break;
    default: break;
    }
}

void Stage03Scene::SelectSt03_04(int id) {
    if (id == 1) offer(Const::ITEM_16);
}

QUORRIN_COMPONENT(Stage03Scene)
