// The window build's frame loop, one pass at a time: it sleeps until input
// arrives or the engine says work is due (Engine::nextStepIn), steps game
// time in fixed 60 Hz steps after the wall clock, and presents only when
// something changed. A static screen costs no CPU; nothing due is ever
// left waiting for the next input event. A frame whose pictures are still
// being rasterised is held back (the last one stays on screen) until a
// worker reports them ready; a queued scene switch starts its pictures at
// once, from what that scene opened with last time.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/dev_overlay.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/scene_prefetch.h"

namespace platform {

// What a key press asks of the game: Space and Enter move the story on,
// Esc and the phone's back key (SDL's AC Back) go back, F11 and Alt+Enter
// switch full screen.
enum class KeyAction { None, Advance, Back, ToggleFullscreen };
KeyAction keyAction(SDL_Keycode key, Uint16 modifiers);
// The story player's keys, pressed (down) or released: Up asks for the
// history, Ctrl skips read lines while it is held.
std::optional<Engine::ReadingKey> readingKey(SDL_Keycode key, bool down);

// Mouse and touch as one pointer, for both frame loops. A press that lifts
// within kDragThreshold pixels of where it went down is a tap; beyond that
// it scrolls and never taps. Only the first finger counts, and a second one
// on the glass spoils its tap (a pinch or a palm is no tap). The mouse events
// SDL copies from touches and the touches it copies from the mouse are
// skipped, so one finger never counts twice.
struct PointerAction {
    enum Kind { None, Tap, Scroll } kind = None;
    Vec2 at{};     // picture pixels: the tap's point, or where the scroll began
    float dy = 0;  // a scroll's movement since the last one, in pixels
};

class PointerInput {
public:
    static constexpr float kDragThreshold = 16;

    // `toPixels` maps window coordinates to the picture's pixels; touches
    // arrive as shares of the window, `windowSize` in window coordinates.
    PointerAction handle(const SDL_Event& ev, const std::function<Vec2(float x, float y)>& toPixels,
                         Vec2 windowSize);
    // Forgets every press: a phone that takes the app away mid-touch may
    // never send the lifts, and a finger counted forever would spoil every
    // tap after it.
    void reset() { *this = PointerInput{}; }

private:
    PointerAction press(Vec2 at);
    PointerAction move(Vec2 at);
    PointerAction release();

    bool down_ = false, dragging_ = false, spoiled_ = false;
    bool byFinger_ = false;
    SDL_FingerID finger_ = 0;
    int fingers_ = 0;  // fingers on the glass
    Vec2 downAt_{};
    float lastY_ = 0;
};

class WindowLoop {
public:
    using Clock = std::chrono::steady_clock;

    WindowLoop(SDL_Window* window, SDL_Renderer* sdlRenderer, Engine& engine, bool quitAfterFirstFrame,
               std::function<void(const char*)> mark);
    ~WindowLoop();

    // One pass: waits (never past `wakeBy`), handles input, steps, presents.
    // A pass that only reached `wakeBy` returns before stepping, so a caller
    // that watches the game sees only what the loop did on its own.
    void iterate(std::optional<Clock::time_point> wakeBy = {});
    // Runs passes until `seconds` of wall time have passed or the window closed.
    void runFor(double seconds);
    bool running() const { return running_; }
    std::uint64_t presentedFrames() const { return presented_; }
    // The game thread's longest pass after the first frame, in ms.
    double longestFrameMs() const { return longestEver_; }

private:
    // Seconds of wall time to sleep before the next pass has work (-1: until input),
    // and how much wall time the steps after it may catch up.
    double sleepSeconds(double& catchUp);
    void handle(const SDL_Event& ev);
    void present();
    void sceneShown();
    // Window coordinates to the game picture's pixels (high-density screens
    // have more pixels than window units; the letterbox moves the origin).
    Vec2 toPixels(float x, float y) const;
    void screenChanged();
    void lifecycle(bool background);
    void toggleFullscreen();

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    Engine& engine_;
    Renderer renderer_;
    DevOverlay overlay_;
    bool quitAfterFirstFrame_;
    std::function<void(const char*)> mark_;

    Clock::time_point last_ = Clock::now();
    double pending_ = 0;  // wall time not yet turned into steps
    int dw_ = 0, dh_ = 0;
    PointerInput pointer_;
    bool running_ = true, forceDraw_ = true;
    std::string shownAds_;
    std::uint64_t presented_ = 0;
    bool framePending_ = false;  // a frame waits for its pictures
    Uint32 rasterReadyEvent_ = 0;
    ScenePrefetch prefetch_;
    std::string shownScene_;
    // The game thread's longest pass since the last scene switch was queued.
    Clock::time_point switchQueuedAt_ = Clock::now();
    double longestPass_ = 0, longestEver_ = 0;
    Clock::time_point busyFrom_ = Clock::now();  // when the current pass woke
};

}  // namespace platform
