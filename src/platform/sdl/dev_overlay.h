// The development overlay (--dev only): the live object tree with show/hide
// switches, the preference store's flags, and a switch to any scene. Other
// modules add their own immediate-mode panels with addPanel().
#pragma once

#include <SDL.h>

#include <functional>

namespace platform {

class Engine;

class DevOverlay {
public:
    DevOverlay(SDL_Window* window, SDL_Renderer* renderer, Engine& engine);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // True when the overlay consumed the event.
    bool handle(const SDL_Event& ev);
    void draw();
    bool wantsFrames() const { return active_; }

    // Immediate-mode drawing inside the overlay's frame (Dear ImGui calls).
    static void addPanel(std::function<void()> panel);

private:
    void drawData();
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Engine& engine_;
    bool active_ = false;
    bool visible_ = true;
    SDL_Texture* fontTexture_ = nullptr;
};

}  // namespace platform
