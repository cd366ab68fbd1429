#include "platform/web/web_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"

namespace platform::web {
namespace {
// How far game time may fall behind the wall clock while something moves
// (a slow frame is caught up; a tab the browser paused is not replayed).
constexpr double kMaxCatchUp = 0.25;
}  // namespace

WebLoop::WebLoop(SDL_Window* window, SDL_Renderer* sdlRenderer, Engine& engine,
                 std::function<void(int&, int&)> pageSize)
    : window_(window),
      sdlRenderer_(sdlRenderer),
      engine_(engine),
      renderer_(sdlRenderer),
      dispatcher_(window, sdlRenderer, engine),
      pageSize_(std::move(pageSize)) {
    SDL_GetWindowSize(window_, &cssW_, &cssH_);
}

void WebLoop::followPageSize() {
    int w = cssW_, h = cssH_;
    if (pageSize_) pageSize_(w, h);
    if (w > 0 && h > 0 && (w != cssW_ || h != cssH_)) {
        cssW_ = w;
        cssH_ = h;
        SDL_SetWindowSize(window_, w, h);
    }
    if (dispatcher_.followDrawable()) {
        renderer_.invalidateLayers();
        forceDraw_ = true;
    }
}

void WebLoop::pass() {
    followPageSize();
    input_ = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);

    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    const double due = input_ ? 0 : engine_.nextStepIn();
    if (due < 0) {
        pending_ = 0;  // idle: the quiet time is not replayed
    } else {
        // Steps land on the 60 Hz grid: wait until the step that reaches `due`.
        const double needed = due == 0 ? Engine::kStep : std::ceil(due / Engine::kStep - 1e-6) * Engine::kStep;
        pending_ = std::min(pending_ + elapsed, std::max(needed, kMaxCatchUp));
        if (input_) pending_ = std::max(pending_, Engine::kStep);  // a tap is answered this frame
        if (pending_ + 1e-9 >= needed) {
            while (pending_ + 1e-9 >= Engine::kStep) {
                engine_.step();
                pending_ -= Engine::kStep;
            }
        }
    }
    if (consumeDirty() || forceDraw_) {
        renderer_.draw(engine_);
        SDL_RenderPresent(sdlRenderer_);
        forceDraw_ = false;
        if (++presented_ == 1 && onFirstFrame) onFirstFrame();
    }
}

void WebLoop::handle(const SDL_Event& ev) {
    Dispatched d;
    // A page that is hidden (another tab, the phone's home screen) is the
    // browser's background: SDL reports it as the window hidden.
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_HIDDEN) d = dispatcher_.trip(true);
    else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SHOWN) d = dispatcher_.trip(false);
    else d = dispatcher_.dispatch(ev);
    // Full screen stays the browser's own (F11, its menu, Esc to leave), and
    // quitting is closing the tab.
    if (d.input) input_ = true;
    if (d.redraw) {
        renderer_.invalidateLayers();
        forceDraw_ = true;
    }
    if (d.trip != Dispatched::Trip::None) {
        // Game time and sound stop while the page is away, and the time away
        // is never replayed.
        pending_ = 0;
        last_ = Clock::now();
        forceDraw_ = d.trip == Dispatched::Trip::Back;
    }
}

}  // namespace platform::web
