// Frame cost and start-up time.
//   quorrin_bench --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/app.h"
#include "platform/engine.h"
#include "platform/sdl/renderer.h"

using namespace platform;

namespace {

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
    auto dir = std::filesystem::temp_directory_path() / "quorrin-bench";
    HeadlessSession session(dir.string());
    Engine& e = session.engine();
    buildBusyScene(e);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surf);
    {
        Renderer r(sr);
        r.draw(e);  // warm the picture and text caches
        for (auto _ : state) {
            e.step();
            r.draw(e);
            SDL_RenderPresent(sr);
        }
    }
    SDL_DestroyRenderer(sr);
    SDL_FreeSurface(surf);
}
BENCHMARK(BM_FrameUpdateAndSoftwareRender)->Unit(benchmark::kMillisecond);

// Process start to first frame presented, software renderer, offscreen driver.
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy ") +
                            QUORRIN_EXE + " --quit-after-first-frame --data-dir " +
                            (std::filesystem::temp_directory_path() / "quorrin-bench-start").string() + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not start");
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
