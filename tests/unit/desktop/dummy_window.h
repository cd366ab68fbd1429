// A window on SDL's dummy video driver with a software renderer, and a
// headless game session of the window's size for a loop to drive.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app.h"

template <class Base = ::testing::Test>
class DummyWindowTest : public Base {
protected:
    // Call under ASSERT_NO_FATAL_FAILURE: a window that cannot open stops the test.
    void openWindow(const std::string& tag, int w, int h, Uint32 flags) {
        dir_ = std::filesystem::temp_directory_path() / ("quorrin-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Quorrin", 0, 0, w, h, flags);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        platform::EngineOptions o;
        o.width = w;
        o.height = h;
        session_ = std::make_unique<platform::HeadlessSession>((dir_ / "data").string(), "", o);
    }
    // After whatever holds the window or the engine is gone.
    void closeWindow() {
        session_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<platform::HeadlessSession> session_;
};
