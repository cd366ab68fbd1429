#include "platform/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/headless/ads_headless.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"
#include "platform/sdl/ads_desktop.h"
#include "platform/sdl/audio_sdl.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/window_loop.h"
#include "platform/store.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/page.h"
#endif

namespace platform {
namespace {

constexpr int kMinWindowWidth = 270, kMinWindowHeight = 480;

std::vector<std::function<void(Engine&)>>& startupHooks() {
    static std::vector<std::function<void(Engine&)>> hooks;
    return hooks;
}

std::filesystem::path dataDirectory(const EngineOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    char* pref = SDL_GetPrefPath("Quorrin", "Quorrin");
    std::filesystem::path p = pref ? pref : ".";
    SDL_free(pref);
    return p;
}

void openServices(Engine& engine) {
    const EngineOptions& o = engine.options();
    KeyValueStore::Open(dataDirectory(o) / "progress.sqlite3",
                        o.headless ? KeyValueStore::Sync::ToSystem : KeyValueStore::Sync::ToDisk);
    if (o.headless) {
        setAudioBackend(std::make_unique<HeadlessAudioBackend>([&engine] { return engine.time(); }));
        engine.setAds(std::make_unique<HeadlessAdClient>());
        engine.setReview(std::make_unique<HeadlessReviewService>());
    } else {
        setAudioBackend(SdlAudioBackend::create());
        engine.setAds(std::make_unique<DesktopAdClient>());
        engine.setReview(std::make_unique<DesktopReviewService>());
    }
}

// Without a GPU, GL is Mesa's software rasteriser: loading it costs tens of
// milliseconds at start, and its frames cost more CPU than SDL's own
// software renderer, which is then taken instead.
bool withoutGpu() {
#if defined(__linux__)
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::strcmp(soft, "0") != 0) return true;
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}

// A renderer named in SDL_RENDER_DRIVER is taken as it is (the software
// one has no vsync); otherwise an accelerated one synced to the display,
// unless there is no GPU to accelerate it.
SDL_Renderer* createRenderer(SDL_Window* window) {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = named && *named ? std::strcmp(named, "software") == 0 : withoutGpu();
    // SDL would otherwise put the software renderer's window surface on a GL texture.
    if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    if (named && *named) flags = 0;
    else if (software) flags = SDL_RENDERER_SOFTWARE;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0) {
        const char* why = named && *named ? "named in SDL_RENDER_DRIVER" : software ? "no GPU found" : "accelerated";
        log::debug(std::string("renderer: ") + info.name + " (" + why + ")");
    }
    return r;
}

void closeServices() {
    setAudioBackend(nullptr);
    KeyValueStore::Close();
    RasterCache::shared().stopWorkers();
}

void start(Engine& engine, const std::string& launchScene) {
    for (auto& hook : startupHooks()) hook(engine);
    engine.loadScene(launchScene);
    engine.step();
}

int runHeadless(const AppOptions& o) {
    Engine engine(o.engine);
    openServices(engine);
    start(engine, o.launchScene);
    int rc = 0;
    if (!o.script.empty()) {
        automation::Runner runner(engine);
        auto r = runner.runFile(o.script);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.message.c_str());
            rc = 1;
        }
    }
    closeServices();
    return rc;
}

int runWindow(const AppOptions& o) {
#if defined(__EMSCRIPTEN__)
    return web::runInPage(o, openServices, start);  // the page owns the frame loop
#endif
    const auto t0 = std::chrono::steady_clock::now();
    auto mark = [t0](const char* what) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        log::debug("start-up: " + std::string(what) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
    };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Real pixels on high-density displays (Windows asks the process to say so).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    int winW = 540, winH = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h < winH + 60) {
        winH = usable.h - 60;
        winW = winH * 9 / 16;
    }
    SDL_Window* window = SDL_CreateWindow("Quorrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // Small enough for any desktop, large enough that 36-unit labels stay legible.
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    SDL_Renderer* sdlRenderer = createRenderer(window);
    int dw = winW, dh = winH;
    SDL_GetRendererOutputSize(sdlRenderer, &dw, &dh);
    mark("window");

    EngineOptions eo = o.engine;
    eo.width = dw;
    eo.height = dh;
    int rc = 0;
    {
        Engine engine(eo);
        openServices(engine);
        mark("services");
        WindowLoop loop(window, sdlRenderer, engine, o.quitAfterFirstFrame, mark);
        start(engine, o.launchScene);
        mark("scene");
        if (!o.script.empty()) {
            // The script's waits run the real loop on the wall clock.
            automation::Runner runner(engine);
            runner.setAdvance([&loop](double seconds) { loop.runFor(seconds); });
            auto r = runner.runFile(o.script);
            if (!r.ok) {
                std::fprintf(stderr, "%s\n", r.message.c_str());
                rc = 1;
            }
        } else {
            while (loop.running()) loop.iterate();
        }
        mark(("exit, " + std::to_string(loop.presentedFrames()) + " frames presented, longest frame " +
              std::to_string(std::lround(loop.longestFrameMs())) + " ms,")
                 .c_str());
        closeServices();
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    // The audio device is closed already; only the audio driver's device
    // watcher is left, and joining it (it sleeps up to 100 ms between looks)
    // would only hold up the exit.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return rc;
}

}  // namespace

void onStartup(std::function<void(Engine&)> fn) { startupHooks().push_back(std::move(fn)); }

int runApp(const AppOptions& options) {
#if defined(__GLIBC__)
    // Pictures pass through large buffers on several threads; a fixed
    // threshold hands them back to the system when freed instead of letting
    // each thread's heap keep them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // One heap for every thread: a heap per raster worker kept 16-150 KB
    // each resident at the title, and sharing one costs the workers nothing
    // measurable (39 pictures rasterised cold: 39.8 ms against 40.4 ms).
    mallopt(M_ARENA_MAX, 1);
#endif
    // The game's own runs keep its 9:16 picture on any screen shape.
    AppOptions o = options;
    o.engine.letterbox = true;
    return o.engine.headless ? runHeadless(o) : runWindow(o);
}

HeadlessSession::HeadlessSession(const std::string& dataDir, const std::string& launchScene, EngineOptions extra) {
    extra.headless = true;
    extra.dataDir = dataDir;
    engine_ = std::make_unique<Engine>(extra);
    openServices(*engine_);
    if (!launchScene.empty()) start(*engine_, launchScene);
}

HeadlessSession::~HeadlessSession() {
    closeServices();
    engine_.reset();
}

}  // namespace platform
