// Draws the scene tree with an SDL_Renderer: the window's accelerated or
// software renderer, or a software renderer on a surface for screenshots.
//
// A frame is first gathered into a list of draw operations. Pictures come
// from the raster cache at their on-screen pixel size; a frame whose
// pictures are not all ready is not drawn (the window keeps showing the
// last one), so a scene never appears half painted. The operations that
// stayed the same since the last frame, from the bottom up, are kept in one
// texture, so a typewriter line or a fading cover redraws only itself.
// Text is laid out once per (text, size, width) and each line is rendered
// once; a typewriter shows a growing part of the whole line's texture.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <span>
#include <vector>

#include "platform/geometry.h"
#include "platform/sdl/raster_cache.h"
#include "platform/text_layout.h"

namespace platform {

class Engine;
class Node;

class Renderer {
public:
    struct Options {
        // Drop the cache's memory copy once a picture is a texture (the
        // window's renderer); a screenshot's renderer leaves it for the next.
        bool releaseUploaded = true;
        // Keep the unchanged bottom of the frame in a texture.
        bool cacheStaticLayers = true;
        // Picture textures beyond this are freed, all but the frame's own,
        // before the frame's new ones are uploaded.
        std::size_t textureBudget = std::size_t(256) << 20;
        // The surface a software renderer was made on (a screenshot's); a
        // window's is found from the window.
        SDL_Surface* surface = nullptr;
    };

    explicit Renderer(SDL_Renderer* r);
    Renderer(SDL_Renderer* r, RasterCache& cache, Options options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Gathers the frame and asks for its pictures; true when all are ready
    // (missing or broken ones count as ready: they are logged and skipped).
    bool prepare(Engine& engine);
    // Draws the frame prepare() gathered. Call only after it returned true.
    void render();
    // True when the prepared frame is the one drawn last (nothing to present).
    bool unchanged() const;
    // Drops the prepared frame without drawing it.
    void skip();
    // prepare(), waiting on the workers for what is not ready, then render().
    void draw(Engine& engine);

    // Pictures the last prepare() wanted that were not ready, and all it wanted.
    const std::vector<RasterKey>& waitingFor() const { return waiting_; }
    const std::vector<RasterKey>& shownPictures() const { return shown_; }
    // Frees the picture textures the last frame drawn did not use.
    void dropUnusedPictures();
    // Frees those the frame prepare() gathered does not use (a new scene's
    // first frame: the old scene is never drawn again).
    void dropPicturesNotPrepared();
    // Every picture in the scene tree at its pixel size, shown or not.
    std::vector<RasterKey> scenePictures(Engine& engine);
    // Forgets the kept layers (render targets lost, output resized).
    void invalidateLayers() { prefixValid_ = false; }
    // Frees the kept layers' texture (a static screen has no use for it).
    void releaseLayers();
    // How many operations the last frame took from the kept layers.
    std::size_t keptOperations() const { return keptOps_; }
    // How many the last frame blended into the software output itself.
    std::size_t directOperations() const { return directOps_; }
    // What the picture textures hold, in bytes of pixels.
    std::size_t pictureBytes() const { return pictureBytes_; }

    SDL_Renderer* sdl() const { return renderer_; }

    // Layout of a label's text at a pixel font size and width (cached).
    const std::vector<TextLine>& layout(const std::string& text, int pixelSize, float width);
    // The font at a pixel size, until the next call asks another size.
    TTF_Font* font(int pixelSize);

private:
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::uint64_t id = 0;
        bool opaque = false;  // every pixel's alpha is full
    };
    struct Op {
        enum Kind : std::uint8_t { Fill, Copy } kind = Fill;
        std::uint64_t texId = 0;
        SDL_Texture* tex = nullptr;
        SDL_Rect src{0, 0, 0, 0};  // w == 0: the whole texture
        SDL_FRect dst{0, 0, 0, 0};
        Uint8 r = 255, g = 255, b = 255, a = 255;
        float rotation = 0;
        bool opaque = false;  // a picture with no transparent pixel
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        bool operator==(const Op& o) const;
    };

    void gather(Engine& engine, Node& n, float alpha, const SDL_Rect* clip);
    void gatherImage(const Node& n, const Rect& r, float alpha, const SDL_Rect* clip);
    void gatherLabel(const Node& n, const Rect& r, float alpha, float scale, const SDL_Rect* clip);
    void execute(std::span<const Op> ops);
    void draw(const Op& op);
    // Blends a tinted, faded or transparent copy, or a see-through fill,
    // into the software output itself; false when SDL must draw it.
    bool drawDirect(const Op& op);
    SDL_Surface* softwareOutput() const;
    static bool coversBlack(const Op& op, int w, int h);
    static bool coversOpaque(const Op& op, int w, int h);
    void dropPicturesOutside(const std::vector<Op>& frame);
    // The cache's raster when it is ready (asked for and noted as waiting when not).
    std::shared_ptr<const Raster> readyRaster(const RasterKey& key);
    const Texture* upload(const RasterKey& key, const Raster& raster);
    // Uploads the gathered frame's new pictures, making room first.
    void uploadPrepared();
    const Texture* textTexture(const std::string& text, int pixelSize);
    int prefixWidth(const std::string& line, std::size_t bytes, int pixelSize);
    std::uint64_t nextId() { return ++idCounter_; }

    SDL_Renderer* renderer_;
    Uint32 opaqueFormat_ = 0;  // a format without alpha the renderer takes, if any
    bool software_ = false;
    SDL_Surface* direct_ = nullptr;  // the screen being drawn, while blends go to it directly
    SDL_Rect directViewport_{0, 0, 0, 0};
    RasterCache& cache_;
    Options options_;
    std::uint64_t idCounter_ = 0;

    std::vector<Op> ops_, previous_;
    std::vector<Op> frame_;  // what render() draws: ops_ above the bottom it starts from
    std::vector<RasterKey> waiting_, shown_;
    struct Upload {
        std::size_t op;  // the operation that draws it
        RasterKey key;
        std::shared_ptr<const Raster> raster;
    };
    std::vector<Upload> uploads_;
    bool prepared_ = false;

    SDL_Texture* prefix_ = nullptr;
    int prefixW_ = 0, prefixH_ = 0;
    std::size_t prefixStart_ = 0, prefixLen_ = 0, keptOps_ = 0, directOps_ = 0;
    bool prefixValid_ = false;

    // One face serves every size: a face per size holds its own copy of the
    // font's tables and glyph cache.
    TTF_Font* font_ = nullptr;
    int fontPx_ = 0;
    bool fontMissingLogged_ = false;
    std::map<RasterKey, Texture> pictures_;
    std::size_t pictureBytes_ = 0;
    std::set<std::string> missingPictures_;
    // Text textures are rendered white and tinted at draw time; LRU-bounded.
    using TextKey = std::pair<std::string, int>;
    std::list<TextKey> textLru_;
    std::map<TextKey, std::pair<Texture, std::list<TextKey>::iterator>> texts_;
    std::map<std::tuple<std::string, int, int>, std::vector<TextLine>> layouts_;
    std::map<std::tuple<std::string, std::size_t, int>, int> prefixWidths_;
};

// Renders the current frame with the software renderer and writes a PNG.
bool saveScreenshot(Engine& engine, const std::string& file);

}  // namespace platform
