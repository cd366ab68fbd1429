#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/node.h"
#include "platform/sdl/ad_placeholders.h"
#include "platform/sdl/ads_desktop.h"

namespace platform {
namespace {
// How far game time may fall behind the wall clock while something moves
// (a slow frame is caught up, a stalled window is not replayed).
constexpr double kMaxCatchUp = 0.25;
}  // namespace

WindowLoop::WindowLoop(SDL_Window* window, SDL_Renderer* sdlRenderer, Engine& engine, bool quitAfterFirstFrame,
                       std::function<void(const char*)> mark)
    : window_(window),
      sdlRenderer_(sdlRenderer),
      engine_(engine),
      renderer_(sdlRenderer),
      overlay_(window, sdlRenderer, engine),
      quitAfterFirstFrame_(quitAfterFirstFrame),
      mark_(std::move(mark)),
      prefetch_(RasterCache::defaultDiskDir()) {
    SDL_GetRendererOutputSize(sdlRenderer_, &dw_, &dh_);
    // Workers wake the loop (which may be asleep until input) when a picture is done.
    rasterReadyEvent_ = SDL_RegisterEvents(1);
    RasterCache::shared().setOnReady([type = rasterReadyEvent_] {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    });
    engine_.setSceneQueuedHook([this](const std::string& scene) {
        switchQueuedAt_ = Clock::now();
        longestPass_ = 0;
        for (const RasterKey& key : prefetch_.opening(scene, dw_, dh_)) RasterCache::shared().request(key);
    });
}

WindowLoop::~WindowLoop() {
    engine_.setSceneQueuedHook(nullptr);
    RasterCache::shared().setOnReady(nullptr);
}

KeyAction keyAction(SDL_Keycode key, Uint16 modifiers) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) return KeyAction::ToggleFullscreen;
    if (enter || key == SDLK_SPACE) return KeyAction::Advance;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyAction::Back;
    return KeyAction::None;
}

PointerAction PointerInput::press(Vec2 at) {
    down_ = true;
    dragging_ = spoiled_ = false;
    downAt_ = at;
    lastY_ = at.y;
    return {};
}

PointerAction PointerInput::move(Vec2 at) {
    if (!down_) return {};
    if (!dragging_ && std::abs(at.y - downAt_.y) + std::abs(at.x - downAt_.x) > kDragThreshold) dragging_ = true;
    if (!dragging_) return {};
    const float dy = at.y - lastY_;
    lastY_ = at.y;
    return {PointerAction::Scroll, downAt_, dy};
}

PointerAction PointerInput::release() {
    const bool tap = down_ && !dragging_ && !spoiled_;
    down_ = false;
    return tap ? PointerAction{PointerAction::Tap, downAt_, 0} : PointerAction{};
}

PointerAction PointerInput::handle(const SDL_Event& ev, const std::function<Vec2(float, float)>& toPixels,
                                   Vec2 windowSize) {
    auto finger = [&] { return toPixels(ev.tfinger.x * windowSize.x, ev.tfinger.y * windowSize.y); };
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || down_) return {};
        byFinger_ = false;
        return press(toPixels(float(ev.button.x), float(ev.button.y)));
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || byFinger_) return {};
        return move(toPixels(float(ev.motion.x), float(ev.motion.y)));
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || byFinger_) return {};
        return release();
    case SDL_FINGERDOWN:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
        if (++fingers_ > 1 || down_) {
            spoiled_ = true;
            return {};
        }
        byFinger_ = true;
        finger_ = ev.tfinger.fingerId;
        return press(finger());
    case SDL_FINGERMOTION:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID || !byFinger_ || ev.tfinger.fingerId != finger_) return {};
        return move(finger());
    case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return {};
        fingers_ = std::max(0, fingers_ - 1);
        if (!byFinger_ || ev.tfinger.fingerId != finger_) return {};
        byFinger_ = false;
        return release();
    default: return {};
    }
}

std::optional<Engine::ReadingKey> readingKey(SDL_Keycode key, bool down) {
    if (key == SDLK_UP) return down ? std::optional(Engine::ReadingKey::History) : std::nullopt;
    if (key == SDLK_LCTRL || key == SDLK_RCTRL) return down ? Engine::ReadingKey::SkipHeld : Engine::ReadingKey::SkipReleased;
    return std::nullopt;
}

Vec2 WindowLoop::toPixels(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Rect picture = engine_.viewport();
    return Vec2{x * float(dw_) / float(std::max(ww, 1)) - picture.x, y * float(dh_) / float(std::max(wh, 1)) - picture.y};
}

