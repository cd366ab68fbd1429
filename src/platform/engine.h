// The engine: one per process, on the game thread. Owns the scene tree, the
// virtual clock (fixed 60 Hz steps), timers, routines, tweens, input and the
// platform services. The SDL window loop and the headless runner both drive
// it through step().
//
// Frame order: queued taps, due timers, start()/update() of components,
// routines, tweens, then the deferred tree changes (destroys, scene switch).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/node.h"

class KeyValueStore;

namespace platform {

class AdClient;
class ReviewService;

// Edges of the screen that a notch, rounded corners or the home indicator
// cover, in screen pixels.
struct Insets {
    int top = 0, bottom = 0, left = 0, right = 0;
    bool operator==(const Insets&) const = default;
};

// "TOP,BOTTOM,LEFT,RIGHT", each 0 to 4096 pixels; false (and `out` as it
// was) for anything else.
bool parseInsets(const std::string& text, Insets& out);

struct EngineOptions {
    bool headless = false;
    bool dev = false;
    bool offline = false;
    bool android = false;
    bool ios = false;
    int width = 1080;   // screen size in pixels
    int height = 1920;
    // Keep the game's 9:16 picture inside any screen shape, centred between
    // black bars (the desktop window and its headless runner). Without it the
    // picture fills the screen, as on a phone.
    bool letterbox = false;
    Insets safeArea;
    std::filesystem::path dataDir;  // empty: the per-user directory
};

struct ClickResult {
    Node* target = nullptr;   // the node whose tap ran
    Node* topmost = nullptr;  // the first node that took the point (may be a cover)
};

class Engine {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();
    const EngineOptions& options() const { return options_; }

    // --- Scenes -----------------------------------------------------------
    // Full switch at the end of the frame: the old scene's objects are
    // destroyed, then "layouts/scenes/<name>.json" is built.
    void loadScene(const std::string& name);
    // Told the name of each scene switch as it is queued, so the window
    // build can start preparing the scene's pictures while the old one shows.
    void setSceneQueuedHook(std::function<void(const std::string&)> fn) { sceneQueued_ = std::move(fn); }
    // Raised with the name when a switch is refused (no such scene, or its
    // layout rejected): the current scene stays.
    static inline Event<std::string> SceneRefused;
    const std::string& sceneName() const { return sceneName_; }
    Node& sceneRoot() { return *sceneRoot_; }
    Node& persistentRoot() { return *persistentRoot_; }
    // Moves a top-level scene object under the root that survives switches.
    void keepAcrossScenes(Node& n);

    Node* findWithTag(const std::string& tag);
    template <class T>
    T* findComponent() {
        T* found = nullptr;
        forEachLive([&](Node& n) {
            if (!found)
                for (auto& c : n.components())
                    if (auto* t = dynamic_cast<T*>(c.get())) { found = t; break; }
        });
        return found;
    }
    // Live components registered under this class name, in tree order.
    std::vector<Component*> componentsNamed(const std::string& typeName);
    // Every live node, in draw order (persistent objects last, on top).
    void forEachLive(const std::function<void(Node&)>& fn);

    // Builds a template layout ("layouts/<path>.json") under a parent.
    Node* instantiate(const std::string& layoutPath, Node* parent);
    // Adds a registered component in code (no layout): bind() declares its
    // operations, then awake() runs.
    Component* attach(Node* n, const std::string& typeName);
    template <class T>
    T* attach(Node* n, const std::string& typeName) { return dynamic_cast<T*>(attach(n, typeName)); }
    // Destroyed at the end of the frame; hidden from lookups at once.
    void destroy(Node* n);

