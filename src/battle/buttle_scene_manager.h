// The deduction battle ("ButtleScene"): 森 is confronted beyond the red door.
// Battle scripts play in the story player; between them eight questions are
// asked, and for each the player presents one piece of evidence from the
// inventory bar in battle mode. The right one moves the dialogue on, a wrong
// one draws a retort and the question again, and from the third wrong answer
// on the game is over unless every needed piece was found. Winning marks
// story 30 watched and moves on to stage 10.
//
// story_step: 0 opening (script 19), 1 the confrontation (20), 2..9 the
// eight questions, each answered by script step + 19 (21..28).
//
// Layout (assets/layouts/scenes/ButtleScene.json): the two canvases, the
// background StageBase and the hidden holder change_sp of its alternative
// picture, the culprit chara, the question panel, the evidence confirmation
// panel (present button: SelectItem, cancel: HideItemView), the game-over
// panel, and the included play-mode bar, inventory bar and story view.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/story_data.h"
#include "platform/component.h"

class ItemManager;
class PlayModeObj;
class StoryView;

class ButtleSceneManager : public platform::Component {
public:
    void bind(platform::Binder& b) override;
    void start() override;
    void onDestroy() override;

    // Handlers of the story player's and the inventory bar's events.
    void StoryFinish(StoryData* sd);
    void StoryAction(int id);
    void SelectItemAction(std::string item);

    void ShowItemView(const std::string& item);
    // The confirmation panel's present and cancel buttons.
    void SelectItem();
    void HideItemView();

    void ShowDefaultMode();
    void ShowPopMode();
    void HideAllParts();
    void ShowButtleItemSelect();
    void LoadRoom();
    void LoadStep();

    // The question asked at a step (2..9) and the evidence that answers it;
    // "" for any other step.
    static std::string QuestionText(int step);
    static std::string CorrectItem(int step);
    // Every piece of evidence the battle needs has been obtained.
    static bool isHavingClearItem();

    platform::Node* canvasUI = nullptr;
    platform::Node* canvasGame = nullptr;
    platform::Node* StageBase = nullptr;
    platform::Node* change_sp = nullptr;
    platform::Node* storyView = nullptr;
    platform::Node* itemManager = nullptr;
    platform::Node* PlayMode = nullptr;
    platform::Node* chara = nullptr;
    platform::Node* questionView = nullptr;
    platform::Node* questionView_Text = nullptr;
    platform::Node* itemselectView = nullptr;
    platform::Node* itemselectView_Name = nullptr;
    platform::Node* itemselectView_Img = nullptr;
    platform::Node* gameOver = nullptr;

    int story_step = 0;
    int gameovercount = 0;
    std::string selectItem;

private:
    bool won_ = false;  // the last script is over; the switch to stage 10 is due
    ItemManager* items() const;
    PlayModeObj* bar() const;
    StoryView* story() const;
    void NGAction();
    void loadButtle(int id);
    void GameOver();
    void fitQuestionText();

    std::vector<std::function<void()>> unsubscribers_;
    bool entered_ = false;  // the creation guard passed
    TweenId charaTween_ = 0;
    float questionTextSize_ = 44;  // the layout's size, the largest a question is shown at
};
