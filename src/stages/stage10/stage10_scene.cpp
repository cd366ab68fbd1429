#include "stages/stage10/stage10_scene.h"

#include "content/item_catalogue.h"
#include "core/game_manager.h"
#include "core/progress.h"
#include "core/scene_names.h"
#include "inventory/item_manager.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/store.h"
#include "stage/play_mode_obj.h"
#include "stages/stage10/stage10_rooms.h"

namespace {
constexpr int kStoryGameOver = 18;
constexpr int kPopDefused = 24;
constexpr int kBombRoom = 3;
constexpr double kGameOverSeconds = 7.0;
}  // namespace

// All four rooms are built at creation and the player starts in room 2,
// where the red door's passage comes out; the music follows LoadRoom.
Stage10Scene::Stage10Scene()
    : StageScene(Settings{.number = 10,
                          .music = "stage10",
                          .openingStory = 0,
                          .musicBeforeLoadStep = false,
                          .stopMusicForOpening = false,
                          .popsKeptInPopMode = {},
                          .subscribesClear = false,
                          .subscribesStoryAction = false,
                          .nextScene = "EndingScene",
                          .hasOpeningStory = false,
                          .startPosition = 2,
                          .buildsAllRooms = true}) {}

void Stage10Scene::bind(platform::Binder& b) {
    StageScene::bind(b);
    b.field("gameOver", gameOver);
}

void Stage10Scene::onDestroy() {
    platform::Engine::current().destroy(gameOver);
    StageScene::onDestroy();
}

void Stage10Scene::subscribeRooms() {
    listen(Stage10_01::SelectSt10_01, &Stage10Scene::SelectSt10_01);
    listen(Stage10_02::SelectSt10_02, &Stage10Scene::SelectSt10_02);
    listen(Stage10_03::SelectSt10_03, &Stage10Scene::SelectSt10_03);
    listen(Stage10_04::SelectSt10_04, &Stage10Scene::SelectSt10_04);
}

void Stage10Scene::barStep() {
    ShowDefaultMode();
    if (bar()) bar()->LoadMoveParts(position_id);
}

void Stage10Scene::storyScriptFinished(StoryData& sd) {
    if (sd.id == kStoryGameOver) {
        showGameOver();
        return;
    }
    ++story_step;
    ShowDefaultMode();
    LoadRoom();
}

void Stage10Scene::popScriptFinished(StoryData& sd) {
    ShowDefaultMode();
    if (sd.id != kPopDefused) return;
    // The key leaves its place under the bomb as it goes to the inventory.
    if (auto* r = room<Stage10_04>(kBombRoom)) r->GetKey();
    offer(Const::ITEM_97);
}

// Nothing is taken back: the cords are whole again on the next visit.
void Stage10Scene::showGameOver() {
    stopMusic();
    playSE("over");
    if (gameOver) gameOver->setActive(true);
    GameManager::Instance()->BannerAds(false);
    GameManager::Instance()->RectangleAds(true);
    switchSceneAfter(kGameOverSeconds, Util::TITLE_SCENE);
}

void Stage10Scene::SelectSt10_01(int id) {
    switch (id) {
    case 1:
        ShowPopMode();
        offer(Const::ITEM_11);
        break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    case 2000: HideAllParts(); break;
    default: break;
    }
}

void Stage10Scene::SelectSt10_02(int id) {
    if (id == 1) switchSceneAfter(0.3f, Util::StageSceneName(1));
}

void Stage10Scene::SelectSt10_03(int id) {
    if (id != 1) return;
    KeyValueStore::SetInt(Const::ALL_CLEAR_KEY, 1);
    HideAllParts();
    switchSceneAfter(0.5f, settings().nextScene);
}

void Stage10Scene::SelectSt10_04(int id) {
    auto* r = dynamic_cast<Stage10_04*>(currentRoom());
    switch (id) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        if (r && selectedItem() == Const::ITEM_96) r->CutCord(id);
        break;
    case 10: offer(Const::ITEM_96); break;
    case 11:
        // The pliers stay: they are not used up by the chain.
        if (r && selectedItem() == Const::ITEM_96) {
            r->GetZou();
            offer(Const::ITEM_98);
        }
        break;
    case 13:
        if (r && selectedItem() == Const::ITEM_97) {
            r->AreaOpen();
            deleteItem(Const::ITEM_97);
        }
        break;
    case 999: ShowDefaultMode(); break;
    case 1000: ShowPopMode(); break;
    case 2000:
        HideAllParts();
        loadPop(kPopDefused);
        break;
    case 3000:
        HideAllParts();
        loadStory(kStoryGameOver, false);
        break;
    case 4000:
        HideAllParts();
        // The defusal counts from the last right cut: an app closed while
        // the lamp and the display change finds the bomb defused and the key
        // in the inventory.
        if (items()) items()->SaveItemGet(Const::ITEM_97);
        break;
    default: break;
    }
}

QUORRIN_COMPONENT(Stage10Scene)
