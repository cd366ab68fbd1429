// Stage 2, the bathroom: the hot water that steams the mirror, the faucet
// turned in the order the steam letters give, the key to the exit door.
#pragma once

#include "stage/stage_scene.h"

class Stage02Scene : public StageScene {
public:
    Stage02Scene();
    void bind(platform::Binder& b) override;

    void SelectSt02_01(int id);
    void SelectSt02_02(int id);
    void SelectSt02_03(int id);
    void SelectSt02_04(int id);
    void ClosePop();

    bool isYuge = false;

protected:
    void subscribeRooms() override;
    void everyVisit() override;
    void storyScriptFinished(StoryData& sd) override;
    void popScriptFinished(StoryData& sd) override;
};
