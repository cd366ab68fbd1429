// Stage 3, the living room: the light remote and its battery, the symbols
// that only show in the dark, the five-dial chest with the exit key.
#pragma once

#include "stage/stage_scene.h"

class Stage03Scene : public StageScene {
public:
    Stage03Scene();
    void bind(platform::Binder& b) override;

    void SelectSt03_01(int id);
    void SelectSt03_02(int id);
    void SelectSt03_03(int id);
    void SelectSt03_04(int id);
    void ClosePop();

    // Pop 7 has played over the photo close-up during this visit.
    bool isWatchedPicture = false;

protected:
    void subscribeRooms() override;
};
