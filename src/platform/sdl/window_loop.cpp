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

// Kept layers spare a GPU the redraw of what does not move. On the software
// renderer, whose blends are our own, a full redraw costs little more than
// the copy back and a fade less, so there the screen's worth of memory they
// hold is not worth it.
Renderer::Options windowOptions(SDL_Renderer* sdl) {
    Renderer::Options o;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) o.cacheStaticLayers = false;
    return o;
}
}  // namespace

WindowLoop::WindowLoop(SDL_Window* window, SDL_Renderer* sdlRenderer, Engine& engine, bool quitAfterFirstFrame,
                       std::function<void(const char*)> mark)
    : window_(window),
      sdlRenderer_(sdlRenderer),
      engine_(engine),
      renderer_(sdlRenderer, RasterCache::shared(), windowOptions(sdlRenderer)),
      overlay_(window, sdlRenderer, engine),
      dispatcher_(window, sdlRenderer, engine),
      quitAfterFirstFrame_(quitAfterFirstFrame),
      mark_(std::move(mark)),
      prefetch_(RasterCache::defaultDiskDir()) {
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
        for (const RasterKey& key : prefetch_.opening(scene, dispatcher_.pixelWidth(), dispatcher_.pixelHeight()))
            RasterCache::shared().request(key);
    });
}

WindowLoop::~WindowLoop() {
    engine_.setSceneQueuedHook(nullptr);
    RasterCache::shared().setOnReady(nullptr);
}

void WindowLoop::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    dispatcher_.followDrawable();
    renderer_.invalidateLayers();
    forceDraw_ = true;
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
    // A new scene's first frame: the old scene's pictures go before the new
    // ones arrive, so that both never sit in memory together (what the
    // scenes share comes back from the raster cache).
    if (engine_.sceneName() != shownScene_ && !framePending_) renderer_.dropPicturesNotPrepared();
    // The picture and its ads inside the letterbox; the bars stay black.
    // The frame is gathered in it too: what lies outside is never kept.
    const Rect picture = engine_.viewport();
    const SDL_Rect viewport{int(picture.x), int(picture.y), int(picture.w), int(picture.h)};
    SDL_RenderSetViewport(sdlRenderer_, &viewport);
    framePending_ = !renderer_.prepare(engine_);
    if (engine_.sceneName() != shownScene_) renderer_.dropPicturesNotPrepared();
    const bool adOpen = ads && adCoversScreen(*ads);
    const bool shownAlready = !framePending_ && !forceDraw_ && !overlay_.wantsFrames() && !adOpen && renderer_.unchanged();
    if (shownAlready) renderer_.skip();
    if (framePending_ || shownAlready) {
        SDL_RenderSetViewport(sdlRenderer_, nullptr);
        return;
    }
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
    const std::vector<RasterKey> shown = renderer_.shownPictures();
    prefetch_.record(shownScene_, dispatcher_.pixelWidth(), dispatcher_.pixelHeight(), shown);
    // What the frame shows is on disk already, kept whole or in part.
    auto onScreen = [&shown](const RasterKey& key) {
        return std::any_of(shown.begin(), shown.end(), [&key](const RasterKey& s) { return s.path == key.path && s.w == key.w && s.h == key.h; });
    };
    for (const RasterKey& key : renderer_.scenePictures(engine_))
        if (!onScreen(key)) RasterCache::shared().request(key, true);
}

void WindowLoop::handle(const SDL_Event& ev) {
    if (ev.type == rasterReadyEvent_) return;
    if (overlay_.handle(ev)) return;
    const Dispatched d = dispatcher_.dispatch(ev);
    if (d.quit) running_ = false;
    if (d.redraw) {
        renderer_.invalidateLayers();
        forceDraw_ = true;
    }
    if (d.toggleFullscreen) toggleFullscreen();
    if (d.trip != Dispatched::Trip::None) {
        // Nothing is drawn while away (iOS ends an app that renders in the
        // background), and the wall time away is never turned into steps.
        pending_ = 0;
        last_ = Clock::now();
        forceDraw_ = d.trip == Dispatched::Trip::Back;
    }
}

}  // namespace platform
