#include "platform/sdl/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"

namespace platform {
namespace {

constexpr std::size_t kMaxTextTextures = 512;
constexpr std::size_t kMaxPictures = 600;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::error(std::string("SDL_ttf: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r) : renderer_(r) { SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND); }

Renderer::~Renderer() {
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.first.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* Renderer::font(int px) {
    px = std::max(px, 4);
    if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
    if (!ttfReady()) return nullptr;
    auto path = assets::find("fonts/ipaexg.ttf");
    TTF_Font* f = path ? TTF_OpenFont(path->string().c_str(), px) : nullptr;
    if (!f && !fontMissingLogged_) {
        log::error("font not found: fonts/ipaexg.ttf");
        fontMissingLogged_ = true;
    }
    if (f) fonts_[px] = f;
    return f;
}

const std::vector<TextLine>& Renderer::layout(const std::string& text, int px, float width) {
    auto key = std::make_tuple(text, px, static_cast<int>(width));
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    if (layouts_.size() > 2048) layouts_.clear();
    TTF_Font* f = font(px);
    auto measure = [f, px](std::string_view s) -> float {
        if (!f) return static_cast<float>(s.size()) * px * 0.5f;
        int w = 0, h = 0;
        TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    return layouts_[key] = layoutText(text, width, measure);
}

const Renderer::Texture* Renderer::picture(const std::string& path, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto key = std::make_tuple(path, w, h);
    if (auto it = pictures_.find(key); it != pictures_.end()) return &it->second;
    if (missingPictures_.count(path)) return nullptr;
    auto file = assets::find(path, {".svg", ".png"});
    if (!file) {
        log::error("picture not found: " + path);
        missingPictures_[path] = true;
        return nullptr;
    }
    SDL_Surface* surf = nullptr;
    if (file->extension() == ".svg") {
        SDL_RWops* rw = SDL_RWFromFile(file->string().c_str(), "rb");
        if (rw) surf = IMG_LoadSizedSVG_RW(rw, w, h);
        if (rw) SDL_RWclose(rw);
    } else {
        surf = IMG_Load(file->string().c_str());
    }
    if (!surf) {
        log::error("cannot load picture " + file->string() + ": " + IMG_GetError());
        missingPictures_[path] = true;
        return nullptr;
    }
    if (pictures_.size() > kMaxPictures) {
        for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.tex);
        pictures_.clear();
    }
    Texture t{SDL_CreateTextureFromSurface(renderer_, surf), surf->w, surf->h};
    SDL_FreeSurface(surf);
    if (t.tex) SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return &(pictures_[key] = t);
}

const Renderer::Texture* Renderer::textTexture(const std::string& text, int px) {
    TextKey key{text, px};
    if (auto it = texts_.find(key); it != texts_.end()) {
        textLru_.splice(textLru_.begin(), textLru_, it->second.second);
        return &it->second.first;
    }
    TTF_Font* f = font(px);
    if (!f || text.empty()) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Texture t{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
    SDL_FreeSurface(s);
    if (texts_.size() >= kMaxTextTextures) {
        auto& old = textLru_.back();
        SDL_DestroyTexture(texts_[old].first.tex);
        texts_.erase(old);
        textLru_.pop_back();
    }
    textLru_.push_front(key);
    return &(texts_[key] = {t, textLru_.begin()}).first;
}

void Renderer::drawImage(const Node& n, const Rect& r, float alpha) {
    const Color& c = n.color();
    const float a = c.a * alpha;
    if (a <= 0.001f || r.w <= 0 || r.h <= 0) return;
    if (n.picture().path.empty()) {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(a));
        SDL_FRect fr = toSdl(r);
        SDL_RenderFillRectF(renderer_, &fr);
        return;
    }
    const Texture* t = picture(n.picture().path, static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h)));
    if (!t || !t->tex) return;
    Rect dst = r;
    if (n.picture().preserveAspect && t->w > 0 && t->h > 0) {
        const float s = std::min(r.w / t->w, r.h / t->h);
        dst = {r.x + (r.w - t->w * s) / 2, r.y + (r.h - t->h * s) / 2, t->w * s, t->h * s};
    }
    SDL_SetTextureColorMod(t->tex, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t->tex, byte(a));
    SDL_FRect fr = toSdl(dst);
    SDL_RenderCopyExF(renderer_, t->tex, nullptr, &fr, n.rotation(), nullptr, SDL_FLIP_NONE);
}

void Renderer::drawLabel(const Node& n, const Rect& r, float alpha, float scale) {
    const Label& l = n.label();
    const float a = l.color.a * alpha;
    if (l.text.empty() || a <= 0.001f || l.visibleUnits == 0) return;
    const int px = std::max(4, static_cast<int>(std::lround(l.fontSize * scale)));
    const auto& lines = layout(l.text, px, r.w);
    const float lineH = px * l.lineSpacing;
    const float total = lines.empty() ? 0 : lineH * (lines.size() - 1) + px * 1.15f;
    float y = r.y;
    if (l.valign == VAlign::Middle) y = r.y + (r.h - total) / 2;
    if (l.valign == VAlign::Bottom) y = r.y + r.h - total;
    for (const TextLine& line : lines) {
        std::size_t end = line.byteEnd;
        if (l.visibleUnits >= 0) {
            if (line.unitBegin >= l.visibleUnits) break;
            if (line.unitEnd > l.visibleUnits) end = std::min(end, byteOffsetForUnits(l.text, l.visibleUnits));
        }
        float x = r.x;
        if (l.align == HAlign::Center) x = r.x + (r.w - line.width) / 2;
        if (l.align == HAlign::Right) x = r.x + r.w - line.width;
        if (end > line.byteBegin) {
            const Texture* t = textTexture(l.text.substr(line.byteBegin, end - line.byteBegin), px);
            if (t && t->tex) {
                SDL_SetTextureColorMod(t->tex, byte(l.color.r), byte(l.color.g), byte(l.color.b));
                SDL_SetTextureAlphaMod(t->tex, byte(a));
                SDL_FRect fr{std::round(x), std::round(y), float(t->w), float(t->h)};
                SDL_RenderCopyF(renderer_, t->tex, nullptr, &fr);
            }
        }
        y += lineH;
    }
}

void Renderer::drawNode(Engine& engine, Node& n, float alpha, SDL_Rect* clip) {
    if (n.destroyed() || !n.activeSelf()) return;
    alpha *= n.alpha();
    const Rect r = engine.screenRect(n);
    const float scale = engine.scaleOf(n);
    if (alpha > 0.001f) {
        if (n.hasImage()) drawImage(n, r, alpha);
        if (n.hasLabel()) drawLabel(n, r, alpha, scale);
    }
    SDL_Rect childClip;
    SDL_Rect* useClip = clip;
    if (n.isScrollView()) {
        childClip = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
        if (clip) SDL_IntersectRect(&childClip, clip, &childClip);
        useClip = &childClip;
        SDL_RenderSetClipRect(renderer_, useClip);
    }
    for (std::size_t i = 0; i < n.children().size(); ++i) {
        Node& child = *n.children()[i];
        if (!child.isCanvas()) drawNode(engine, child, alpha, useClip);  // canvases are passes of their own
    }
    if (n.isScrollView()) SDL_RenderSetClipRect(renderer_, clip);
}

void Renderer::draw(Engine& engine) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (Node* pass : engine.drawPasses()) {
        if (!pass->activeInHierarchy()) continue;
        float alpha = 1.0f;
        for (const Node* a = pass->parent(); a; a = a->parent()) alpha *= a->alpha();
        drawNode(engine, *pass, alpha, nullptr);
    }
}

bool saveScreenshot(Engine& engine, const std::string& file) {
    const Vec2 size = engine.windowSize();
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return false;
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surf);
    bool ok = false;
    if (sr) {
        {
            Renderer r(sr);
            const Rect picture = engine.viewport();
            const SDL_Rect viewport{int(picture.x), int(picture.y), int(picture.w), int(picture.h)};
            SDL_RenderSetViewport(sr, &viewport);
            r.draw(engine);
            SDL_RenderPresent(sr);
        }
        SDL_DestroyRenderer(sr);
        ok = IMG_SavePNG(surf, file.c_str()) == 0;
        if (!ok) log::error("cannot write screenshot " + file + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace platform
