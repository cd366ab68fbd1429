// Stage 8, the bedroom: story 10 in the dark, the bedroom's own light switch
// beside the remote control, the 0415 dial drawer with the projector and the
// knife, the projection that shows the owl to break with the hammer, the
// birdcage key, the two key parts made into the exit key, and the cat that
// leaves the ribbon the wrap core turns into the dial's number.
#pragma once

#include "stage/stage_scene.h"

class Stage08Scene : public StageScene {
public:
    Stage08Scene();

    void SelectSt08_01(int id);
    void SelectSt08_02(int id);
    void SelectSt08_03(int id);
    void SelectSt08_04(int id);

protected:
    void subscribeRooms() override;
    void everyVisit() override;
};