    // --- Time -------------------------------------------------------------
    double time() const { return time_; }
    double deltaTime() const { return kStep; }
    std::uint64_t frame() const { return frame_; }
    // One-shot timer that belongs to no object: survives scene switches.
    void delayedCall(double seconds, std::function<void()> fn);
    // The same, dropped if `owner` is destroyed first.
    void delayedCall(Node* owner, double seconds, std::function<void()> fn);
    // The one answer to "is anything due, and when", for loops that idle:
    // 0 when the next step has work (input, a tween or a routine that runs
    // every frame, a start() not yet run, a deferred tree change or scene
    // switch, an animation that asked for frames), otherwise the game
    // seconds until the earliest timer, routine wait or ad event, or -1 when
    // nothing at all is due and the screen is static.
    double nextStepIn();
    // Components that animate in update() ask for the next step with this.
    void requestFrames() { framesRequested_ = true; }

    // --- Input ------------------------------------------------------------
    // A click at a point in screen pixels, handled at the start of the next step.
    void queueClick(Vec2 pixel);
    // Hit test in draw order: the topmost node that takes the point.
    ClickResult hitTest(Vec2 pixel);
    // Screen rectangle of a node in pixels.
    Rect screenRect(const Node& n);
    float canvasScale(const Node& canvasNode) const;
    // Pixels per reference unit for a node (its nearest canvas; 1 without one).
    float scaleOf(const Node& n) const;
    // What is drawn, bottom to top: every canvas (at any depth) and every
    // top-level object, sorted by canvas order; each pass skips the canvases
    // inside it, which are passes of their own.
    std::vector<Node*> drawPasses();
    // The game's picture, in screen pixels: the whole screen, or the 9:16
    // letterbox inside it. Every node rectangle, hit test and click point is
    // relative to its top-left corner.
    Rect viewport() const;
    Vec2 screenSize() const { return {viewport().w, viewport().h}; }
    // The whole screen (the window's drawable), bars included.
    Vec2 windowSize() const { return {float(options_.width), float(options_.height)}; }
    // A new screen size (a window resized, moved to another display): the
    // picture scales and the letterbox is recomputed at once.
    void setScreenSize(int w, int h);
    // The part of the picture no inset covers, in picture pixels. Canvases
    // scale their reference resolution into it, so every button and text
    // stays clear of the notch and the home indicator; only backdrops (see
    // isBackdrop) reach out to the picture's edges beneath them.
    Rect safeArea() const;
    void setSafeArea(Insets insets);
    // A canvas's plain picture or colour, with nothing on it to read or tap.
    static bool isBackdrop(const Node& n);
    // Wheel or drag over a scroll view; false when no scroll view is there.
    bool scrollBy(Vec2 pixel, float dyPixels);
    // The mouse wheel: scrolls what is under the pointer; turned up where
    // nothing scrolls, it asks for the story's history (ReadingKey::History).
    void turnWheel(Vec2 pixel, float dyPixels);
    // Reading keys of the desktop, raised at the start of the next step after
    // the back and advance requests: Up asks for the story's history, Ctrl
    // held and released skips read lines while it is down.
    enum class ReadingKey { History, SkipHeld, SkipReleased };
    static inline Event<ReadingKey> ReadingKeyPressed;
    void queueReadingKey(ReadingKey k) { readingKeys_.push_back(k); }
    // Keyboard and the back key, handled at the start of the next step after
    // the taps: back asks the shown components, topmost first, to close what a
    // tap would close (Component::onBack); advance asks them to move the story
    // on as a tap would (Component::onAdvance).
    void queueBack() { requests_.push_back(Request::Back); }
    void queueAdvance() { requests_.push_back(Request::Advance); }
    // Runs the tap of the shown node in owner's tree bound to owner and
    // accepted by `accepts`, the topmost such node that no other object
    // covers, as a player's tap would. False when there is none.
    bool tapReachable(Component& owner, const std::function<bool(const TapBinding&)>& accepts);
    // Accepts taps bound to one of these operations, with any arguments.
    static std::function<bool(const TapBinding&)> boundTo(std::vector<std::string> operations);
    // Shown components in draw order, topmost first.
    std::vector<Component*> shownComponentsTopmostFirst();

    // --- Frame ------------------------------------------------------------
    // One 60 Hz step; does nothing while the app is in the background.
    void step();

