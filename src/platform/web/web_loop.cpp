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
    : window_(window), sdlRenderer_(sdlRenderer), engine_(engine), renderer_(sdlRenderer), pageSize_(std::move(pageSize)) {
    SDL_GetWindowSize(window_, &cssW_, &cssH_);
    SDL_GetRendererOutputSize(sdlRenderer_, &dw_, &dh_);
}

Vec2 WebLoop::fromWindow(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Vec2{x * float(dw_) / float(std::max(ww, 1)), y * float(dh_) / float(std::max(wh, 1))};
}

void WebLoop::followPageSize() {
    int w = cssW_, h = cssH_;
    if (pageSize_) pageSize_(w, h);
    if (w > 0 && h > 0 && (w != cssW_ || h != cssH_)) {
        cssW_ = w;
        cssH_ = h;
        SDL_SetWindowSize(window_, w, h);
    }
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh);
    if (dw != dw_ || dh != dh_) {
        dw_ = dw;
        dh_ = dh;
        engine_.setScreenSize(dw_, dh_);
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

// Game time and sound stop while the page is away, and the time away is
// never replayed.
void WebLoop::lifecycle(bool background) {
    if (background) engine_.enterBackground();
    else engine_.enterForeground();
    pointer_.reset();
    pending_ = 0;
    last_ = Clock::now();
    forceDraw_ = !background;
}

void WebLoop::handle(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_WINDOWEVENT:
        // A page that is hidden (another tab, the phone's home screen) is
        // the browser's background: SDL reports it as the window hidden.
        if (ev.window.event == SDL_WINDOWEVENT_HIDDEN) lifecycle(true);
        else if (ev.window.event == SDL_WINDOWEVENT_SHOWN) lifecycle(false);
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
            ev.window.event == SDL_WINDOWEVENT_SHOWN)
            forceDraw_ = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: lifecycle(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: lifecycle(false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        const PointerAction a = pointer_.handle(
            ev, [this](float x, float y) { return fromWindow(x, y); }, Vec2{float(ww), float(wh)});
        if (a.kind == PointerAction::Scroll) engine_.scrollBy(a.at, a.dy);
        if (a.kind == PointerAction::Tap) engine_.queueClick(a.at);
        if (a.kind != PointerAction::None) input_ = true;
        break;
    }
    case SDL_MOUSEWHEEL: {
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        engine_.scrollBy(fromWindow(float(mx), float(my)), float(ev.wheel.y) * 80.0f);
        input_ = true;
        break;
    }
    default: break;
    }
}

}  // namespace platform::web
