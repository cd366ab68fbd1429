// Both frame loops through their one event dispatcher: each SDL event,
// pushed into the queue of a dummy-driver window over a button, a scroll
// view and empty space, reaches the engine as the same request whichever
// takes it (the dispatcher alone, the desktop window's loop, the browser's).
// And a start() still to run keeps the loops awake exactly while it is due.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/sdl/ad_placeholders.h"
#include "platform/sdl/ads_desktop.h"
#include "platform/sdl/event_dispatch.h"
#include "platform/sdl/window_loop.h"
#include "platform/web/web_loop.h"
#include "unit/desktop/dummy_window.h"

namespace fs = std::filesystem;
using platform::Dispatched;
using platform::Engine;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;
using Reading = platform::Engine::ReadingKey;
using Trip = platform::Dispatched::Trip;

namespace {

// Drives one table of input cases through three takers of SDL events and compares what the game
// received. SetUp() builds the dispatcher and both loops over one window and one engine, and the
// test parameter picks which of them takes the events. For each case deliver() resets the
// counters, queues the events, runs the chosen way and gathers a Received from the scene and the
// engine. Cases of a table share one session and run in order, so window and engine state carries
// over from one to the next. The pending-start test at the end uses a session without a window.
constexpr int kW = 540, kH = 960;

class RequestListener : public platform::Component {
public:
    bool onBack() override {
        ++backs;
        return true;
    }
    bool onAdvance() override {
        ++advances;
        return true;
    }
    int backs = 0, advances = 0;
};

// Counts its start() calls, so a test can tell a start that ran once from one still waiting or one
// run twice.
class PendingStartProbe : public platform::Component {
public:
    void start() override { ++starts; }
    int starts = 0;
};

}  // namespace

// Registered under the same name the pending-start test passes to Engine::attach(); the unnamed
// namespace is closed and reopened around it.
QUORRIN_COMPONENT(PendingStartProbe)

namespace {

// Builds a key event with its pressed or released state taken from the type, so the two cannot
// disagree. A nonzero repeat marks the event as coming from a key held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.key.type = type;
    ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.key.repeat = repeat;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    return ev;
}
SDL_Event down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return key(SDL_KEYDOWN, sym, mod); }
SDL_Event up(SDL_Keycode sym) { return key(SDL_KEYUP, sym); }

SDL_Event ofType(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    return ev;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event ev = ofType(SDL_WINDOWEVENT);
    ev.window.event = what;
    return ev;
}

// Positive notches turn the wheel up, negative ones down; the normal direction means the sign
// needs no flipping. No pointer position is set here, so a case places the mouse through
// pointerAt.
SDL_Event wheel(int notches) {
    SDL_Event ev = ofType(SDL_MOUSEWHEEL);
    ev.wheel.y = notches;
    ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return ev;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event ev = ofType(type);
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = x;
    ev.button.y = y;
    return ev;
}

// What the game was told, as a player would notice it.
struct Received {
    // The defaults describe a game that noticed nothing, so a case written with {} expects no
    // request at all and an unchanged screen.
    int backs = 0, advances = 0, taps = 0;
    std::vector<Reading> reading{};
    bool scrolled = false, away = false;
    Vec2 screen{kW, kH};
};

// Filled by position in the tables: a case that sets pointerAt must also spell out
// togglesFullscreen before it, and one that sets resizeTo must give both.
struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    Received received;
    // Compared only when the dispatcher runs alone; the two loops keep this answer to themselves.
    Dispatched dispatched;         // what the dispatcher hands its loop back
    bool togglesFullscreen = false;
    std::optional<SDL_Point> pointerAt{};  // where the mouse rests first
    std::optional<SDL_Point> resizeTo{};   // the window resized first
};

enum class Way { Dispatcher, WindowLoop, WebLoop };

