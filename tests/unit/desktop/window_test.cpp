// The desktop window's conventions: keys, the 9:16 letterbox at any window
// size and after a live resize, and the window loop that turns SDL input
// into the engine's requests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "platform/app.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window_loop.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::EngineOptions;
using platform::KeyAction;
using platform::Node;
using platform::Rect;

TEST(DesktopKeys, EachKeyAsksForItsAction) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        KeyAction action;
    };
    const Case cases[] = {
        {SDLK_SPACE, KMOD_NONE, KeyAction::Advance},         {SDLK_RETURN, KMOD_NONE, KeyAction::Advance},
        {SDLK_KP_ENTER, KMOD_NONE, KeyAction::Advance},      {SDLK_ESCAPE, KMOD_NONE, KeyAction::Back},
        {SDLK_AC_BACK, KMOD_NONE, KeyAction::Back},          {SDLK_F11, KMOD_NONE, KeyAction::ToggleFullscreen},
        {SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullscreen}, {SDLK_KP_ENTER, KMOD_RALT, KeyAction::ToggleFullscreen},
        {SDLK_SPACE, KMOD_LALT, KeyAction::Advance},         {SDLK_a, KMOD_NONE, KeyAction::None},
        {SDLK_BACKSPACE, KMOD_NONE, KeyAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::keyAction(c.key, c.mod), c.action) << SDL_GetKeyName(c.key) << " mod " << c.mod;
}

TEST(DesktopLetterbox, PictureIsTheLargestCentred9By16Rectangle) {
    struct Case {
        int w, h;
        Rect picture;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},
        {540, 960, {0, 0, 540, 960}},
        {1000, 700, {303, 0, 394, 700}},     // landscape: bars left and right
        {1080, 1080, {236, 0, 608, 1080}},
        {800, 2000, {0, 289, 800, 1422}},    // taller than 9:16: bars above and below
        {270, 480, {0, 0, 270, 480}},        // the smallest window
    };
    for (const Case& c : cases) {
        EngineOptions o;
        o.width = c.w;
        o.height = c.h;
        o.letterbox = true;
        Engine e(o);
        EXPECT_EQ(e.viewport(), c.picture) << c.w << "x" << c.h;
        EXPECT_EQ(e.screenSize().x, c.picture.w);
        EXPECT_EQ(e.windowSize().x, float(c.w));
        // Every picture keeps the shape the scaling rule reads as a phone's.
        EXPECT_GT(double(c.picture.h / c.picture.w), 1.77) << c.w << "x" << c.h;
        // Without the letterbox the picture is the whole screen, as on a phone.
        o.letterbox = false;
        Engine phone(o);
        EXPECT_EQ(phone.viewport(), (Rect{0, 0, float(c.w), float(c.h)}));
    }
}

namespace {

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = fs::temp_directory_path() / ("quorrin-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        runner_.reset();
        session_.reset();
        fs::remove_all(dir_);
    }
    void launch(int w, int h) {
        EngineOptions o;
        o.width = w;
        o.height = h;
        o.letterbox = true;
        session_ = std::make_unique<platform::HeadlessSession>((dir_ / "data").string(), "SplashScene", o);
        runner_ = std::make_unique<platform::automation::Runner>(session_->engine());
    }
    Engine& engine() { return session_->engine(); }
    void run(const std::string& line) {
        auto r = runner_->run(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.message;
    }
    // Every shown node's rectangle as a share of the picture.
    std::map<std::string, Rect> layoutInPicture() {
        std::map<std::string, Rect> out;
        const Rect v = engine().viewport();
        int i = 0;
        engine().forEachLive([&](Node& n) {
            if (!n.activeInHierarchy()) return;
            const Rect r = engine().screenRect(n);
            out[std::to_string(i++) + ":" + n.name()] = Rect{r.x / v.w, r.y / v.h, r.w / v.w, r.h / v.h};
        });
        return out;
    }
    fs::path dir_;
    std::unique_ptr<platform::HeadlessSession> session_;
    std::unique_ptr<platform::automation::Runner> runner_;
};

bool black(const SDL_Surface* s, int x, int y) {
    // Pixels may be three bytes wide (screenshots are opaque RGB): read them bytewise.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    std::memcpy(&value, p, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return r == 0 && g == 0 && b == 0;
}

int litInColumn(const SDL_Surface* s, int x) {
    int lit = 0;
    for (int y = 0; y < s->h; ++y) lit += !black(s, x, y);
    return lit;
}

int litInRow(const SDL_Surface* s, int y) {
    int lit = 0;
    for (int x = 0; x < s->w; ++x) lit += !black(s, x, y);
    return lit;
}

}  // namespace

