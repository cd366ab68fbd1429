// The story player: plays one narration script over the current scene, line
// by line, with its thumbnails, background-colour transitions and message
// boxes, and tells the scene controller about actions and the script's end
// through two process-wide events.
//
// Every scene that shows narration holds one story view, built from the
// template layout "story/story_view". The view is its own canvas with a high
// sort order so it covers the whole scene; when a scene layout includes the
// template inside its own canvas, the view lifts itself to the top level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/story_data.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/event.h"
#include "story/backlog_view.h"

class TextController;

class StoryView : public platform::Component {
public:
    // Raised when a script ends, with the script that ended.
    static platform::Event<StoryData*> StoryFinish;
    // Raised with a line's action id when that line starts.
    static platform::Event<int> StoryAction;

    // Sort order of the view's canvas: above every scene canvas and overlay.
    static constexpr int kCanvasOrder = 100;

    // Layout objects.
    platform::Node* TextBox = nullptr;       // the message box; its picture is the box picture
    platform::Node* TextBox_text = nullptr;  // the message label
    platform::Node* StryBg = nullptr;        // full-screen background colour
    platform::Node* thumnailView = nullptr;
    platform::Node* thumnailImg = nullptr;
    platform::Node* cover = nullptr;         // transition colour; blocks taps while it runs
    platform::Node* nameTxt = nullptr;
    platform::Node* tap_mark = nullptr;      // "tap to continue", shown once a line is complete
    // The log, auto and skip buttons, shown with the box, above the tap area.
    platform::Node* reading_bar = nullptr;
    platform::Node* auto_label = nullptr;
    platform::Node* skip_label = nullptr;
    BacklogView* backlog = nullptr;
    // Hidden holders of the box pictures (0 narration, 1 with a name plate);
    // each also carries the size the box takes with that picture.
    std::vector<platform::Node*> msgbox_sps;
    TextController* m_textController = nullptr;

    int m_currentLine = 0;
    std::shared_ptr<StoryData> storyData;
    BgData bgdata;
    int m_currentThum = 0;
    int m_currentBg = 0;
    int m_beforeBg = 0;
    int m_currentCoverBg = 0;

    static constexpr platform::Color clearcolor{1, 1, 1, 0};
    static constexpr platform::Color blackcolor{0, 0, 0, 1};
    static constexpr platform::Color whitecolor{1, 1, 1, 1};
    static constexpr platform::Color yellowcolor{1, 1, 0, 1};  // 森ユウキ's plate and lines

    void bind(platform::Binder& b) override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    // Shows the view and starts the script. The view keeps the record alive
    // until the next script is loaded, so StoryFinish listeners may keep the
    // pointer they are given for as long as that.
    void LoadStory(std::shared_ptr<StoryData> sd);
    // The tap area: completes the line, shows the next one, or ends the
    // script. While auto or skip runs, a tap only stops it.
    void Tap();
    // The reading buttons. The log shows every line of the scene so far;
    // auto moves on after a pause that grows with the line; skip runs
    // through lines read before (in this or an earlier launch) and stops on
    // the first unread line or on the script's last line.
    void OpenBacklog();
    void ToggleAuto();
    void ToggleSkip();
    bool autoOn() const { return autoOn_; }
    bool skipping() const;
    const std::vector<BacklogLine>& backlogLines() const { return log_; }
    // Seconds auto waits after a line of `units` UTF-16 units is fully shown.
    static double autoPauseSeconds(int units);
    // Space or Enter: the tap on the text, when a tap there would be taken.
    bool onAdvance() override;
    // The picture at `path`, or none (an error line when it does not exist).
    std::optional<std::string> GetSprite(const std::string& path);

    void SceneStart();
    void RequestNextLine();
    void ShowThumnail();

    // A script is loaded and the view is shown.
    bool isPlaying() const;
    // True while the background transition routine runs.
    bool inTransition() const;

private:
    platform::Routine BgTransition();
    platform::Routine AutoWait(double seconds);
    // What a tap does when no reading mode runs.
    void advance();
    // A tap would reach the text now: box shown, no transition, no cover, no log.
    bool readyForTap() const;
    void showBox(bool on);
    void skipStep();
    void autoStep();
    void stopSkip();
    void stopReadingModes();
    void readingKey(platform::Engine::ReadingKey k);
    void showModeLabels();
    const platform::Color& colorOf(int colorId) const;
    void setBoxPicture(int spId);
    void setSpeakerColor(const platform::Color& c);
    void liftToOwnCanvas();
    void applyScreenMatch();

    RoutineId transitionRoutine_ = 0;
    TweenId coverTween_ = 0;
    TweenId thumnailTween_ = 0;
    RoutineId autoRoutine_ = 0;
    bool autoOn_ = false;
    bool skipLatched_ = false;  // the skip button
    bool skipHeld_ = false;     // Ctrl is down
    bool holdSpent_ = false;    // the held skip stopped; it needs a new press
    int readingKeyToken_ = 0;
    std::vector<BacklogLine> log_;
};