class FrameLoops : public DummyWindowTest<::testing::TestWithParam<Way>> {
protected:
    void SetUp() override {
        // Without a window the rest of SetUp() would build on null pointers, so a failure here
        // returns at once.
        ASSERT_NO_FATAL_FAILURE(openWindow("loops", kW, kH, SDL_WINDOW_RESIZABLE));
        Engine& e = session_->engine();
        Node* screen = e.sceneRoot().createChild("Screen");
        listener_ = screen->addComponent<RequestListener>();
        Node* tapHere = screen->createChild("Button");
        // Covers 20 to 220 both ways, so the clicks at (100, 100) land on it.
        tapHere->setRect(RectTransform::frame(20, 20, 200, 200));
        tapHere->setOnTap([this] { ++taps_; });
        list_ = screen->createChild("List");
        list_->setRect(RectTransform::frame(0, 400, 540, 400));
        list_->makeScrollView();
        // The content is 1600 high in a view of 400, which leaves 1200 to scroll; content that
        // fitted could not show a wheel turn.
        list_->createChild("Content")->setRect(RectTransform::frame(0, 0, 540, 1600));
        // The event belongs to the Engine class, not to this session's engine, so the handler
        // would outlive the fixture it captures if TearDown() did not remove it by this token.
        readingToken_ = Engine::ReadingKeyPressed.add([this](Reading k) { reading_.push_back(k); });
        dispatcher_ = std::make_unique<platform::EventDispatcher>(window_, renderer_, e);
        windowLoop_ = std::make_unique<platform::WindowLoop>(window_, renderer_, e, false, nullptr);
        webLoop_ = std::make_unique<platform::web::WebLoop>(window_, renderer_, e, nullptr);
        // Opening the window can queue events of its own, such as shown or focus gained; they are
        // dropped so that the first case meets only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        Engine::ReadingKeyPressed.remove(readingToken_);
        // The loops and the dispatcher hold the window, the renderer and the engine, so they must
        // be gone before closeWindow() destroys those.
        webLoop_.reset();
        windowLoop_.reset();
        dispatcher_.reset();
        closeWindow();
    }

    // Pushes the case's events, lets the way under test take them, and
    // reports what the game received (and what the dispatcher handed back).
    Received deliver(const Case& c, Dispatched& handedBack) {
        Engine& e = session_->engine();
        listener_->backs = listener_->advances = taps_ = 0;
        reading_.clear();
        // The middle leaves room both ways, so a turn up and a turn down each move the list away
        // from 0.5, which is what counts as scrolled below.
        list_->setVerticalNormalizedPosition(0.5f);
        if (c.pointerAt) SDL_WarpMouseInWindow(window_, c.pointerAt->x, c.pointerAt->y);
        // The resize case pushes nothing itself: the events SDL queues for the new size are its
        // input.
        if (c.resizeTo) SDL_SetWindowSize(window_, c.resizeTo->x, c.resizeTo->y);
        for (SDL_Event ev : c.events) SDL_PushEvent(&ev);
        handedBack = {};
        switch (GetParam()) {
        case Way::Dispatcher: {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                const Dispatched d = dispatcher_->dispatch(ev);
                // A case may push several events, so the answers are merged: a flag stays set once
                // any event sets it, and the trip is the last one that is not None. For Ctrl down
                // and up this gives a single input = true.
                handedBack.input |= d.input;
                handedBack.redraw |= d.redraw;
                handedBack.toggleFullscreen |= d.toggleFullscreen;
                handedBack.quit |= d.quit;
                if (d.trip != Trip::None) handedBack.trip = d.trip;
            }
            // No loop stands behind the bare dispatcher, so the test gives the engine its step
            // before reading the results.
            e.step();
            break;
        }
        case Way::WindowLoop:
            // Several passes, each with a time 20 ms ahead, because the loop may hold a frame back
            // and one pass might not show the effect.
            for (int i = 0; i < 4; ++i) windowLoop_->iterate(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
            break;
        case Way::WebLoop: webLoop_->pass(); break;
        }
        Received r;
        r.backs = listener_->backs;
        r.advances = listener_->advances;
        r.taps = taps_;
        r.reading = reading_;
        r.scrolled = list_->verticalNormalizedPosition() != 0.5f;
        r.away = e.inBackground();
        r.screen = e.windowSize();
        return r;
    }

    std::unique_ptr<platform::EventDispatcher> dispatcher_;
    std::unique_ptr<platform::WindowLoop> windowLoop_;
    std::unique_ptr<platform::web::WebLoop> webLoop_;
    // This and list_ point into the session's node tree, which owns them; they are dead once
    // closeWindow() has run.
    RequestListener* listener_ = nullptr;
    Node* list_ = nullptr;
    int taps_ = 0;
    std::vector<Reading> reading_;
    int readingToken_ = 0;
};

}  // namespace

