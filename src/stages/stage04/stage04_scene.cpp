#include "stages/stage04/stage04_scene.h"

#include "content/item_catalogue.h"
#include "core/progress.h"
#include "platform/node.h"
#include "stages/stage04/stage04_rooms.h"

namespace {
constexpr int kStoryOpening = 4, kStoryBody = 5;
constexpr int kBodyRoom = 1;
}  // namespace

// The music starts after LoadStep and keeps playing through the opening
// story; the pops of the rubbed writing return to the open paper close-up.
Stage04Scene::Stage04Scene()
    : StageScene(Settings{.number = 4,
                          .music = "stage04",
                          .openingStory = kStoryOpening,
                          .musicBeforeLoadStep = false,
                          .stopMusicForOpening = false,
                          .popsKeptInPopMode = {10, 11, 12},
                          .subscribesStoryAction = true,
                          .nextScene = "Stage05Scene"}) {}

void Stage04Scene::subscribeRooms() {
    listen(Stage04_01::SelectSt04_01, &Stage04Scene::SelectSt04_01);
    listen(Stage04_02::SelectSt04_02, &Stage04Scene::SelectSt04_02);
    listen(Stage04_03::SelectSt04_03, &Stage04Scene::SelectSt04_03);
    listen(Stage04_04::SelectSt04_04, &Stage04Scene::SelectSt04_04);
}

int Stage04Scene::initialStoryStep() const {
    int step = 0;
    if (Util::isWatchedStory(kStoryOpening)) step = 1;
    if (Util::isWatchedStory(kStoryBody)) step = 2;
    return step;
}

// The body is found the first time room 1 is built; the story is marked
// watched as it starts, so leaving during it does not show it again.
bool Stage04Scene::firstVisitStory(int position) {
    if (position != kBodyRoom || Util::isWatchedStory(kStoryBody)) return false;
    stopMusic();
    HideAllParts();
    loadStory(kStoryBody, true);
    return true;
}

void Stage04Scene::SelectSt04_01(int id) {
    // The room stays inert until the body was found.
    if (!Util::isWatchedStory(kStoryBody)) return;
    switch (id) {
    case 1: switchSceneAfter(0.3f, "Stage03Scene"); break;
    case 2:
        PlayMode->setActive(false);
        loadPop(8);
        break;
    case 3: offer(Const::ITEM_32); break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage04Scene::SelectSt04_02(int id) {
    switch (id) {
    case 1: offer(Const::ITEM_33); break;
    case 2: offer(Const::ITEM_25); break;
    case 3: offer(Const::ITEM_26); break;
    case 4:
        PlayMode->setActive(false);
        if (story_step == 1) loadStory(kStoryBody, true);
        else loadPop(9);
        break;
    case 5:
        if (selectedItem() == Const::ITEM_27) {
            if (auto* r = dynamic_cast<Stage04_02*>(currentRoom())) r->DrawPaper();
            deleteItem(Const::ITEM_27);
        }
        break;
    case 6:
    case 7:
    case 8:
        PlayMode->setActive(false);
        loadPop(id + 4);  // the three lines of the rubbed writing: pops 10, 11, 12
        break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    default: break;
    }
}

void Stage04Scene::SelectSt04_03(int id) {
    if (id == 1) {
        ExitTap();
    } else if (id == 2 && selectedItem() == Const::ITEM_01) {
        // The screwdriver stays: the workroom needs it again.
        playSE("door_unlock");
        if (auto* r = dynamic_cast<Stage04_03*>(currentRoom())) r->OpenTomegu();
    }
}

void Stage04Scene::SelectSt04_04(int id) {
    if (id == 1) offer(Const::ITEM_27);
}

QUORRIN_COMPONENT(Stage04Scene)
