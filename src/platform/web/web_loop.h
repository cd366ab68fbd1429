// The browser build's frame loop. The page calls pass() once per animation
// frame and it must return at once: it takes the input that arrived, steps
// game time in fixed 60 Hz steps after the wall clock (only while the engine
// has something due, as the window build does), and draws only when
// something changed. Every event means what it means in the window build
// (EventDispatcher); only a hidden page and full screen are the browser's.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>

#include "platform/engine.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/event_dispatch.h"

namespace platform::web {

class WebLoop {
public:
    using Clock = std::chrono::steady_clock;

    // `resized` is asked each pass for the size the page gives the game
    // (CSS pixels); a change resizes the window.
    WebLoop(SDL_Window* window, SDL_Renderer* sdlRenderer, Engine& engine,
            std::function<void(int& cssWidth, int& cssHeight)> pageSize);

    void pass();
    std::uint64_t presentedFrames() const { return presented_; }
    // Called once, right after the first frame is on screen.
    std::function<void()> onFirstFrame;

private:
    void handle(const SDL_Event& ev);
    void followPageSize();

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    Engine& engine_;
    Renderer renderer_;
    EventDispatcher dispatcher_;
    std::function<void(int&, int&)> pageSize_;

    Clock::time_point last_ = Clock::now();
    double pending_ = 0;  // wall time not yet turned into steps
    bool input_ = false;  // input arrived this pass
    int cssW_ = 0, cssH_ = 0;
    bool forceDraw_ = true;
    std::uint64_t presented_ = 0;
};

}  // namespace platform::web
