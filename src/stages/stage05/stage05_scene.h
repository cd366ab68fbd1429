// Stage 5, the hallway: the wind-up key under the carpet fitted to the tin
// doll from the child's room gives the key of the locked cabinet; its hammer
// breaks the jar on a memoir page and the paper that gives the order of the
// four card paintings (story 14 on the first walk into their room); hung
// King, Joker, Queen, Jack, they free the exit door. The plant encyclopedia
// waits in the other cabinet.
#pragma once

#include "stage/stage_scene.h"

class Stage05Scene : public StageScene {
public:
    Stage05Scene();

    void SelectSt05_01(int id);
    void SelectSt05_02(int id, int v);
    void SelectSt05_03(int id);
    void SelectSt05_04(int id);

    // The paintings hang in the right order; frees the exit door. One visit only.
    bool isCardSet = false;

protected:
    void subscribeRooms() override;
    bool firstVisitStory(int position) override;
};
