/*
 * Translates SDL events into engine calls and a small result for the frame loop. dispatch() sorts
 * events by type; key events go through the two key tables, while mouse and touch go through
 * PointerInput, a small state machine that turns presses, moves and lifts into taps and scrolls.
 * Positions are converted to picture pixels with the drawable size that followDrawable() keeps
 * current. Key presses and taps first check for a sample ad covering the game, which takes them
 * instead.
 */
#include "platform/sdl/event_dispatch.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ad_placeholders.h"
#include "platform/sdl/ads_desktop.h"

namespace platform {

KeyAction keyAction(SDL_Keycode key, Uint16 modifiers) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Tested before the plain Enter case, so Alt+Enter switches full screen without also moving
    // the story on.
    if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) return KeyAction::ToggleFullscreen;
    if (enter || key == SDLK_SPACE) return KeyAction::Advance;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyAction::Back;
    return KeyAction::None;
}

std::optional<Engine::ReadingKey> readingKey(SDL_Keycode key, bool down) {
    if (key == SDLK_UP) return down ? std::optional(Engine::ReadingKey::History) : std::nullopt;
    // Ctrl reports both edges because skipping lasts while it is held; Up acts once, so its
    // release maps to nothing.
    if (key == SDLK_LCTRL || key == SDLK_RCTRL) return down ? Engine::ReadingKey::SkipHeld : Engine::ReadingKey::SkipReleased;
    return std::nullopt;
}

PointerAction PointerInput::press(Vec2 at) {
    down_ = true;
    // A spoiled touch stays spoiled until the next press clears the mark here.
    dragging_ = spoiled_ = false;
    downAt_ = at;
    lastY_ = at.y;
    return {};
}

PointerAction PointerInput::move(Vec2 at) {
    if (!down_) return {};
    // The distance is the sum of both axes: 10 across and 7 down make 17, which is over 16 and
    // starts a drag. Once set, dragging_ holds until the next press, even if the pointer returns.
    if (!dragging_ && std::abs(at.y - downAt_.y) + std::abs(at.x - downAt_.x) > kDragThreshold) dragging_ = true;
    if (!dragging_) return {};
    // lastY_ stays at the press until the drag starts, so the first scroll includes the
    // threshold's distance: pressed at 100, moved to 110 (nothing), then 120 gives dy = 20.
    const float dy = at.y - lastY_;
    lastY_ = at.y;
    return {PointerAction::Scroll, downAt_, dy};
}

PointerAction PointerInput::release() {
    // A lift without a press yields nothing. The tap is reported where the press went down, not
    // where it lifted.
    const bool tap = down_ && !dragging_ && !spoiled_;
    down_ = false;
    return tap ? PointerAction{PointerAction::Tap, downAt_, 0} : PointerAction{};
}

PointerAction PointerInput::handle(const SDL_Event& ev, const std::function<Vec2(float, float)>& toPixels,
                                   Vec2 windowSize) {
    auto finger = [&] { return toPixels(ev.tfinger.x * windowSize.x, ev.tfinger.y * windowSize.y); };
    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A mouse press is ignored while another press is down, so it cannot take over a finger's.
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
        // The count goes up before the test, so every real finger is counted even when it starts
        // no press. If the first of two fingers lifts, the count is 1 and a new finger makes it 2:
        // no new press begins until the glass is clear. A finger landing during a mouse press
        // spoils that tap too.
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
        // Any finger's lift counts, tracked or not. After reset() a forgotten finger may still
        // lift; the floor at 0 keeps that from leaving the count at -1.
        fingers_ = std::max(0, fingers_ - 1);
        if (!byFinger_ || ev.tfinger.fingerId != finger_) return {};
        byFinger_ = false;
        return release();
    default: return {};
    }
}

namespace {
// A sample ad the desktop shows over the whole game, if one is open.
DesktopAdClient* coveringAd(Engine& engine) {
    // Casting the pointer gives null for any other kind of ad client, and the callers then go on
    // as if no ad were open.
    auto* ads = dynamic_cast<DesktopAdClient*>(&engine.ads());
    return ads && adCoversScreen(*ads) ? ads : nullptr;
}
}  // namespace

EventDispatcher::EventDispatcher(SDL_Window* window, SDL_Renderer* renderer, Engine& engine)
    : window_(window), renderer_(renderer), engine_(engine) {
    SDL_GetRendererOutputSize(renderer_, &dw_, &dh_);
}

