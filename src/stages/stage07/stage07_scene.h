// Stage 7, the study: the father's framed licence (story 8), 桜田 found dead
// beside the same bottle (story 9 on the first walk into room 3), the clock
// whose hand opens the box with the key, the box with the doorknob, the exit
// door; besides the way out, the picture of four pieces, the father's phone
// (charged, then unlocked with the anniversary in his diary).
#pragma once

#include "stage/stage_scene.h"

class Stage07Scene : public StageScene {
public:
    Stage07Scene();

    void SelectSt07_01(int id);
    void SelectSt07_02(int id);
    void SelectSt07_03(int id);
    void SelectSt07_04(int id);

protected:
    void subscribeRooms() override;
    bool firstVisitStory(int position) override;
    void popScriptFinished(StoryData& sd) override;
};
