/*
 * Gives the study rooms' events their meaning: which item a pick-up offers, which item a spot
 * accepts, and which story, close-up or mode follows. Story 9 is the gate. Entering room 3 for the
 * first time starts it, and until it was watched the listeners of rooms 0 to 2 return at once.
 * Charging the phone spans several calls: event 1001 loads a pop, popScriptFinished starts the
 * room's animation when that pop ends, and the room reports back with events 1000 and 1002.
 */
#include "stages/stage07/stage07_scene.h"

#include <array>

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/node.h"
#include "stages/stage07/stage07_rooms.h"

namespace {
constexpr int kStoryOpening = 8, kStoryVictim = 9;
constexpr int kVictimRoom = 3;
constexpr int kPopCharger = 22, kPopBottle = 17, kPopCalling = 16;
// Frame slot k takes only its own piece.
const std::array<const char*, Stage07_04::kSlots> kSlotPieces = {Const::ITEM_60, Const::ITEM_61, Const::ITEM_62,
                                                                 Const::ITEM_63};
bool victimFound() { return Util::isWatchedStory(kStoryVictim); }
}  // namespace

Stage07Scene::Stage07Scene()
    : StageScene(Settings{.number = 7,
                          .music = "stage07",
                          .openingStory = kStoryOpening,
                          .musicBeforeLoadStep = true,
                          .stopMusicForOpening = true,
                          .popsKeptInPopMode = {},
                          .subscribesClear = true,
                          .subscribesStoryAction = true,
                          .nextScene = "Stage08Scene"}) {}

void Stage07Scene::subscribeRooms() {
    listen(Stage07_01::SelectSt07_01, &Stage07Scene::SelectSt07_01);
    listen(Stage07_02::SelectSt07_02, &Stage07Scene::SelectSt07_02);
    listen(Stage07_03::SelectSt07_03, &Stage07Scene::SelectSt07_03);
    listen(Stage07_04::SelectSt07_04, &Stage07Scene::SelectSt07_04);
}

// 桜田 is found the first time room 3 is built; marked watched as it starts.
bool Stage07Scene::firstVisitStory(int position) {
    if (position != kVictimRoom || victimFound()) return false;
    stopMusic();
    HideAllParts();
    loadStory(kStoryVictim, true);
    return true;
}

// The charger fitted: the phone charges in its open close-up.
void Stage07Scene::popScriptFinished(StoryData& sd) {
    // Other pops take the base class's ending. The charger's pop skips it and keeps the parts
    // hidden while the phone charges.
    if (sd.id != kPopCharger) {
        StageScene::popScriptFinished(sd);
        return;
    }
    HideAllParts();
    if (auto* r = dynamic_cast<Stage07_04*>(currentRoom())) r->ChargeSmart();
    // Spent here and not in case 1001, so the charger is still held while its pop plays.
    deleteItem(Const::ITEM_64);
}

void Stage07Scene::SelectSt07_01(int id) {
    // TapDoor has no check of its own, so this line is what keeps the way back shut before story
    // 9.
    if (!victimFound()) return;
    switch (id) {
    case 1: offer(Const::ITEM_61); break;
    case 2: offer(Const::ITEM_62); break;
    case 3: offer(Const::ITEM_64); break;
    case 4: offer(Const::ITEM_67); break;
    case 5: offer(Const::ITEM_71); break;
    case 6: switchSceneAfter(0.3f, "Stage06Scene"); break;
    default: break;
    }
}

void Stage07Scene::SelectSt07_02(int id) {
    if (!victimFound()) return;
    switch (id) {
    case 1: offer(Const::ITEM_63); break;
    case 2: offer(Const::ITEM_65); break;
    case 3:
        if (selectedItem() == Const::ITEM_66) {
            if (auto* r = dynamic_cast<Stage07_02*>(currentRoom())) r->BoxOpen();
            deleteItem(Const::ITEM_66);
        }
        break;
    default: break;
    }
}

void Stage07Scene::SelectSt07_03(int id) {
    if (!victimFound()) return;
    switch (id) {
    case 1: offer(Const::ITEM_66); break;
    case 2:
        if (selectedItem() == Const::ITEM_65) {
            if (auto* r = dynamic_cast<Stage07_03*>(currentRoom())) r->DropNobu();
            deleteItem(Const::ITEM_65);
        }
        break;
    case 3: ExitTap(); break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage07Scene::SelectSt07_04(int id) {
    auto* room = dynamic_cast<Stage07_04*>(currentRoom());
    switch (id) {
    case 1: offer(Const::ITEM_60); break;
    case 2:
    case 3:
    case 4:
    case 5:
        // Event 2 takes ITEM_60 into slot 0 and event 5 takes ITEM_63 into slot 3; with anything
        // else selected nothing happens.
        if (selectedItem() == kSlotPieces[id - 2]) {
            if (room) room->DoDropPiece(id - 2);
            deleteItem(kSlotPieces[id - 2]);
        }
        break;
    case 999:
    case 9999: ShowDefaultMode(); break;
    case 1000:
        if (room && room->IsCharged()) HideAllParts();
        else ShowPopMode();
        break;
    case 2000: HideAllParts(); break;
    case 1001:
        if (selectedItem() == Const::ITEM_64) {
            HideAllParts();
            PlayMode->setActive(false);
            loadPop(kPopCharger);
        }
        break;
    // Needs its own case although it does nothing: 1002 is above 5, so the default branch would
    // offer ITEM_59 after every charge.
    case 1002: break;
    case 2500:
        PlayMode->setActive(false);
        loadPop(kPopBottle);
        break;
    case 3000:
        PlayMode->setActive(false);
        if (victimFound()) {
            loadPop(kPopCalling);
        } else {
            loadStory(kStoryVictim, true);
        }
        break;
    default:
        // Ids 1 to 5 are handled above, so the room's kMobilePickUp, 6, lands here; zero and
        // negative ids are ignored.
        if (id > 5) offer(Const::ITEM_59);
        break;
    }
}

QUORRIN_COMPONENT(Stage07Scene)
