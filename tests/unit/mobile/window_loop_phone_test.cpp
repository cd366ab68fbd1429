// The window loop as a phone drives it: SDL finger and app events pushed
// into the queue of a dummy-driver window, over a button and a scroll view.
// Each gesture is counted in taps received and in whether the list scrolled.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/window_loop.h"
#include "unit/desktop/dummy_window.h"

using platform::Node;
using platform::RectTransform;
using platform::Vec2;

namespace {

constexpr int kW = 540, kH = 960;

// One input event at window coordinates.
struct Input {
    enum Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp } kind;
    float x, y;
    SDL_FingerID finger = 1;
    bool synthesised = false;  // SDL's copy of the other kind of pointer
};

SDL_Event toEvent(const Input& in) {
    SDL_Event ev{};
    switch (in.kind) {
    case Input::FingerDown:
    case Input::FingerMove:
    case Input::FingerUp:
        ev.type = in.kind == Input::FingerDown ? SDL_FINGERDOWN : in.kind == Input::FingerMove ? SDL_FINGERMOTION : SDL_FINGERUP;
        ev.tfinger.touchId = in.synthesised ? SDL_MOUSE_TOUCHID : 7;
        ev.tfinger.fingerId = in.finger;
        ev.tfinger.x = in.x / kW;
        ev.tfinger.y = in.y / kH;
        break;
    case Input::MouseMove:
        ev.type = SDL_MOUSEMOTION;
        ev.motion.which = in.synthesised ? SDL_TOUCH_MOUSEID : 0;
        ev.motion.x = int(in.x);
        ev.motion.y = int(in.y);
        break;
    default:
        ev.type = in.kind == Input::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.which = in.synthesised ? SDL_TOUCH_MOUSEID : 0;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = int(in.x);
        ev.button.y = int(in.y);
        break;
    }
    return ev;
}

class PhoneWindowLoop : public DummyWindowTest<> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow("touch", kW, kH, 0));
        platform::Engine& e = session_->engine();
        auto screen = std::make_unique<Node>("Screen");
        auto button = std::make_unique<Node>("Button");
        button->setRect(RectTransform::frame(20, 20, 200, 200));
        button->setOnTap([this] { ++taps_; });
        auto list = std::make_unique<Node>("List");
        list->setRect(RectTransform::frame(0, 400, 540, 400));
        list->makeScrollView();
        auto content = std::make_unique<Node>("Content");
        content->setRect(RectTransform::frame(0, 0, 540, 1600));
        content->setOnTap([this] { ++taps_; });
        list->addChild(std::move(content));
        screen->addChild(std::move(button));
        list_ = screen->addChild(std::move(list));
        e.sceneRoot().addChild(std::move(screen));
        loop_ = std::make_unique<platform::WindowLoop>(window_, renderer_, e, false, nullptr);
    }
    void TearDown() override {
        loop_.reset();
        closeWindow();
    }
    // Pushes the gesture, lets the loop take it and step.
    void play(const std::vector<Input>& gesture) {
        for (const Input& in : gesture) {
            SDL_Event ev = toEvent(in);
            SDL_PushEvent(&ev);
        }
        for (int i = 0; i < 4; ++i) loop_->iterate(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    }

    std::unique_ptr<platform::WindowLoop> loop_;
    Node* list_ = nullptr;
    int taps_ = 0;
};

}  // namespace