// The title at each window size, resized live: the same layout scaled into
// the picture, the bars black, the picture reaching exactly to them.
TEST_F(DesktopWindow, TitleKeepsItsLayoutAndLetterboxAtEverySize) {
    launch(1080, 1920);
    run("wait 1");
    run("expect scene TitleScene");
    const auto reference = layoutInPicture();
    ASSERT_GT(reference.size(), 10u);
    struct Case {
        int w, h;
        Rect picture;
    };
    for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{1000, 700, {303, 0, 394, 700}},
                          Case{1080, 1920, {0, 0, 1080, 1920}}, Case{800, 2000, {0, 289, 800, 1422}}}) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        run("screen " + size);
        EXPECT_EQ(engine().viewport(), c.picture) << size;
        const auto now = layoutInPicture();
        ASSERT_EQ(now.size(), reference.size()) << size;
        for (const auto& [name, r] : reference) {
            const Rect& got = now.at(name);
            const float tolerance = 1.5f / c.picture.w;
            EXPECT_NEAR(got.x, r.x, tolerance) << name << " at " << size;
            EXPECT_NEAR(got.y, r.y, tolerance) << name << " at " << size;
            EXPECT_NEAR(got.w, r.w, tolerance) << name << " at " << size;
            EXPECT_NEAR(got.h, r.h, tolerance) << name << " at " << size;
        }
        const std::string file = (dir_ / ("title-" + size + ".png")).string();
        ASSERT_TRUE(platform::saveScreenshot(engine(), file));
        SDL_Surface* shot = IMG_Load(file.c_str());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->w, c.w);
        EXPECT_EQ(shot->h, c.h);
        const int left = int(c.picture.x), right = int(c.picture.x + c.picture.w) - 1;
        const int top = int(c.picture.y), bottom = int(c.picture.y + c.picture.h) - 1;
        if (left > 0) {
            EXPECT_EQ(litInColumn(shot, left - 1), 0) << size;
            EXPECT_EQ(litInColumn(shot, right + 1), 0) << size;
        }
        if (top > 0) {
            EXPECT_EQ(litInRow(shot, top - 1), 0) << size;
            EXPECT_EQ(litInRow(shot, bottom + 1), 0) << size;
        }
        // The title's art fills the picture to its edges.
        EXPECT_GT(litInColumn(shot, left), int(c.picture.h) / 2) << size;
        EXPECT_GT(litInColumn(shot, right), int(c.picture.h) / 2) << size;
        EXPECT_GT(litInRow(shot, top), 0) << size;
        EXPECT_GT(litInRow(shot, bottom), 0) << size;
        SDL_FreeSurface(shot);
    }
    // Taps land where the picture shows the buttons after the resizes.
    run("screen 1000x700");
    run("tap TitleManager.SelectNewGame");
    run("wait 0.5");
    run("expect scene Stage01Scene");
}

// The real window loop under SDL's dummy video driver: key presses and
// clicks in window coordinates reach the game through the letterbox, and a
// live resize lays the picture out again.
TEST_F(DesktopWindow, WindowLoopTurnsKeysClicksAndResizesIntoTheGame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Quorrin", 0, 0, 1000, 700, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        launch(1000, 700);
        run("set-flag STORY_WATCH_KEY_00 1");
        run("set-flag STORY_WATCH_KEY_01 1");
        run("wait 1");
        run("load Stage01Scene");
        run("wait 0.5");
        platform::WindowLoop loop(window, renderer, engine(), false, {});
        auto pass = [&] {
            for (int i = 0; i < 4; ++i) loop.iterate(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        };
        auto press = [&](SDL_Keycode key, Uint16 mod = KMOD_NONE) {
            SDL_Event ev{};
            ev.type = SDL_KEYDOWN;
            ev.key.keysym.sym = key;
            ev.key.keysym.mod = mod;
            SDL_PushEvent(&ev);
            pass();
        };
        auto click = [&](Node* n) {
            const Rect r = engine().screenRect(*n);
            const Rect v = engine().viewport();
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event ev{};
                ev.type = type;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = int(v.x + r.x + r.w / 2);
                ev.button.y = int(v.y + r.y + r.h / 2);
                SDL_PushEvent(&ev);
            }
            pass();
        };
        auto shown = [&](const std::string& path) { return runner_->run("expect visible " + path).ok; };
        // The loop may hold a frame for its pictures on a busy machine: give
        // it passes until the change shows, within a generous bound.
        auto settles = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 100 && !done(); ++i)
                loop.iterate(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            return done();
        };

        press(SDLK_ESCAPE);
        EXPECT_TRUE(settles([&] { return shown("MenuView"); }));
        press(SDLK_AC_BACK);
        EXPECT_TRUE(settles([&] { return !shown("MenuView"); }));
        // A click on the menu button, in window coordinates beside the left bar.
        platform::automation::Target bar;
        ASSERT_TRUE(runner_->resolve("PlayModeObj", bar).ok);
        Node* menuButton = runner_->findBound(bar.component, "TapMenu", {});
        ASSERT_NE(menuButton, nullptr);
        click(menuButton);
        EXPECT_TRUE(settles([&] { return shown("MenuView"); }));
        press(SDLK_ESCAPE);
        EXPECT_TRUE(settles([&] { return !shown("MenuView"); }));

        // A live resize to a tall window: the picture follows at once.
        SDL_SetWindowSize(window, 540, 960);
        pass();
        EXPECT_TRUE(settles([&] { return engine().viewport() == Rect{0, 0, 540, 960}; }));
        click(menuButton);
        EXPECT_TRUE(settles([&] { return shown("MenuView"); }));

        // Full screen and back.
        press(SDLK_F11);
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        press(SDLK_RETURN, KMOD_LALT);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
        EXPECT_TRUE(shown("MenuView"));  // neither press reached the game
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
