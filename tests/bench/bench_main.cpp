// Frame cost, scene switches, the raster cache and start-up time.
//   quorrin_bench --benchmark_filter=Frame
// Arguments of 1/0 compare the kept layers with a full redraw of each frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/renderer.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The window's size on a desktop: what the window build rasterises for.
EngineOptions windowSized() {
    EngineOptions o;
    o.width = 540;
    o.height = 960;
    return o;
}

fs::path freshDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("quorrin-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A software renderer drawing into a surface the size of the screen.
struct Canvas {
    SDL_Surface* surf;
    SDL_Renderer* sdl;
    Canvas(int w, int h)
        : surf(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)), sdl(SDL_CreateSoftwareRenderer(surf)) {}
    ~Canvas() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surf);
    }
    // As the window's renderer draws: blends straight into the surface.
    Renderer::Options options(bool keepLayers) const {
        Renderer::Options o;
        o.releaseUploaded = false;
        o.cacheStaticLayers = keepLayers;
        o.surface = surf;
        return o;
    }
};

void steps(Engine& e, double seconds) {
    for (int i = 0; i < int(seconds / Engine::kStep); ++i) e.step();
}

// As a player arrives there: the splash leaves for the title by itself.
void toTitle(Engine& e) {
    for (int i = 0; i < 600 && e.sceneName() != "TitleScene"; ++i) e.step();
    steps(e, 0.5);
}

// A scene of 200 shown objects: boxes, pictures and labels on one canvas.
void buildBusyScene(Engine& e) {
    Node* canvas = e.sceneRoot().createChild("canvas");
    canvas->makeCanvas();
    for (int i = 0; i < 200; ++i) {
        Node* n = canvas->createChild("obj" + std::to_string(i));
        n->setRect(RectTransform::frame(float(i % 10) * 108, float(i / 10) * 96, 100, 90));
        if (i % 3 == 0) n->setPicture("ui/button");
        else if (i % 3 == 1) n->setColor({0.24f, 0.27f, 0.4f, 1}), n->setPicture("");
        else n->setText("証拠 " + std::to_string(i));
    }
}

void BM_FrameUpdateAndSoftwareRender(benchmark::State& state) {
    HeadlessSession session(freshDir("busy").string());
    Engine& e = session.engine();
    buildBusyScene(e);
    Canvas c(1080, 1920);
    {
        Renderer r(c.sdl, RasterCache::shared(), c.options(true));
        r.draw(e);  // warm the picture and text caches
        for (auto _ : state) {
            e.step();
            r.draw(e);
            SDL_RenderPresent(c.sdl);
        }
    }
}
BENCHMARK(BM_FrameUpdateAndSoftwareRender)->Unit(benchmark::kMillisecond);

// The frame that switches from the title into stage 1: the step that builds
// the stage and gathers its first frame, on the game thread. Its pictures
// come from workers (warm here); the game thread only asks for them.
void BM_StageBuildingSwitch(benchmark::State& state) {
    HeadlessSession session(freshDir("switch").string(), "SplashScene", windowSized());
    Engine& e = session.engine();
    toTitle(e);
    Canvas c(540, 960);
    Renderer r(c.sdl, RasterCache::shared(), c.options(true));
    // The switch's step builds the stage; the next one starts its
    // components (the stage puts its rooms together there).
    auto toStage = [&e] {
        e.loadScene("Stage01Scene");
        e.step();
        e.step();
    };
    toStage();
    r.draw(e);  // pictures ready in memory from here on
    for (auto _ : state) {
        toStage();
        if (!r.prepare(e)) state.SkipWithError("pictures were not ready");
        else r.render();
    }
}
BENCHMARK(BM_StageBuildingSwitch)->Unit(benchmark::kMillisecond);