TEST_F(PhoneWindowLoop, FingersTapOnceAndOnlyWhenTheyMeanTo) {
    using I = Input;
    struct Case {
        const char* what;
        std::vector<Input> gesture;
        int taps;
        bool scrolls;
    };
    const Case cases[] = {
        {"a finger's tap", {{I::FingerDown, 100, 100}, {I::FingerUp, 100, 100}}, 1, false},
        {"a tap with SDL's mouse copy of it",
         {{I::FingerDown, 100, 100}, {I::MouseDown, 100, 100, 1, true}, {I::FingerUp, 100, 100}, {I::MouseUp, 100, 100, 1, true}},
         1, false},
        {"a click with SDL's touch copy of it",
         {{I::MouseDown, 100, 100}, {I::FingerDown, 100, 100, 0, true}, {I::MouseUp, 100, 100}, {I::FingerUp, 100, 100, 0, true}},
         1, false},
        {"a finger that trembles less than the threshold",
         {{I::FingerDown, 100, 100}, {I::FingerMove, 108, 105}, {I::FingerUp, 108, 105}}, 1, false},
        {"a second finger while the first is down",
         {{I::FingerDown, 100, 100}, {I::FingerDown, 150, 150, 2}, {I::FingerUp, 150, 150, 2}, {I::FingerUp, 100, 100}},
         0, false},
        {"a second finger lands on the button, the first on the list",
         {{I::FingerDown, 270, 700}, {I::FingerDown, 100, 100, 2}, {I::FingerUp, 270, 700}, {I::FingerUp, 100, 100, 2}},
         0, false},
        {"a drag that starts on the button", {{I::FingerDown, 100, 100}, {I::FingerMove, 100, 140}, {I::FingerUp, 100, 140}}, 0, false},
        {"a drag up the list scrolls it",
         {{I::FingerDown, 270, 700}, {I::FingerMove, 270, 650}, {I::FingerMove, 270, 500}, {I::FingerUp, 270, 500}}, 0, true},
        {"a mouse drag up the list scrolls it",
         {{I::MouseDown, 270, 700}, {I::MouseMove, 270, 600}, {I::MouseUp, 270, 600}}, 0, true},
        {"a tap on the list taps its content", {{I::FingerDown, 270, 700}, {I::FingerUp, 270, 700}}, 1, false},
        {"after all that, a finger still taps", {{I::FingerDown, 100, 100}, {I::FingerUp, 100, 100}}, 1, false},
    };
    for (const Case& c : cases) {
        list_->setVerticalNormalizedPosition(1);
        taps_ = 0;
        play(c.gesture);
        EXPECT_EQ(taps_, c.taps) << c.what;
        EXPECT_EQ(list_->verticalNormalizedPosition() < 1, c.scrolls) << c.what;
    }
}

// The app's trip to the background through the loop: SDL's background events
// stop game time and pause the sound for as long as the app is away, and the
// fingers down when it left are forgotten; a window losing focus is no such
// trip.
TEST_F(PhoneWindowLoop, BackgroundEventsStopGameTimeAndFocusLossDoesNot) {
    platform::Engine& e = session_->engine();
    double fired = -1;
    const double setAt = e.time();
    e.delayedCall(0.5, [&] { fired = e.time(); });
    auto send = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.window.event = windowEvent;
        SDL_PushEvent(&ev);
        loop_->iterate(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    };
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(e.inBackground());
    // Two fingers down as the app goes away; their lifts never come.
    play({{Input::FingerDown, 100, 100}, {Input::FingerDown, 300, 300, 2}});
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERBACKGROUND);
    ASSERT_TRUE(e.inBackground());
    EXPECT_TRUE(platform::audioBackend()->paused());
    const std::uint64_t frame = e.frame();
    loop_->runFor(0.7);
    EXPECT_EQ(e.frame(), frame);
    EXPECT_LT(fired, 0);
    EXPECT_LT(e.nextStepIn(), 0);
    send(SDL_APP_WILLENTERFOREGROUND);
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(e.inBackground());
    EXPECT_FALSE(platform::audioBackend()->paused());
    for (int i = 0; i < 50 && fired < 0; ++i) loop_->runFor(0.1);
    // Half a second of game time after it was set, at the first step past it.
    EXPECT_GE(fired, setAt + 0.5 - 1e-9);
    EXPECT_LE(fired, setAt + 0.5 + platform::Engine::kStep + 1e-9);
    // Back in front, a finger taps again.
    play({{Input::FingerDown, 100, 100, 3}, {Input::FingerUp, 100, 100, 3}});
    EXPECT_EQ(taps_, 1);
}