TEST_P(FrameLoops, EachEventReachesTheGameAsItMeans) {
    // The list spans y 400 to 800, so (270, 600) is on it; (400, 300) is above it and to the right
    // of the button.
    const SDL_Point overList{270, 600}, overNothing{400, 300};
    const Dispatched asked{.input = true};
    // The order matters. The app must come back right after it leaves, since later cases expect
    // away to be false; Alt+Enter must follow F11 to undo it; and the resize stays last, because
    // the window keeps 600x1000 while the other cases expect 540x960.
    const Case cases[] = {
        {"Esc goes back", {down(SDLK_ESCAPE)}, {.backs = 1}, asked},
        {"the phone's back key goes back", {down(SDLK_AC_BACK)}, {.backs = 1}, asked},
        {"Space moves the story on", {down(SDLK_SPACE)}, {.advances = 1}, asked},
        {"Enter moves the story on", {down(SDLK_RETURN)}, {.advances = 1}, asked},
        {"keypad Enter moves the story on", {down(SDLK_KP_ENTER)}, {.advances = 1}, asked},
        {"a held key's repeats ask nothing", {key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1)}, {}, {}},
        {"Up asks for the story's log", {down(SDLK_UP)}, {.reading = {Reading::History}}, asked},
        {"Up let go asks nothing", {up(SDLK_UP)}, {}, {}},
        {"Ctrl held and let go skips meanwhile", {down(SDLK_LCTRL), up(SDLK_LCTRL)},
         {.reading = {Reading::SkipHeld, Reading::SkipReleased}}, asked},
        {"the right Ctrl skips too", {down(SDLK_RCTRL)}, {.reading = {Reading::SkipHeld}}, asked},
        {"the window losing focus lets Ctrl go", {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {.reading = {Reading::SkipReleased}}, asked},
        {"a key the game has no use for", {down(SDLK_a)}, {}, {}},
        {"the wheel up over the list scrolls it", {wheel(1)}, {.scrolled = true}, asked, false, overList},
        {"the wheel down over the list scrolls it", {wheel(-1)}, {.scrolled = true}, asked, false, overList},
        {"the wheel up over nothing that scrolls opens the log", {wheel(1)}, {.reading = {Reading::History}}, asked,
         false, overNothing},
        {"the wheel down over nothing does nothing", {wheel(-1)}, {}, asked, false, overNothing},
        {"a click on the button taps it",
         {button(SDL_MOUSEBUTTONDOWN, 100, 100), button(SDL_MOUSEBUTTONUP, 100, 100)}, {.taps = 1}, asked},
        {"the app leaves the screen", {ofType(SDL_APP_WILLENTERBACKGROUND), ofType(SDL_APP_DIDENTERBACKGROUND)},
         {.away = true}, {.trip = Trip::Away}},
        {"and comes back", {ofType(SDL_APP_WILLENTERFOREGROUND), ofType(SDL_APP_DIDENTERFOREGROUND)}, {},
         {.redraw = true, .trip = Trip::Back}},
        {"the window is closed", {ofType(SDL_QUIT)}, {}, {.quit = true}},
        {"F11 switches full screen", {down(SDLK_F11)}, {}, {.toggleFullscreen = true}, true},
        {"Alt+Enter switches it back and moves nothing on", {down(SDLK_RETURN, KMOD_LALT)}, {},
         {.toggleFullscreen = true}, true},
        {"a resize lays the picture out again", {}, {.screen = {600, 1000}}, {.redraw = true}, false, {}, SDL_Point{600, 1000}},
    };
    for (const Case& c : cases) {
        // The flag for desktop full screen includes this bit, so either kind of full screen
        // counts.
        const bool wasFull = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
        Dispatched d;
        const Received r = deliver(c, d);
        EXPECT_EQ(r.backs, c.received.backs) << c.what;
        EXPECT_EQ(r.advances, c.received.advances) << c.what;
        EXPECT_EQ(r.taps, c.received.taps) << c.what;
        EXPECT_EQ(r.reading, c.received.reading) << c.what;
        EXPECT_EQ(r.scrolled, c.received.scrolled) << c.what;
        EXPECT_EQ(r.away, c.received.away) << c.what;
        // The engine's screen is the drawable's, full screen or not.
        int dw = 0, dh = 0;
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        EXPECT_EQ(r.screen, (Vec2{float(dw), float(dh)})) << c.what;
        // In full screen the size comes from the display, not from the table, so only the match
        // with the drawable is checked then.
        if (!c.togglesFullscreen) {
            EXPECT_EQ(r.screen, c.received.screen) << c.what;
        }
        if (GetParam() == Way::Dispatcher) {
            EXPECT_TRUE(d == c.dispatched) << c.what;
        }
        // Only the window switches full screen; the browser leaves it to its own controls.
        const bool isFull = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
        // Under the window loop F11 takes the flag from off to on and Alt+Enter from on to off, a
        // change both times. The other two ways must leave the flag alone even for those keys.
        EXPECT_EQ(isFull != wasFull, c.togglesFullscreen && GetParam() == Way::WindowLoop) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, FrameLoops, ::testing::Values(Way::Dispatcher, Way::WindowLoop, Way::WebLoop),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             switch (info.param) {
                             case Way::Dispatcher: return std::string("Dispatcher");
                             case Way::WindowLoop: return std::string("WindowLoop");
                             case Way::WebLoop: return std::string("WebLoop");
                             }
                             // Not reached for the three listed values; it gives the function a
                             // result on the path after the switch.
                             return std::string();
                         });

