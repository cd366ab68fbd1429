// Stage 10, the hidden room and the last stage: no opening story and no
// clear. The computer's code is the licence's birthday, its poem gives the
// cords' order; the defused bomb leaves the key to the chest with the
// chained elephant, whose place on the storeroom's pedestal opens the shutter
// to the ending. A wrong cord ends the game (story 18, the game-over panel,
// the title after 7 s); everything obtained stays.
#pragma once

#include "stage/stage_scene.h"

class Stage10Scene : public StageScene {
public:
    Stage10Scene();
    void bind(platform::Binder& b) override;
    void onDestroy() override;

    void SelectSt10_01(int id);
    void SelectSt10_02(int id);
    void SelectSt10_03(int id);
    void SelectSt10_04(int id);

    platform::Node* gameOver = nullptr;

protected:
    void subscribeRooms() override;
    int initialStoryStep() const override { return 0; }
    void barStep() override;
    void storyScriptFinished(StoryData& sd) override;
    void popScriptFinished(StoryData& sd) override;

private:
    void showGameOver();
};