    // --- Lifecycle ----------------------------------------------------------
    // The app left the screen (home button, incoming call, app switcher):
    // game time stops, so no timer, routine, tween, typewriter or ad retry
    // moves, and every sound holds where it is; nextStepIn() says nothing is
    // due. Every store write has committed by then (a Group only lives inside
    // one step), so a phone that kills the app now loses nothing. Back in
    // front, all of it goes on with the remaining times it had. A window
    // losing focus is none of this.
    void enterBackground();
    void enterForeground();
    bool inBackground() const { return background_; }

    // --- Platform queries and services ------------------------------------
    bool isDev() const { return options_.dev; }
    bool isAndroid() const { return options_.android; }
    bool isIOS() const { return options_.ios; }
    bool isNetworkReachable() const { return !options_.offline; }
    void setNetworkReachable(bool on) { options_.offline = !on; }
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedUrls_; }
    AdClient& ads() { return *ads_; }
    ReviewService& review() { return *review_; }
    void setAds(std::unique_ptr<AdClient> a);
    void setReview(std::unique_ptr<ReviewService> r);
    // Forgets recorded links (scripts' clear-log; ads and audio record their own).
    void clearRecorded() { openedUrls_.clear(); }

    // --- Internal: used by Component -------------------------------------
    Component::RoutineId addRoutine(Component* owner, Routine r);
    void stopRoutine(Component::RoutineId id);
    bool routineRunning(Component::RoutineId id) const;
    Component::TweenId addTween(Component* owner, float from, float to, double seconds,
                                std::function<void(float)> onStep, std::function<void()> onDone);
    void stopTween(Component::TweenId id);
    void addScheduled(Component* owner, const std::string& op, double delay);
    void cancelScheduled(Component* owner, const std::string& op);
    bool isScheduled(const Component* owner, const std::string& op) const;
    // Runs bind() and awake() for components added to a built subtree; from
    // then on each waits for its start() (see nextStepIn).
    void activateComponents(Node* root);

private:
    struct Timer {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> fn;
        Node* owner = nullptr;             // dropped when destroyed (nullptr: global)
        Component* component = nullptr;    // scheduled operation call
        std::string op;
    };
    struct RoutineEntry {
        Component::RoutineId id;
        Component* owner;
        Routine routine;
    };
    struct TweenEntry {
        Component::TweenId id;
        Component* owner;
        float from, to;
        double start, duration;
        std::function<void(float)> onStep;
        std::function<void()> onDone;
    };

    void runTimers();
    void updateComponents();
    void runRoutines();
    void runTweens();
    void applyDeferred();
    void switchScene();
    void dispatchClick(Vec2 pixel);
    enum class Request { Back, Advance };
    void dispatchRequest(Request r);
    void dropOwnedBy(Node* n);
    bool startDue();
    void destroyNow(Node* n);
    Rect rectOf(const Node& n);
    Rect placeIn(const Node& parent, const Rect& parentRect, const Node& n) const;
    void hitWalk(Node& n, const Rect& local, float scale, Vec2 p, bool interactable, const Rect* clip,
                 ClickResult& best);

    EngineOptions options_;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    std::unique_ptr<Node> sceneRoot_, persistentRoot_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    std::vector<Node*> pendingDestroy_;
    std::vector<Node*> pendingKeep_;
    std::vector<Timer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<TweenEntry> tweens_;
    // Activated components whose start() may not have run yet, so that
    // asking whether one is due never walks the whole tree.
    std::vector<Component*> pendingStarts_;
    std::uint64_t nextId_ = 1;
    std::vector<Vec2> clicks_;
    std::vector<Request> requests_;
    std::vector<ReadingKey> readingKeys_;
    std::vector<std::string> openedUrls_;
    std::unique_ptr<AdClient> ads_;
    std::unique_ptr<ReviewService> review_;
    bool framesRequested_ = false;
    bool background_ = false;
    std::function<void(const std::string&)> sceneQueued_;
};

}  // namespace platform
