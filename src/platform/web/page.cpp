#include "platform/web/page.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "platform/web/web_ads.h"
#include "platform/web/web_loop.h"

namespace platform::web {
namespace {

// What the page's game is made of; lives until the page goes.
struct Page {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WebLoop> loop;
};

// The largest portrait area the page's stage element offers: a phone's
// whole screen, or a 9:16 column on a wide screen.
void stageSize(int& w, int& h) {
    const int vw = EM_ASM_INT({ return document.getElementById('stage').clientWidth; });
    const int vh = EM_ASM_INT({ return document.getElementById('stage').clientHeight; });
    if (vw <= 0 || vh <= 0) return;
    w = vw;
    h = vh;
    if (w * 16 > h * 9) w = h * 9 / 16;
}

void onePass(void* arg) { static_cast<Page*>(arg)->loop->pass(); }

}  // namespace

int runInPage(const AppOptions& o, OpenServices openServices, StartGame start) {
    // Touches are taken as fingers; no copies as mouse events (or back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    auto* page = new Page;
    int w = 540, h = 960;
    stageSize(w, h);
    page->window = SDL_CreateWindow("Quorrin", 0, 0, w, h, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!page->window) {
        std::fprintf(stderr, "cannot open the canvas: %s\n", SDL_GetError());
        return 1;
    }
    page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED);
    if (!page->renderer) page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_SOFTWARE);
    int dw = w, dh = h;
    SDL_GetRendererOutputSize(page->renderer, &dw, &dh);

    EngineOptions eo = o.engine;
    eo.width = dw;
    eo.height = dh;
    page->engine = std::make_unique<Engine>(eo);
    openServices(*page->engine);
    page->engine->setAds(std::make_unique<WebAdClient>());
    page->engine->setReview(std::make_unique<WebReviewService>());
    page->loop = std::make_unique<WebLoop>(page->window, page->renderer, *page->engine, stageSize);
    page->loop->onFirstFrame = [] {
        // performance.now() counts from the page's navigation.
        std::printf("quorrin: first frame at %.0f ms\n", emscripten_get_now());
    };
    start(*page->engine, o.launchScene);
    // SDL hears the keys on the canvas, so the canvas must hold the focus;
    // SDL's own mouse and touch handlers keep a press from giving it, so it
    // takes the focus at start and again at every press on it.
    EM_ASM({
        var canvas = Module.canvas;
        canvas.focus();
        canvas.addEventListener('pointerdown', function() { canvas.focus(); });
    });
    EM_ASM({
        if (Module.quorrinStarted) Module.quorrinStarted();
    });
    emscripten_set_main_loop_arg(onePass, page, 0, 1);
    return 0;
}

}  // namespace platform::web
#endif
