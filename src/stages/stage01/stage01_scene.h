// Stage 1, the storeroom: the opening stories and tutorials, the
// screwdriver made of two parts, the duct out, and the late-game red door
// and pedestal.
#pragma once

#include <vector>

#include "stage/stage_scene.h"

class OKDialog;

class Stage01Scene : public StageScene {
public:
    Stage01Scene();
    void bind(platform::Binder& b) override;
    void onDestroy() override;

    void SelectSt01_01(int id);
    void SelectSt01_02(int id);
    void SelectSt01_03(int id);
    void SelectSt01_04(int id);
    void UnlockFinalGoal();
    void ShowTuto02();
    void ShowTuto03();

    std::vector<OKDialog*> tutorial;

protected:
    void subscribeRooms() override;
    int initialStoryStep() const override;
    void barStep() override;
    void storyScriptFinished(StoryData& sd) override;

private:
    void showTutorial(const char* flag, int index);
    void toBattleOrStage10();
};