// A frame of the stage-1 opening story while its line types out.
void BM_TypewriterFrame(benchmark::State& state) {
    HeadlessSession session(freshDir("typewriter").string(), "SplashScene", windowSized());
    Engine& e = session.engine();
    toTitle(e);
    e.loadScene("Stage01Scene");
    Node* line = nullptr;
    for (int i = 0; i < 300 && !line; ++i) {
        e.step();
        e.forEachLive([&](Node& n) {
            if (!line && n.hasLabel() && n.label().visibleUnits > 0 && n.activeInHierarchy()) line = &n;
        });
    }
    if (!line) {
        state.SkipWithError("no typing line in the opening story");
        return;
    }
    const int length = int(line->text().size());
    Canvas c(540, 960);
    Renderer r(c.sdl, RasterCache::shared(), c.options(state.range(0) == 1));
    r.draw(e);
    int units = 1;
    for (auto _ : state) {
        line->editLabel().visibleUnits = units;
        units = units % length + 1;
        r.draw(e);
    }
}
BENCHMARK(BM_TypewriterFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A frame of a cross-fade: the title under a black cover that fades.
void BM_CrossFadeFrame(benchmark::State& state) {
    HeadlessSession session(freshDir("fade").string(), "SplashScene", windowSized());
    Engine& e = session.engine();
    toTitle(e);
    Node* top = e.sceneRoot().createChild("fade");
    CanvasScaler s;
    s.sortOrder = 1000;
    top->makeCanvas(s);
    Node* cover = top->createChild("cover");
    cover->setColor({0, 0, 0, 1});
    cover->setPicture("");
    Canvas c(540, 960);
    Renderer r(c.sdl, RasterCache::shared(), c.options(state.range(0) == 1));
    r.draw(e);
    int i = 0;
    for (auto _ : state) {
        cover->setAlpha(float(i++ % 60) / 60.0f);
        r.draw(e);
    }
}
BENCHMARK(BM_CrossFadeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What the window loop asks before each sleep, on stage 1 with nothing
// moving: is anything due, and when. "nodes" is the size of the live tree.
void BM_IdleNextStepIn(benchmark::State& state) {
    HeadlessSession session(freshDir("idle").string(), "SplashScene", windowSized());
    Engine& e = session.engine();
    automation::Runner runner(e);
    for (const char* key : {"STORY_WATCH_KEY_00", "STORY_WATCH_KEY_01"}) runner.run(std::string("set-flag ") + key + " 1");
    toTitle(e);
    e.loadScene("Stage01Scene");
    for (int i = 0; i < 600 && (e.sceneName() != "Stage01Scene" || e.nextStepIn() == 0); ++i) e.step();
    if (e.nextStepIn() == 0) {
        state.SkipWithError("stage 1 never went quiet");
        return;
    }
    int nodes = 0;
    e.forEachLive([&](Node&) { ++nodes; });
    for (auto _ : state) benchmark::DoNotOptimize(e.nextStepIn());
    state.counters["nodes"] = nodes;
    state.SetLabel(e.sceneName());
}
BENCHMARK(BM_IdleNextStepIn)->Unit(benchmark::kNanosecond);

// Every picture of stage 1 (all rooms, shown or not) at the window's size.
std::vector<RasterKey> stagePictures() {
    HeadlessSession session(freshDir("pictures").string(), "SplashScene", windowSized());
    Engine& e = session.engine();
    toTitle(e);
    e.loadScene("Stage01Scene");
    steps(e, 0.5);
    Canvas c(540, 960);
    Renderer r(c.sdl, RasterCache::shared(), {false, false});
    return r.scenePictures(e);
}

void waitAll(RasterCache& cache, const std::vector<RasterKey>& keys) {
    for (const RasterKey& k : keys) cache.request(k);
    for (const RasterKey& k : keys) cache.wait(k);
}

// Cold: rasterised from the SVGs by the workers (no disk copy).
void BM_RasterCacheCold(benchmark::State& state) {
    const auto keys = stagePictures();
    for (auto _ : state) {
        RasterCache cache({{}, std::size_t(512) << 20, 0});
        waitAll(cache, keys);
    }
    state.counters["pictures"] = double(keys.size());
}
BENCHMARK(BM_RasterCacheCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// Warm on disk: a second start reads the packed copies.
void BM_RasterCacheWarmDisk(benchmark::State& state) {
    const auto keys = stagePictures();
    const auto dir = freshDir("disk");
    {
        RasterCache fill({dir, std::size_t(512) << 20, 0});
        waitAll(fill, keys);
    }
    for (auto _ : state) {
        RasterCache cache({dir, std::size_t(512) << 20, 0});
        waitAll(cache, keys);
    }
    state.counters["pictures"] = double(keys.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_RasterCacheWarmDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

// Warm in memory: a second visit.
void BM_RasterCacheWarmMemory(benchmark::State& state) {
    const auto keys = stagePictures();
    RasterCache cache({{}, std::size_t(512) << 20, 0});
    waitAll(cache, keys);
    for (auto _ : state)
        for (const RasterKey& k : keys) benchmark::DoNotOptimize(cache.get(k));
    state.counters["pictures"] = double(keys.size());
}
BENCHMARK(BM_RasterCacheWarmMemory)->Unit(benchmark::kMicrosecond);

// The look through the disk copies every start makes on a worker: a
// folder of 600 copies within its budget, and one over it trimmed to it.
void BM_RasterCacheDiskTrim(benchmark::State& state) {
    const auto dir = freshDir("trim");
    const bool over = state.range(0) == 1;
    const std::string bytes(4096, 'q');
    auto fill = [&] {
        for (int i = 0; i < 600; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%016x-%dx%d.qrs", i, 100 + i, 100);
            std::ofstream(dir / name, std::ios::binary) << bytes;
        }
    };
    fill();
    for (auto _ : state) {
        RasterCache cache({dir, std::size_t(1) << 20, 1, over ? std::size_t(1200) << 10 : std::size_t(128) << 20});
        cache.trimDisk();
        cache.drain();
        if (over) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RasterCacheDiskTrim)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct ScriptRun {
    double gameSeconds = 0, wallSeconds = 0, shotSeconds = 0;
    int shots = 0;
};

// Runs scripts headless, each from a fresh install in a scratch folder
// (where screenshots land), line by line so screenshots are timed apart.
bool runScripts(benchmark::State& state, const std::vector<fs::path>& files, bool screenshots, ScriptRun& run) {
    using Clock = std::chrono::steady_clock;
    const auto scratch = freshDir("scripts");
    const auto home = fs::current_path();
    fs::current_path(scratch);
    bool ok = true;
    for (const auto& f : files) {
        const auto data = scratch / ("data-" + f.parent_path().filename().string() + f.stem().string());
        fs::remove_all(data);
        const auto t0 = Clock::now();
        HeadlessSession session(data.string(), "SplashScene");
        automation::Runner runner(session.engine());
        std::ifstream in(f);
        std::string line;
        int number = 0;
        while (ok && std::getline(in, line)) {
            ++number;
            const bool shot = line.rfind("screenshot ", 0) == 0;
            if (shot && !screenshots) continue;
            const auto s0 = Clock::now();
            if (auto r = runner.run(line); !r.ok) {
                state.SkipWithError((f.string() + ":" + std::to_string(number) + ": " + r.message).c_str());
                ok = false;
            }
            if (shot) {
                run.shotSeconds += std::chrono::duration<double>(Clock::now() - s0).count();
                ++run.shots;
            }
        }
        run.gameSeconds += session.engine().time();
        run.wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        if (!ok) break;
    }
    fs::current_path(home);
    fs::remove_all(scratch);
    return ok;
}

fs::path scriptDir() { return fs::path(QUORRIN_SOURCE_ASSETS).parent_path() / "tests" / "scripts"; }

// The whole game headless from a fresh install to the ending, as its
// automation script plays it. "x_real_time" is game time over wall time.
void BM_HeadlessWalkthrough(benchmark::State& state) {
    const std::vector<fs::path> files = {scriptDir() / "whole_game" / "fresh_install_to_ending.qs"};
    ScriptRun run;
    for (auto _ : state)
        if (!runScripts(state, files, false, run)) return;
    state.counters["game_seconds"] = run.gameSeconds / double(state.iterations());
    state.counters["x_real_time"] = run.gameSeconds / std::max(1e-9, run.wallSeconds);
}
BENCHMARK(BM_HeadlessWalkthrough)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every stage's playthrough with its screenshots (1080x1920, each written
// as a PNG): "ms_per_screenshot" is what one costs.
void BM_HeadlessScreenshots(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(scriptDir()))
        if (e.path().filename() == "playthrough.qs") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ScriptRun run;
    for (auto _ : state)
        if (!runScripts(state, files, true, run)) return;
    state.counters["screenshots"] = double(run.shots) / double(state.iterations());
    state.counters["ms_per_screenshot"] = run.shots ? run.shotSeconds * 1000 / run.shots : 0;
    state.counters["x_real_time"] = run.gameSeconds / std::max(1e-9, run.wallSeconds - run.shotSeconds);
}
BENCHMARK(BM_HeadlessScreenshots)->Unit(benchmark::kMillisecond)->Iterations(3);

// Process start to first frame presented, software renderer, offscreen driver.
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ") +
                            QUORRIN_EXE + " --quit-after-first-frame --data-dir " +
                            (fs::temp_directory_path() / "quorrin-bench-start").string() + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (const int status = std::system(cmd.c_str()); status != 0)
            state.SkipWithError(("the game ended with wait status " + std::to_string(status)).c_str());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
