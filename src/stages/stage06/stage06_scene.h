// Stage 6, the dining room and kitchen: the fridge's magnet letters open the
// microwave (the scissors), the scissors cut the string of the lower cupboard
// (the tuna can and the wrap core), the can opener opens the can, and the cat
// woken from the memoir page comes back to the can at the hole and drops the
// key of the exit door. The purple flower stands in the vase on the table.
#pragma once

#include "stage/stage_scene.h"

class Stage06Scene : public StageScene {
public:
    Stage06Scene();

    void SelectSt06_01(int id);
    void SelectSt06_02(int id);
    void SelectSt06_03(int id);
    void SelectSt06_04(int id);

    // The cat has been woken and walked away; the hole takes the open can
    // only then. Not saved: after the can was used it follows from progress.
    bool isCatWakeup = false;

protected:
    void subscribeRooms() override;
    void everyVisit() override;
};
