// The ending scene: plays the ending story over the cliff at dawn, with the
// culprit's portrait and the music following the story's actions, then
// shows the closing panel, rolls the closing text and returns to the title.
//
// Creation runs in start(), once every object of the scene has had its
// awake(), so the story view is ready when the story is loaded.
#pragma once

#include "content/story_data.h"
#include "platform/component.h"

class StoryView;

class EndingSceneManager : public platform::Component {
public:
    void bind(platform::Binder& b) override;
    void start() override;
    void onDestroy() override;

    void StoryFinish(StoryData* sd);
    void StoryAction(int id);
    void LoadRoom();
    void LoadStep();

    // Layout objects.
    platform::Node* canvasUI = nullptr;
    platform::Node* canvasGame = nullptr;
    StoryView* storyView = nullptr;
    platform::Node* chara = nullptr;         // the culprit's portrait
    platform::Node* Ending = nullptr;        // the closing panel
    platform::Node* Ending_Start = nullptr;  // the closing text, at its start position
    platform::Node* Ending_End = nullptr;    // where the closing text moves to

    int story_step = 0;

    // Seconds of the closing sequence, from the story's end to the switch.
    static constexpr double kStillSeconds = 2.0;
    static constexpr double kMoveSeconds = 4.0;
    static constexpr double kMoveWaitSeconds = 7.0;
    static constexpr double kFadeSeconds = 1.5;
    static constexpr double kFadeWaitSeconds = 2.0;
    static constexpr float kSwitchDelay = 0.3f;

private:
    platform::Routine EndingSequence();
    void setClosingTextAlpha(float a);

    bool entered_ = false;
    int finishToken_ = 0;
    int actionToken_ = 0;
    RoutineId sequenceRoutine_ = 0;
    TweenId charaTween_ = 0;
    TweenId fadeTween_ = 0;
};