// A phone took the app off the screen, or gave it back. Nothing is drawn
// meanwhile (iOS ends an app that renders in the background), and the wall
// time away is never turned into steps.
void WindowLoop::lifecycle(bool background) {
    if (background) engine_.enterBackground();
    else engine_.enterForeground();
    pointer_.reset();
    pending_ = 0;
    last_ = Clock::now();
    forceDraw_ = !background;
}

// A resize, a new display or a change of pixel density: the picture is
// laid out again for the drawable's real pixel size.
void WindowLoop::screenChanged() {
    SDL_GetRendererOutputSize(sdlRenderer_, &dw_, &dh_);
    engine_.setScreenSize(dw_, dh_);
    renderer_.invalidateLayers();
    forceDraw_ = true;
}

void WindowLoop::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    screenChanged();
}

double WindowLoop::sleepSeconds(double& catchUp) {
    auto* ads = dynamic_cast<DesktopAdClient*>(&engine_.ads());
    const bool animating = !engine_.inBackground() && (overlay_.wantsFrames() || (ads && adCoversScreen(*ads)));
    const double due = animating ? 0 : engine_.nextStepIn();
    if (due < 0) {
        // Idle: the next input gets one step; the quiet time is not replayed.
        catchUp = Engine::kStep;
        return -1;
    }
    // Steps land on the 60 Hz grid: sleep until the step that reaches `due`.
    const double steps = std::max(1.0, std::ceil(due / Engine::kStep - 1e-6));
    catchUp = due == 0 ? kMaxCatchUp : steps * Engine::kStep;
    return std::max(0.0, steps * Engine::kStep - pending_);
}

void WindowLoop::iterate(std::optional<Clock::time_point> wakeBy) {
    auto* ads = dynamic_cast<DesktopAdClient*>(&engine_.ads());
    if (ads) {
        // Banners come and go inside the ad client: redraw when the set changes.
        std::string shown;
        for (const auto& ad : ads->visibleAds()) shown += adFormatName(ad.format);
        if (shown != shownAds_) forceDraw_ = true;
        shownAds_ = shown;
    }
    double catchUp = kMaxCatchUp;
    // A held frame sleeps like an idle one: a worker's report wakes the loop.
    double sleep = forceDraw_ && !framePending_ && !engine_.inBackground() ? 0 : sleepSeconds(catchUp);
    bool cutShort = false;
    if (wakeBy) {
        const double left = std::max(0.0, std::chrono::duration<double>(*wakeBy - Clock::now()).count());
        if (sleep < 0 || sleep > left) {
            sleep = left;
            cutShort = true;
        }
    }
    // Going idle: the kept layers only pay off while something moves.
    if (sleep < 0 && !framePending_) renderer_.releaseLayers();
    SDL_Event ev;
    bool got = sleep < 0    ? SDL_WaitEvent(&ev) != 0
               : sleep > 0 ? SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(sleep * 1000))) != 0
                           : SDL_PollEvent(&ev) != 0;
    const bool onlyWokenByCaller = !got && cutShort;
    busyFrom_ = Clock::now();
    while (got) {
        handle(ev);
        got = SDL_PollEvent(&ev) != 0;
    }
    const auto now = Clock::now();
    pending_ = std::min(pending_ + std::chrono::duration<double>(now - last_).count(), catchUp);
    last_ = now;
    if (onlyWokenByCaller) return;
    while (pending_ >= Engine::kStep) {
        engine_.step();
        pending_ -= Engine::kStep;
    }
    const bool adOpen = ads && adCoversScreen(*ads);
    // Nothing is drawn in the background (iOS ends an app that renders there).
    if (!engine_.inBackground() && (consumeDirty() || forceDraw_ || framePending_ || overlay_.wantsFrames() || adOpen)) present();
    const double pass = std::chrono::duration<double, std::milli>(Clock::now() - busyFrom_).count();
    longestPass_ = std::max(longestPass_, pass);
    if (presented_ > 1) longestEver_ = std::max(longestEver_, pass);
}

void WindowLoop::runFor(double seconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (running_ && Clock::now() < until) iterate(until);
}

