/*
 * Turns the numbered signals raised by the four bedroom rooms into item offers, item use, view
 * modes and scene changes. Each room class has its own static event and its own handler here, so
 * the same number means different things in different rooms. Where an item is needed, the handler
 * compares the selected one, calls back into the room to change its nodes, and then uses the item
 * up unless it is meant to stay.
 */
#include "stages/stage08/stage08_scene.h"

#include "content/item_catalogue.h"
#include "platform/node.h"
#include "stages/stage08/stage08_rooms.h"

namespace {
constexpr int kStoryOpening = 10;
constexpr int kPopRoses = 18;
constexpr int kSwitchRoom = 0, kCatRoom = 3;
}  // namespace

Stage08Scene::Stage08Scene()
    : StageScene(Settings{.number = 8,
                          .music = "stage05",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {},
                          .nextScene = "Stage09Scene"}) {}

void Stage08Scene::subscribeRooms() {
    listen(Stage08_01::SelectSt08_01, &Stage08Scene::SelectSt08_01);
    listen(Stage08_02::SelectSt08_02, &Stage08Scene::SelectSt08_02);
    listen(Stage08_03::SelectSt08_03, &Stage08Scene::SelectSt08_03);
    listen(Stage08_04::SelectSt08_04, &Stage08Scene::SelectSt08_04);
}

// Finishes a cat visit that was cut short. SettleCat returns at once when no visit is running or a
// step is still pending, so a visit in progress is not disturbed.
void Stage08Scene::everyVisit() {
    if (position_id != kCatRoom) return;
    if (auto* r = room<Stage08_04>(kCatRoom)) r->SettleCat();
}

void Stage08Scene::SelectSt08_01(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_74); break;
    case 2: offer(Const::ITEM_76); break;
    case 3: {
        playSE("tap");
        isLightOFF = !isLightOFF;
        LoadRoom();
        // The switch is also within reach of the open dial: the close-up stays
        // in pop mode, so no arrow leads away from its pending opening.
        auto* r = room<Stage08_01>(kSwitchRoom);
        if (r && r->isDialOpen()) ShowPopMode();
        else ShowDefaultMode();
        break;
    }
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage08Scene::SelectSt08_02(int id) {
    // Null when the current room is of another type; the item cases below then do nothing and keep
    // the item.
    auto* r = dynamic_cast<Stage08_02*>(currentRoom());
    switch (id) {
    case 1: offer(Const::ITEM_80); break;
    case 2:
        if (r && selectedItem() == Const::ITEM_74) {
            r->DropProjector();
            deleteItem(Const::ITEM_74);
        }
        break;
    case 3: offer(Const::ITEM_82); break;
    case 4:
        // The hammer stays in the bar.
        if (r && selectedItem() == Const::ITEM_40) r->DoBrake();
        break;
    case 5:
        PlayMode->setActive(false);
        loadPop(kPopRoses);
        break;
    default: break;
    }
}

void Stage08Scene::SelectSt08_03(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_73); break;
    case 2:
        if (selectedItem() == Const::ITEM_82) {
            if (auto* r = dynamic_cast<Stage08_03*>(currentRoom())) r->CagoOpen();
            deleteItem(Const::ITEM_82);
        }
        break;
    case 3: offer(Const::ITEM_79); break;
    // Leads back to stage 7 and asks for no item, unlike the exit door in room 3.
    case 4: switchSceneAfter(0.3f, "Stage07Scene"); break;
    default: break;
    }
}

void Stage08Scene::SelectSt08_04(int id) {
    auto* r = dynamic_cast<Stage08_04*>(currentRoom());
    switch (id) {
    case 1:
        if (r && selectedItem() == Const::ITEM_73) {
            r->DropChips();
            deleteItem(Const::ITEM_73);
        }
        break;
    case 2:
        if (r && selectedItem() == Const::ITEM_55) {
            r->RibonChange();
            deleteItem(Const::ITEM_55);
        }
        break;
    // Opening and leaving are separate signals: ITEM_78 is spent here to swap the door nodes, and
    // only id 4 calls ExitTap.
    case 3:
        if (r && selectedItem() == Const::ITEM_78) {
            r->OpenDoor();
            deleteItem(Const::ITEM_78);
        }
        break;
    case 4: ExitTap(); break;
    case 5: offer(Const::ITEM_77); break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage08Scene)
