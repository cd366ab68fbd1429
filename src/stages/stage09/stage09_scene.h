// Stage 9, the workroom: the key under the chess knight, the piano lid and
// the melody that opens the box with the card key, the parents' bodies in the
// closet (story 16), the card-key box and the red-door key (story 17), after
// which the clear leads back to stage 1.
#pragma once

#include "stage/stage_scene.h"

class Stage09Scene : public StageScene {
public:
    Stage09Scene();
    void bind(platform::Binder& b) override;

    void SelectSt09_01(int id);
    void SelectSt09_02(int id);
    void SelectSt09_03(int id);
    void SelectSt09_04(int id);
    // The stage's end, scheduled when story 17 finishes.
    void ShowClear00();

protected:
    void subscribeRooms() override;
    void storyScriptFinished(StoryData& sd) override;

private:
    // Takes every tap between the end of story 17 and the clear overlay.
    platform::Node* endCover_ = nullptr;
};