// In the browser a hidden page (another tab, the phone's home screen) is
// the app away; the desktop's window hidden is no such trip.
TEST_P(FrameLoops, OnlyTheBrowserTakesAHiddenWindowForTheAppAway) {
    const bool browser = GetParam() == Way::WebLoop;
    Dispatched d;
    EXPECT_EQ(deliver({"hidden", {windowEvent(SDL_WINDOWEVENT_HIDDEN)}, {}, {}}, d).away, browser);
    // The same session goes on from the hidden case, so for the browser this also checks that
    // showing the page ends the trip.
    EXPECT_FALSE(deliver({"shown", {windowEvent(SDL_WINDOWEVENT_SHOWN)}, {}, {}}, d).away);
}

// The desktop's sample ads cover the whole game while they show: they take
// every key and tap, the back key and a tap close a sample interstitial (the
// sample video plays to its end), and a released Ctrl still gets through.
class UnderAnAd : public FrameLoops {
protected:
    // Brings an ad of the given format onto the screen. The client is made once and handed to the
    // engine, which owns it from then on; ads_ stays as a plain pointer for later calls.
    void open(platform::AdFormat format) {
        Engine& e = session_->engine();
        if (!ads_) {
            auto ads = std::make_unique<platform::DesktopAdClient>();
            ads_ = ads.get();
            e.setAds(std::move(ads));
        }
        ads_->load(format, "unit");
        // At most 60 steps for loading and 60 for showing, so an ad that never appears ends in the
        // caller's assertion instead of an endless loop.
        for (int i = 0; i < 60 && !ads_->isLoaded(format); ++i) e.step();
        ads_->show(format);
        for (int i = 0; i < 60 && !platform::adCoversScreen(*ads_); ++i) e.step();
    }
    platform::DesktopAdClient* ads_ = nullptr;
};

TEST_P(UnderAnAd, NothingReachesTheGameAndOnlyAnInterstitialCloses) {
    using platform::AdFormat;
    struct AdCase {
        AdFormat shown;
        Case input;
        // Whether the ad still covers the screen after the input; the next case relies on that
        // state.
        bool stillOpen;
    };
    const std::vector<SDL_Event> click = {button(SDL_MOUSEBUTTONDOWN, 100, 100), button(SDL_MOUSEBUTTONUP, 100, 100)};
    const AdCase cases[] = {
        {AdFormat::Interstitial, {"Space under an interstitial", {down(SDLK_SPACE)}, {}, {}}, true},
        {AdFormat::Interstitial, {"Up under an interstitial", {down(SDLK_UP)}, {}, {}}, true},
        {AdFormat::Interstitial, {"Esc closes an interstitial", {down(SDLK_ESCAPE)}, {}, {}}, false},
        {AdFormat::Interstitial, {"a tap closes an interstitial", click, {}, {}}, false},
        {AdFormat::Rewarded, {"Esc under the video", {down(SDLK_ESCAPE)}, {}, {}}, true},
        {AdFormat::Rewarded, {"a tap under the video", click, {}, {}}, true},
        {AdFormat::Rewarded,
         {"Ctrl pressed under the video, let go", {down(SDLK_LCTRL), up(SDLK_LCTRL)}, {.reading = {Reading::SkipReleased}},
          {.input = true}},
         true},
    };
    for (const AdCase& c : cases) {
        // An ad left open serves the next case of its format. Space and Up leave the first
        // interstitial up and Esc closes it, so the tap case opens a second; the first video case
        // then opens a rewarded ad, which the last two reuse.
        if (!ads_ || !platform::adCoversScreen(*ads_) || ads_->visibleAd()->format != c.shown) open(c.shown);
        ASSERT_TRUE(platform::adCoversScreen(*ads_)) << c.input.what;
        Dispatched d;
        const Received r = deliver(c.input, d);
        EXPECT_EQ(r.backs, 0) << c.input.what;
        EXPECT_EQ(r.advances, 0) << c.input.what;
        EXPECT_EQ(r.taps, 0) << c.input.what;
        // Of Ctrl down and up under the video only SkipReleased may arrive; a SkipHeld would make
        // the lists differ.
        EXPECT_EQ(r.reading, c.input.received.reading) << c.input.what;
        EXPECT_EQ(platform::adCoversScreen(*ads_), c.stillOpen) << c.input.what;
        if (GetParam() == Way::Dispatcher) {
            EXPECT_TRUE(d == c.input.dispatched) << c.input.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DesktopWays, UnderAnAd, ::testing::Values(Way::Dispatcher, Way::WindowLoop),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param == Way::Dispatcher ? "Dispatcher" : "WindowLoop");
                         });

