// What each SDL event means to the game, decided in one place for both
// frame loops (the desktop window's and the browser's): window changes,
// the phone's trips to the background, keys, the pointer and the wheel. The
// dispatcher tells the engine its part at once and hands the loop back what
// only the loop can do (draw again, stop its clock, full screen, quit).
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "platform/engine.h"

namespace platform {

// What a key press asks of the game: Space and Enter move the story on,
// Esc and the phone's back key (SDL's AC Back) go back, F11 and Alt+Enter
// switch full screen.
enum class KeyAction { None, Advance, Back, ToggleFullscreen };
KeyAction keyAction(SDL_Keycode key, Uint16 modifiers);
// The story player's keys, pressed (down) or released: Up asks for the
// history, Ctrl skips read lines while it is held.
std::optional<Engine::ReadingKey> readingKey(SDL_Keycode key, bool down);

// Mouse and touch as one pointer. A press that lifts within kDragThreshold
// pixels of where it went down is a tap; beyond that it scrolls and never
// taps. Only the first finger counts, and a second one on the glass spoils
// its tap (a pinch or a palm is no tap). The mouse events SDL copies from
// touches and the touches it copies from the mouse are skipped, so one
// finger never counts twice.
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

// What an event leaves to the loop that took it; the engine has had its part.
struct Dispatched {
    enum class Trip { None, Away, Back };
    bool input = false;             // the game was asked something: answer it in the next step
    bool redraw = false;            // the shown frame is stale (new size, exposed, lost render targets)
    bool toggleFullscreen = false;  // F11 or Alt+Enter
    bool quit = false;
    Trip trip = Trip::None;         // the app left the screen or came back: game time stopped or goes on
    bool operator==(const Dispatched&) const = default;
};

class EventDispatcher {
public:
    // The wheel scrolls this many pixels a notch.
    static constexpr float kWheelNotch = 80;

    EventDispatcher(SDL_Window* window, SDL_Renderer* renderer, Engine& engine);

    Dispatched dispatch(const SDL_Event& ev);
    // The app left the screen or came back, for whatever the platform calls
    // that (a browser's hidden page): game time and sound stop while away,
    // and the fingers down as it left are forgotten.
    Dispatched trip(bool away);
    // Reads the drawable's pixel size again and gives it to the engine;
    // true when it changed.
    bool followDrawable();
    int pixelWidth() const { return dw_; }
    int pixelHeight() const { return dh_; }
    // Window coordinates to the game picture's pixels (high-density screens
    // have more pixels than window units; a letterbox moves the origin).
    Vec2 toPixels(float x, float y) const;

private:
    Dispatched key(const SDL_KeyboardEvent& key);
    Dispatched pointer(const SDL_Event& ev);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Engine& engine_;
    int dw_ = 0, dh_ = 0;
    PointerInput pointer_;
};

}  // namespace platform
