/*
 * Turns the taps in stage 6's rooms into item offers, close-ups, mode changes and scene switches.
 * A room raises its static event with an id, and the listener for that room picks the reaction;
 * ids are local to a room, so 1 means the string in room 0 and the hole in room 2. A reaction that
 * uses up an item checks the selected one first, changes the room and then deletes the item.
 * Waking the cat links rooms 3 and 2 through isCatWakeup.
 */
#include "stages/stage06/stage06_scene.h"

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/node.h"
#include "stages/stage06/stage06_rooms.h"

namespace {
constexpr int kStoryOpening = 7;
constexpr int kPopHole = 14, kPopFridge = 15;
constexpr int kTableRoom = 2, kCatRoom = 3;

// True once the item was picked up and has since left the inventory; false for one not found yet.
bool usedUp(const char* item) { return Util::isGetItem(item) && !Util::isHavingItem(item); }
}  // namespace

Stage06Scene::Stage06Scene()
    : StageScene(Settings{.number = 6,
                          .music = "stage",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {},
                          .nextScene = "Stage07Scene"}) {}

void Stage06Scene::subscribeRooms() {
    listen(Stage06_01::SelectSt06_01, &Stage06Scene::SelectSt06_01);
    listen(Stage06_02::SelectSt06_02, &Stage06Scene::SelectSt06_02);
    listen(Stage06_03::SelectSt06_03, &Stage06Scene::SelectSt06_03);
    listen(Stage06_04::SelectSt06_04, &Stage06Scene::SelectSt06_04);
}

// The cat's state follows from the open can once it was used. A cat sequence
// whose steps were dropped because the player left its room ends now, as it
// would have while the player was away, so the room never stays frozen.
void Stage06Scene::everyVisit() {
    if ((position_id == kTableRoom || position_id == kCatRoom) && usedUp(Const::ITEM_52)) isCatWakeup = true;
    // A sequence with a step still pending is left to run; one whose flag is set with nothing
    // scheduled is finished here.
    if (auto* hole = room<Stage06_03>(position_id); hole && hole->isCatAction && !hole->stepPending())
        hole->FinishCatAction();
    if (auto* cat = room<Stage06_04>(position_id); cat && cat->isCatAction && !cat->stepPending())
        cat->FinishCatAction();
}

void Stage06Scene::SelectSt06_01(int id) {
    switch (id) {
    case 1:
        if (selectedItem() == Const::ITEM_54) {
            if (auto* r = room<Stage06_01>(position_id)) r->RemoveRope();
            deleteItem(Const::ITEM_54);
        }
        break;
    case 2: offer(Const::ITEM_51); break;
    case 3: offer(Const::ITEM_55); break;
    case 4: offer(Const::ITEM_56); break;
    default: break;
    }
}

void Stage06Scene::SelectSt06_02(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_54); break;
    case 5:
        ShowPopMode();
        PlayMode->setActive(false);
        loadPop(kPopFridge);
        break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage06Scene::SelectSt06_03(int id) {
    switch (id) {
    case 1:
        // With the can selected while the cat still sleeps, the else branch runs: the hole's
        // close-up opens and the can is kept.
        if (selectedItem() == Const::ITEM_52 && isCatWakeup) {
            if (auto* r = room<Stage06_03>(position_id)) r->DropCatFood();
            deleteItem(Const::ITEM_52);
        } else {
            ShowPopMode();
            PlayMode->setActive(false);
            loadPop(kPopHole);
        }
        break;
    case 2: offer(Const::ITEM_57); break;
    case 3: offer(Const::ITEM_53); break;
    case 4: switchSceneAfter(0.3f, "Stage05Scene"); break;
    case 5: HideAllParts(); break;
    case 6: ShowDefaultMode(); break;
    default: break;
    }
}

void Stage06Scene::SelectSt06_04(int id) {
    switch (id) {
    case 1:
        if (selectedItem() == Const::ITEM_57) {
            playSE("door_open");
            if (auto* r = room<Stage06_04>(position_id)) r->OpenDoor();
            deleteItem(Const::ITEM_57);
        }
        break;
    case 2: ExitTap(); break;
    case 3:
        // From here on case 1 of SelectSt06_03 accepts ITEM_52 at the hole.
        isCatWakeup = true;
        ShowDefaultMode();
        break;
    case 4: offer(Const::ITEM_58); break;
    case 5: HideAllParts(); break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage06Scene)