void WindowLoop::present() {
    auto* ads = dynamic_cast<DesktopAdClient*>(&engine_.ads());
    framePending_ = !renderer_.prepare(engine_);
    if (engine_.sceneName() != shownScene_) renderer_.dropPicturesNotPrepared();
    if (framePending_) return;
    const bool adOpen = ads && adCoversScreen(*ads);
    if (!forceDraw_ && !overlay_.wantsFrames() && !adOpen && renderer_.unchanged()) {
        renderer_.skip();  // the screen already shows this frame
        return;
    }
    // The picture and its ads inside the letterbox; the bars stay black.
    const Rect picture = engine_.viewport();
    const SDL_Rect viewport{int(picture.x), int(picture.y), int(picture.w), int(picture.h)};
    SDL_RenderSetViewport(sdlRenderer_, &viewport);
    renderer_.render();
    if (ads) drawAdPlaceholders(renderer_, *ads, viewport.w, viewport.h);
    SDL_RenderSetViewport(sdlRenderer_, nullptr);
    overlay_.draw();
    SDL_RenderPresent(sdlRenderer_);
    if (++presented_ == 1 && mark_) mark_("first frame");
    forceDraw_ = false;
    if (engine_.sceneName() != shownScene_) sceneShown();
    if (quitAfterFirstFrame_) running_ = false;
}

// The first frame of a scene: remember what it opened with, free what the
// old scene's pictures held, and warm the disk cache with the rest of it
// (rooms and close-ups not shown yet) behind everything else.
void WindowLoop::sceneShown() {
    shownScene_ = engine_.sceneName();
    const double shownAfter = std::chrono::duration<double, std::milli>(Clock::now() - switchQueuedAt_).count();
    longestPass_ = std::max(longestPass_, std::chrono::duration<double, std::milli>(Clock::now() - busyFrom_).count());
    log::debug("scene " + shownScene_ + " shown " + std::to_string(std::lround(shownAfter)) +
               " ms after its switch was queued; longest frame on the way " + std::to_string(std::lround(longestPass_)) + " ms");
    prefetch_.record(shownScene_, dw_, dh_, renderer_.shownPictures());
    for (const RasterKey& key : renderer_.scenePictures(engine_)) RasterCache::shared().request(key, true);
}

void WindowLoop::handle(const SDL_Event& ev) {
    if (ev.type == rasterReadyEvent_) return;
    if (overlay_.handle(ev)) return;
    auto* ads = dynamic_cast<DesktopAdClient*>(&engine_.ads());
    switch (ev.type) {
    case SDL_QUIT: running_ = false; break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: renderer_.invalidateLayers(); forceDraw_ = true; break;
    case SDL_WINDOWEVENT:
        // A Ctrl held while the window loses focus never reports its release.
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.queueReadingKey(Engine::ReadingKey::SkipReleased);
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
            ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            screenChanged();
        break;
    case SDL_KEYDOWN:
        if (ev.key.repeat) break;
        if (ads && adCoversScreen(*ads)) {
            // Back closes a sample interstitial as a tap does; nothing else reaches the game.
            if (keyAction(ev.key.keysym.sym, ev.key.keysym.mod) == KeyAction::Back &&
                ads->visibleAd()->format == AdFormat::Interstitial)
                ads->dismiss();
            break;
        }
        if (auto reading = readingKey(ev.key.keysym.sym, true)) {
            engine_.queueReadingKey(*reading);
            break;
        }
        switch (keyAction(ev.key.keysym.sym, ev.key.keysym.mod)) {
        case KeyAction::Advance: engine_.queueAdvance(); break;
        case KeyAction::Back: engine_.queueBack(); break;
        case KeyAction::ToggleFullscreen: toggleFullscreen(); break;
        case KeyAction::None: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: lifecycle(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: lifecycle(false); break;
    case SDL_APP_TERMINATING: running_ = false; break;
    case SDL_KEYUP:
        if (auto reading = readingKey(ev.key.keysym.sym, false)) engine_.queueReadingKey(*reading);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        const PointerAction a = pointer_.handle(
            ev, [this](float x, float y) { return toPixels(x, y); }, Vec2{float(ww), float(wh)});
        if (a.kind == PointerAction::Scroll) {
            engine_.scrollBy(a.at, a.dy);
        } else if (a.kind == PointerAction::Tap) {
            if (ads && adCoversScreen(*ads)) {
                // A sample interstitial closes on a tap; the sample video plays to its end.
                if (ads->visibleAd()->format == AdFormat::Interstitial) ads->dismiss();
            } else {
                engine_.queueClick(a.at);
            }
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        engine_.turnWheel(toPixels(float(mx), float(my)), ev.wheel.y * 80.0f);
        break;
    }
    default: break;
    }
}

}  // namespace platform
