// The behaviour all ten stage scenes share. A stage controller (Stage01Scene
// ... Stage10Scene) derives from StageScene, passes its settings, subscribes
// its four room events and adds its room handlers and deviations; rooms are
// built on demand from the stage's data (stage_data.h) and restored from
// saved progress, overlays are built on first use and found by tag.
//
// Order of a stage's life: start() subscribes the events in their fixed
// order (the activation) and then runs the creation (guard, scaler, stage
// number, story step, title, music and LoadStep, banner); onDestroy() is the
// deactivation and clean-up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/story_data.h"
#include "platform/component.h"
#include "platform/event.h"
#include "stage/stage_data.h"

class ItemManager;
class PlayModeObj;
class StoryView;
class RoomController;

class StageScene : public platform::Component {
public:
    struct Settings {
        int number = 1;
        std::string music;               // played at creation and after stories
        int openingStory = 0;
        bool musicBeforeLoadStep = true;  // stages 4 and 9: LoadStep first
        bool stopMusicForOpening = true;  // stages 4 and 9 leave it playing
        std::vector<int> popsKeptInPopMode;
        bool subscribesClear = true;      // stages 9 and 10 do not
        bool subscribesStoryAction = false;  // stages 4, 7 and 9
        std::string nextScene;            // where the exit and the clear's "next" lead
        bool hasOpeningStory = true;      // stage 10 has none: LoadStep only loads the room
        int startPosition = 0;            // stage 10 starts in room 2
        bool buildsAllRooms = false;      // stage 10 builds rooms 0 to 3 at creation
        bool logsLoadStep = false;        // stage 9 traces each LoadStep with its story step
    };

    explicit StageScene(Settings settings);

    void bind(platform::Binder& b) override;
    // With nothing open above the room, the back key opens the menu, as the
    // bar's menu button would (only while that button can be tapped).
    bool onBack() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Shared operations.
    void LoadStep();
    void LoadRoom();
    void ShowUIParts(const std::string& name);
    void HideUIParts(const std::string& name);
    void ShowMenu();
    void HideMenu();
    void ShowItemView();
    void ShowDefaultMode();
    void ShowPopMode();
    void HideAllParts();
    void SelectRight();
    void SelectLeft();
    void StoryFinish(StoryData* sd);
    void Menu_Select(int id);
    void Option_Select(int id);
    void Share_Select(int id);
    void Hint_Select(int id);
    void Item_Select(int id);
    void SelectItemAction(std::string item);
    void Rimokon_Select(int id);
    void Zenmai_Select(int id);
    void ClearSelect(int id);
    void ShowClear();
    void StoryAction(int id);

    // Layout objects.
    platform::Node* canvasUI = nullptr;
    platform::Node* canvasGame = nullptr;
    platform::Node* StageBase = nullptr;
    platform::Node* storyView = nullptr;
    platform::Node* itemManager = nullptr;
    platform::Node* PlayMode = nullptr;
    std::vector<platform::Node*> UIParts_Base;

    // Templates: the rooms by position (from the stage's data) and the overlays.
    std::vector<std::string> Stages;
    static const std::vector<std::string>& UIParts();

    std::vector<platform::Node*> stageObjs;
    std::vector<platform::Node*> uIObjs;
    int position_id = 0;
    int story_step = 0;
    bool isLightOFF = false;

    const Settings& settings() const { return settings_; }
    // The room controller built for a position (nullptr before its first visit).
    RoomController* roomAt(int position) const;

    // A delayed step of the stage controller that belongs to the room the
    // player is in now (and to `closeUp` when given): it is dropped when the
    // player has left that room, when `closeUp` was hidden meanwhile, or when
    // the scene ended, so it never changes the bar or the mode of a room the
    // player is not in.
    void stepInRoom(double seconds, std::function<void()> fn, platform::Node* closeUp = nullptr);
    // True from a tap that leaves the scene (or the exit tap) on: every later
    // tap lands on a cover until the switch or the clear overlay.
    bool tapsBlocked() const;
    // True while any overlay (menu, options, hints, item list, clear, remote,
    // wind-up) is shown. ShowDefaultMode then waits until it has closed.
    bool overlayOpen() const;

protected:
    // --- Per-stage hooks ---------------------------------------------------
    // Subscribes the four room events, room 0 first (see listen()).
    virtual void subscribeRooms() = 0;
    // story_step at creation; default: 1 once the opening story is watched.
    virtual int initialStoryStep() const;
    // LoadRoom's last step (the bar); default: the shared rule.
    virtual void barStep();
    // A story (not pop) script ended; default: the shared pattern.
    virtual void storyScriptFinished(StoryData& sd);
    // A pop script other than 21 ended; default: kept-in-pop-mode list or default mode.
    virtual void popScriptFinished(StoryData& sd);
    // First visit of a position: starts a first-visit story and returns true.
    virtual bool firstVisitStory(int /*position*/) { return false; }
    // Every visit of a room, after it is built and before its light is set.
    virtual void everyVisit() {}

    // --- Helpers for stage controllers ------------------------------------
    template <class... A, class C>
    void listen(platform::Event<A...>& e, void (C::*handler)(A...)) {
        C* self = static_cast<C*>(this);
        int token = e.add([self, handler](A... a) { (self->*handler)(a...); });
        unsubscribers_.push_back([&e, token] { e.remove(token); });
    }
    template <class R>
    R* room(int position) const { return dynamic_cast<R*>(roomAt(position)); }
    RoomController* currentRoom() const { return roomAt(position_id); }
    ItemManager* items() const;
    PlayModeObj* bar() const;
    StoryView* story() const;
    std::string selectedItem() const;
    void offer(const std::string& item);
    void deleteItem(const std::string& item);
    void loadStory(int id, bool markWatched);
    void loadPop(int id);
    void playMusic();
    void stopMusic();
    void playSE(const std::string& name);
    // The exit's room event: next stage when already cleared, else the clear.
    // From here on the bar is hidden in pop mode and taps are ignored until
    // the clear overlay shows (or the scene switches).
    void ExitTap();
    // Switches scenes after `seconds`; every later tap is ignored until then.
    void switchSceneAfter(float seconds, const std::string& scene);

    Settings settings_;
    StageData data_;

private:
    void subscribe();
    void runRestoreRules(int position);
    platform::Node* buildRoom(int position);
    int uiIndex(const std::string& name) const;
    void callOnShow(platform::Node* overlay);
    platform::Routine roomStep(int position, platform::Node* room, platform::Node* closeUp, double due,
                               std::function<void()> fn);
    void blockTaps(bool on);
    std::vector<std::function<void()>> unsubscribers_;
    bool entered_ = false;  // the creation guard passed
    bool firstVisitStarted_ = false;
    bool exiting_ = false;            // the exit was tapped in this visit
    bool defaultWhenClosed_ = false;  // ShowDefaultMode came while an overlay was open
    platform::Node* tapCover_ = nullptr;
};
