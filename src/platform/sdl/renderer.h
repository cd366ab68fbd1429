// Draws the scene tree with an SDL_Renderer: the window's accelerated or
// software renderer, or a software renderer on a surface for screenshots.
// Pictures are rasterised at their on-screen pixel size and cached; text is
// laid out once per (text, size, width) so a typewriter never reflows.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"
#include "platform/text_layout.h"

namespace platform {

class Engine;
class Node;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void draw(Engine& engine);
    SDL_Renderer* sdl() const { return renderer_; }

    // Layout of a label's text at a pixel font size and width (cached).
    const std::vector<TextLine>& layout(const std::string& text, int pixelSize, float width);
    TTF_Font* font(int pixelSize);

private:
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    void drawNode(Engine& engine, Node& n, float alpha, SDL_Rect* clip);
    void drawImage(const Node& n, const Rect& r, float alpha);
    void drawLabel(const Node& n, const Rect& r, float alpha, float scale);
    const Texture* picture(const std::string& path, int w, int h);
    const Texture* textTexture(const std::string& text, int pixelSize);

    SDL_Renderer* renderer_;
    std::map<int, TTF_Font*> fonts_;
    bool fontMissingLogged_ = false;
    std::map<std::tuple<std::string, int, int>, Texture> pictures_;
    std::map<std::string, bool> missingPictures_;
    // Text textures are rendered white and tinted at draw time; LRU-bounded.
    using TextKey = std::pair<std::string, int>;
    std::list<TextKey> textLru_;
    std::map<TextKey, std::pair<Texture, std::list<TextKey>::iterator>> texts_;
    std::map<std::tuple<std::string, int, int>, std::vector<TextLine>> layouts_;
};

// Renders the current frame with the software renderer and writes a PNG.
bool saveScreenshot(Engine& engine, const std::string& file);

}  // namespace platform