bool EventDispatcher::followDrawable() {
    SDL_GetRendererOutputSize(renderer_, &dw_, &dh_);
    // Compares with the size the engine holds, not the previous dw_ and dh_, so a size read in the
    // constructor but not yet given to the engine still counts as a change.
    if (engine_.windowSize() == Vec2{float(dw_), float(dh_)}) return false;
    engine_.setScreenSize(dw_, dh_);
    return true;
}

Vec2 EventDispatcher::toPixels(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Rect picture = engine_.viewport();
    // With a window 800 wide, a drawable of 1600 and a picture starting at pixel 100, x = 400
    // gives 800 - 100 = 700. Points left of or above the picture come out negative. The floor of 1
    // avoids dividing by a zero window size.
    return Vec2{x * float(dw_) / float(std::max(ww, 1)) - picture.x, y * float(dh_) / float(std::max(wh, 1)) - picture.y};
}

Dispatched EventDispatcher::trip(bool away) {
    if (away) engine_.enterBackground();
    else engine_.enterForeground();
    pointer_.reset();
    return {.redraw = !away, .trip = away ? Dispatched::Trip::Away : Dispatched::Trip::Back};
}

Dispatched EventDispatcher::key(const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYUP) {
        // A release always gets through, or Ctrl would skip on after an ad.
        const auto reading = readingKey(key.keysym.sym, false);
        if (reading) engine_.queueReadingKey(*reading);
        return {.input = reading.has_value()};
    }
    // Auto-repeat is dropped, so holding Space advances once.
    if (key.repeat) return {};
    if (DesktopAdClient* ad = coveringAd(engine_)) {
        // Back closes a sample interstitial as a tap does; nothing else reaches the game.
        if (keyAction(key.keysym.sym, key.keysym.mod) == KeyAction::Back && ad->visibleAd()->format == AdFormat::Interstitial)
            ad->dismiss();
        // This also swallows F11 and Alt+Enter while the ad is open.
        return {};
    }
    if (auto reading = readingKey(key.keysym.sym, true)) {
        engine_.queueReadingKey(*reading);
        return {.input = true};
    }
    switch (keyAction(key.keysym.sym, key.keysym.mod)) {
    case KeyAction::Advance: engine_.queueAdvance(); return {.input = true};
    case KeyAction::Back: engine_.queueBack(); return {.input = true};
    case KeyAction::ToggleFullscreen: return {.toggleFullscreen = true};
    case KeyAction::None: return {};
    }
    return {};
}

Dispatched EventDispatcher::pointer(const SDL_Event& ev) {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Touches are scaled by the window's size in window units, then toPixels() converts them as it
    // does mouse positions.
    const PointerAction a = pointer_.handle(
        ev, [this](float x, float y) { return toPixels(x, y); }, Vec2{float(ww), float(wh)});
    if (a.kind == PointerAction::Scroll) engine_.scrollBy(a.at, a.dy);
    if (a.kind == PointerAction::Tap) {
        if (DesktopAdClient* ad = coveringAd(engine_)) {
            // A sample interstitial closes on a tap; the sample video plays to its end.
            if (ad->visibleAd()->format == AdFormat::Interstitial) ad->dismiss();
            // Returning here keeps the tap from also clicking what lies under the ad.
            return {};
        }
        engine_.queueClick(a.at);
    }
    // A press alone reports no input; only a tap or a scroll does.
    return {.input = a.kind != PointerAction::None};
}

Dispatched EventDispatcher::dispatch(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return {.quit = true};
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return {.redraw = true};
    case SDL_WINDOWEVENT:
        switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A Ctrl held while the window loses focus never reports its release.
            engine_.queueReadingKey(Engine::ReadingKey::SkipReleased);
            return {.input = true};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            // A resize, a new display or a change of pixel density: the
            // picture is laid out again for the drawable's real pixel size.
            followDrawable();
            // Redraws even if the size is unchanged, as an exposed window needs its picture again.
            return {.redraw = true};
        default: return {};
        }
    case SDL_APP_WILLENTERBACKGROUND:
    // SDL sends both the "will" and the "did" event for one switch, so trip() runs twice and the
    // engine must accept a repeated call.
    case SDL_APP_DIDENTERBACKGROUND: return trip(true);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: return trip(false);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return key(ev.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return pointer(ev);
    case SDL_MOUSEWHEEL: {
        // Scrolls what is under the pointer; turned up over nothing that
        // scrolls, it asks for the story's history.
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        // A wheel step of 2 scrolls 160 pixels; positive is up. The position comes from
        // SDL_GetMouseState() in window units, hence toPixels().
        engine_.turnWheel(toPixels(float(mx), float(my)), float(ev.wheel.y) * kWheelNotch);
        return {.input = true};
    }
    default: return {};
    }
}

}  // namespace platform
