/*
 * Turns the numbers sent by the four hallway rooms into item offers, pops, scene changes and calls
 * back into the room. A callback goes through a dynamic_cast of currentRoom(), so it is skipped
 * when another room is current. The card puzzle and the exit door sit in different rooms and are
 * joined by isCardSet: it is set on solving the cards or on entering their room in a cleared
 * stage, and read when the door is tapped.
 */
#include "stages/stage05/stage05_scene.h"

#include <array>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/node.h"
#include "stages/stage05/stage05_rooms.h"

namespace {
constexpr int kStage = 5;
constexpr int kStoryOpening = 6, kStoryCards = 14;
constexpr int kPopJar = 13;
constexpr int kCardRoom = 1;
// The card items by card number - 1: King, Queen, Jack, Joker.
const std::array<const char*, Stage05_02::kSlots> kCardItems{Const::ITEM_35, Const::ITEM_36, Const::ITEM_37,
                                                             Const::ITEM_38};
}  // namespace

Stage05Scene::Stage05Scene()
    : StageScene(Settings{.number = kStage,
                          .music = "stage05",
                          .openingStory = kStoryOpening,
                          .popsKeptInPopMode = {},
                          .subscribesClear = true,
                          .subscribesStoryAction = false,
                          .nextScene = "Stage06Scene"}) {}

void Stage05Scene::subscribeRooms() {
    listen(Stage05_01::SelectSt05_01, &Stage05Scene::SelectSt05_01);
    listen(Stage05_02::SelectSt05_02, &Stage05Scene::SelectSt05_02);
    listen(Stage05_03::SelectSt05_03, &Stage05Scene::SelectSt05_03);
    listen(Stage05_04::SelectSt05_04, &Stage05Scene::SelectSt05_04);
}

// Room 1's first build: in a cleared stage its restore rule has just hung the
// cards in order, which frees the door; story 14 plays over the stage music
// the first time.
bool Stage05Scene::firstVisitStory(int position) {
    if (position != kCardRoom) return false;
    // Has to come before the watched check: with story 14 already seen the method returns early,
    // and the door would otherwise stay shut in a cleared stage.
    if (Util::isClearStage(kStage)) isCardSet = true;
    if (Util::isWatchedStory(kStoryCards)) return false;
    HideAllParts();
    loadStory(kStoryCards, true);
    return true;
}

void Stage05Scene::SelectSt05_01(int id) {
    switch (id) {
    case 1:
        if (selectedItem() == Const::ITEM_40) {
            // The hammer stays: the bedroom needs it again.
            if (auto* r = dynamic_cast<Stage05_01*>(currentRoom())) r->TsuboBrake();
        } else {
            // Without the hammer selected, a tap on the jar opens its close-up instead, with the
            // room's play controls switched off underneath.
            ShowPopMode();
            PlayMode->setActive(false);
            loadPop(kPopJar);
        }
        break;
    case 2: offer(Const::ITEM_46); break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage05Scene::SelectSt05_02(int id, int v) {
    auto* r = dynamic_cast<Stage05_02*>(currentRoom());
    if (!r) return;
    if (id >= 1 && id <= Stage05_02::kSlots) {
        // An empty slot sends 0, which would index kCardItems at -1.
        if (v < 1 || v > Stage05_02::kSlots) return;
        // v was copied when the tap was sent, so it still names the card after GetCard has set the
        // slot to 0.
        r->GetCard(id);
        offer(kCardItems[v - 1]);
    } else if (id > Stage05_02::kSlots && id <= 2 * Stage05_02::kSlots) {
        const std::string selected = selectedItem();
        // Finds the card number from the selected item. If no card is selected nothing matches,
        // and the frame stays empty.
        for (int card = 1; card <= Stage05_02::kSlots; ++card) {
            if (selected != kCardItems[card - 1]) continue;
            r->DropCard(card, id);
            deleteItem(selected);
            break;
        }
        // TapCardDrop sends nothing once the order is right, so this can succeed only through the
        // card just hung. With 1, 4, 0, 3 on the wall, ITEM_36 dropped on frame 7 is card 2 in
        // slot 3, giving 1, 4, 2, 3.
        if (r->IsCheckOK()) {
            isCardSet = true;
            playSE("ok");
        }
    }
}

void Stage05Scene::SelectSt05_03(int id) {
    switch (id) {
    case 1:
        if (selectedItem() == Const::ITEM_47) {
            if (auto* r = dynamic_cast<Stage05_03*>(currentRoom())) r->ChestOpen();
            // Used up here, unlike the hammer, which stays in the inventory after breaking the
            // jar.
            deleteItem(Const::ITEM_47);
        }
        break;
    case 2: offer(Const::ITEM_40); break;
    case 3: offer(Const::ITEM_50); break;
    default: break;
    }
}

void Stage05Scene::SelectSt05_04(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_39); break;
    case 2:
        // Until the cards are right, a tap on the door has no effect and makes no sound.
        if (isCardSet) {
            playSE("door_open");
            if (auto* r = dynamic_cast<Stage05_04*>(currentRoom())) r->DoorOpen();
        }
        break;
    case 3: ExitTap(); break;
    case 4: switchSceneAfter(0.3f, "Stage04Scene"); break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage05Scene)