// A component's start() is due while it waits on a shown object of the live
// tree, and only then: one on a hidden object waits for it to show, one
// destroyed first never runs, one on a tree not yet attached waits for it.
TEST(PendingStarts, AreDueExactlyWhileTheirObjectIsShownInTheLiveTree) {
    const fs::path dir = fs::temp_directory_path() / ("quorrin-starts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        platform::HeadlessSession session((dir / "data").string(), "");
        Engine& e = session.engine();
        auto attach = [&e](Node* n) { return e.attach<PendingStartProbe>(n, "PendingStartProbe"); };
        // A negative answer means that nothing is due, and zero that a step is due now; the checks
        // below rest on these two.
        ASSERT_LT(e.nextStepIn(), 0) << "an empty game has nothing due";

        // The probe goes on a child of the hidden node, so what holds its start back is a hidden
        // parent, not its own node's state.
        Node* hidden = e.sceneRoot().createChild("Hidden");
        hidden->setActive(false);
        PendingStartProbe* shownProbe = attach(e.sceneRoot().createChild("Shown"));
        PendingStartProbe* hiddenProbe = attach(hidden->createChild("Inside"));
        ASSERT_TRUE(shownProbe && hiddenProbe);
        // Due because of the shown probe alone; once that has started, the hidden one by itself
        // must not keep this at zero.
        EXPECT_EQ(e.nextStepIn(), 0);
        e.step();
        EXPECT_EQ(shownProbe->starts, 1);
        EXPECT_EQ(hiddenProbe->starts, 0);
        EXPECT_LT(e.nextStepIn(), 0) << "a start on a hidden object keeps no loop awake";

        hidden->setActive(true);
        EXPECT_EQ(e.nextStepIn(), 0);
        e.step();
        EXPECT_EQ(hiddenProbe->starts, 1);
        EXPECT_LT(e.nextStepIn(), 0);

        Node* doomed = e.sceneRoot().createChild("Doomed");
        PendingStartProbe* doomedProbe = attach(doomed);
        ASSERT_NE(doomedProbe, nullptr);
        e.destroy(doomed);
        e.step();
        // The probe went with its node, so the test asks the engine and does not read the counter
        // through the old pointer.
        EXPECT_LT(e.nextStepIn(), 0) << "a component destroyed before its start is no longer waited for";

        // The test owns this node until addChild() takes it over; the node itself does not move,
        // so looseProbe stays valid afterwards.
        auto loose = std::make_unique<Node>("Loose");
        PendingStartProbe* looseProbe = attach(loose.get());
        ASSERT_NE(looseProbe, nullptr);
        EXPECT_LT(e.nextStepIn(), 0) << "a start outside the live tree never runs, so it is not due";
        e.sceneRoot().addChild(std::move(loose));
        EXPECT_EQ(e.nextStepIn(), 0);
        e.step();
        EXPECT_EQ(looseProbe->starts, 1);
        EXPECT_LT(e.nextStepIn(), 0);
    }
    // Runs after the inner block has ended the session, so nothing is using the directory any
    // more.
    fs::remove_all(dir);
}
