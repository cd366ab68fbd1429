// Stage 4, the child's room: the classmate's body (story 5 on the first walk
// into room 1), the bottle beside him, the warning that the pencil brings out
// of the paper, the treasure box whose letters the warning's symbols give,
// the memoir page in the picture book and the shelf that the screwdriver
// frees from the wall.
#pragma once

#include "stage/stage_scene.h"

class Stage04Scene : public StageScene {
public:
    Stage04Scene();

    void SelectSt04_01(int id);
    void SelectSt04_02(int id);
    void SelectSt04_03(int id);
    void SelectSt04_04(int id);

protected:
    void subscribeRooms() override;
    int initialStoryStep() const override;
    bool firstVisitStory(int position) override;
};
