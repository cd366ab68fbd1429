// The window build's frame loop, one pass at a time: it sleeps until input
// arrives or the engine says work is due (Engine::nextStepIn), steps game
// time in fixed 60 Hz steps after the wall clock, and presents only when
// something changed. A static screen costs no CPU; nothing due is ever
// left waiting for the next input event. A frame whose pictures are still
// being rasterised is held back (the last one stays on screen) until a
// worker reports them ready; a queued scene switch starts its pictures at
// once, from what that scene opened with last time. What each event means
// is the EventDispatcher's to say; the loop waits, steps and presents.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/sdl/dev_overlay.h"
#include "platform/sdl/event_dispatch.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/scene_prefetch.h"

namespace platform {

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
    void toggleFullscreen();

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    Engine& engine_;
    Renderer renderer_;
    DevOverlay overlay_;
    EventDispatcher dispatcher_;
    bool quitAfterFirstFrame_;
    std::function<void(const char*)> mark_;

    Clock::time_point last_ = Clock::now();
    double pending_ = 0;  // wall time not yet turned into steps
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
