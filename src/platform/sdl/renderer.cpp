#include "platform/sdl/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/node.h"
#include "platform/sdl/blend.h"
#include "platform/sdl/png_writer.h"

namespace platform {
namespace {

constexpr std::size_t kMaxTextTextures = 512;
// Below this many unchanged operations a kept layer saves nothing: copying
// it costs about as much as drawing them.
constexpr std::size_t kMinKeptOps = 3;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::error(std::string("SDL_ttf: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// A copy of a texture's pixels one for one: no scaling, no turning, whole pixels.
bool pixelExact(const SDL_FRect& dst, float rotation, int srcW, int srcH) {
    return rotation == 0 && dst.w == float(srcW) && dst.h == float(srcH) && dst.x == std::floor(dst.x) &&
           dst.y == std::floor(dst.y);
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

RasterKey keyFor(const std::string& path, const Rect& r) {
    return {path, std::max(1, static_cast<int>(std::lround(r.w))), std::max(1, static_cast<int>(std::lround(r.h)))};
}

}  // namespace

bool Renderer::coversBlack(const Op& op, int w, int h) {
    return op.kind == Op::Fill && !op.clipped && op.r == 0 && op.g == 0 && op.b == 0 && op.dst.x <= 0 && op.dst.y <= 0 &&
           op.dst.x + op.dst.w >= float(w) && op.dst.y + op.dst.h >= float(h);
}

bool Renderer::coversOpaque(const Op& op, int w, int h) {
    return (op.kind == Op::Fill || op.opaque) && op.a == 255 && !op.clipped && op.rotation == 0 && op.dst.x <= 0 &&
           op.dst.y <= 0 && op.dst.x + op.dst.w >= float(w) && op.dst.y + op.dst.h >= float(h);
}

bool Renderer::unchanged() const { return ops_ == previous_; }

void Renderer::skip() {
    ops_.clear();
    prepared_ = false;
}

bool Renderer::Op::operator==(const Op& o) const {
    return kind == o.kind && texId == o.texId && sameRect(src, o.src) && sameRect(dst, o.dst) && r == o.r && g == o.g &&
           b == o.b && a == o.a && rotation == o.rotation && clipped == o.clipped && (!clipped || sameRect(clip, o.clip));
}

Renderer::Renderer(SDL_Renderer* r) : Renderer(r, RasterCache::shared(), Options{}) {}

Renderer::Renderer(SDL_Renderer* r, RasterCache& cache, Options options)
    : renderer_(r), cache_(cache), options_(options) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB888) opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
    }
}

Renderer::~Renderer() {
    if (prefix_) SDL_DestroyTexture(prefix_);
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.first.tex);
    if (font_) TTF_CloseFont(font_);
}

TTF_Font* Renderer::font(int px) {
    px = std::max(px, 4);
    if (!font_ && !fontMissingLogged_ && ttfReady()) {
        auto path = assets::find("fonts/ipaexg.ttf");
        SDL_RWops* rw = path ? assets::open(*path) : nullptr;
        font_ = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        fontPx_ = px;
        if (!font_) {
            log::error("font not found: fonts/ipaexg.ttf");
            fontMissingLogged_ = true;
        }
    }
    if (font_ && px != fontPx_ && TTF_SetFontSize(font_, px) == 0) fontPx_ = px;
    return font_ && fontPx_ == px ? font_ : nullptr;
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

std::shared_ptr<const Raster> Renderer::readyRaster(const RasterKey& key) {
    if (missingPictures_.count(key.path)) return nullptr;
    auto raster = cache_.get(key);
    if (!raster) {
        cache_.request(key);
        if (std::find(waiting_.begin(), waiting_.end(), key) == waiting_.end()) waiting_.push_back(key);
        return nullptr;
    }
    if (!raster->ok()) {
        log::error(raster->error);
        missingPictures_.insert(key.path);
        return nullptr;
    }
    return raster;
}

const Renderer::Texture* Renderer::upload(const RasterKey& key, const Raster& raster) {
    if (auto it = pictures_.find(key); it != pictures_.end()) return &it->second;
    // An opaque picture in the screen's own format copies row by row; the
    // same bytes serve, the alpha byte being ignored.
    const Uint32 format = raster.opaque && opaqueFormat_ ? opaqueFormat_ : Uint32(SDL_PIXELFORMAT_ARGB8888);
    // The software renderer's pictures stay readable, for blending them
    // directly; such a texture is its own pixels, with no copy beside them,
    // and a packed picture is unpacked straight into it.
    const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    const bool intoTexture = software_ && !raster.packed.empty();
    Texture t{SDL_CreateTexture(renderer_, format, access, raster.w, raster.h), raster.w, raster.h, nextId(), raster.opaque};
    if (!t.tex) return nullptr;
    bool filled = false;
    if (intoTexture) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.tex, nullptr, &pixels, &pitch) == 0) {
            filled = raster::decodeInto(raster.packed.data(), raster.packed.size(), static_cast<std::uint32_t*>(pixels),
                                        std::size_t(pitch));
            SDL_UnlockTexture(t.tex);
        }
    } else if (!raster.packed.empty()) {
        const auto img = raster::decode(raster.packed.data(), raster.packed.size());
        filled = img && SDL_UpdateTexture(t.tex, nullptr, img->pixels.data(), img->w * 4) == 0;
    } else {
        filled = SDL_UpdateTexture(t.tex, nullptr, raster.image.pixels.data(), raster.w * 4) == 0;
    }
    if (!filled) {
        SDL_DestroyTexture(t.tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    pictureBytes_ += std::size_t(raster.w) * std::size_t(raster.h) * 4;
    if (options_.releaseUploaded) cache_.release(key);
    return &(pictures_[key] = t);
}

void Renderer::uploadPrepared() {
    // Before anything new is uploaded, pictures this frame does not show
    // make room: old and new never pile up past the budget together.
    std::size_t coming = 0;
    for (const Upload& u : uploads_) coming += std::size_t(u.raster->w) * std::size_t(u.raster->h) * 4;
    for (const RasterKey& k : waiting_) coming += std::size_t(k.w) * std::size_t(k.h) * 4;
    if (coming > 0 && pictureBytes_ + coming > options_.textureBudget) {
        const std::set<RasterKey> shown(shown_.begin(), shown_.end());
        for (auto it = pictures_.begin(); it != pictures_.end();) {
            if (shown.count(it->first)) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.tex);
            pictureBytes_ -= std::size_t(it->second.w) * std::size_t(it->second.h) * 4;
            it = pictures_.erase(it);
        }
    }
    bool failed = false;
    for (Upload& u : uploads_) {
        const Texture* t = upload(u.key, *u.raster);
        u.raster.reset();  // the pixels are the texture's now, not two copies
        ops_[u.op].tex = t ? t->tex : nullptr;
        ops_[u.op].texId = t ? t->id : 0;
        ops_[u.op].opaque = t && t->opaque;
        failed |= !t;
    }
    uploads_.clear();
    if (failed) std::erase_if(ops_, [](const Op& op) { return op.kind == Op::Copy && !op.tex; });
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
    // The software renderer's texts stay readable, for blending them directly.
    Texture t{software_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)
                        : SDL_CreateTextureFromSurface(renderer_, s),
              s->w, s->h, nextId()};
    if (software_ && t.tex) {
        // SDL_ttf's blended text is ARGB8888 already: the texture's own format.
        SDL_UpdateTexture(t.tex, nullptr, s->pixels, s->pitch);
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(s);
    textLru_.push_front(key);
    return &(texts_[key] = {t, textLru_.begin()}).first;
}

int Renderer::prefixWidth(const std::string& line, std::size_t bytes, int px) {
    auto key = std::make_tuple(line, bytes, px);
    if (auto it = prefixWidths_.find(key); it != prefixWidths_.end()) return it->second;
    if (prefixWidths_.size() > 4096) prefixWidths_.clear();
    int w = 0, h = 0;
    if (TTF_Font* f = font(px)) TTF_SizeUTF8(f, line.substr(0, bytes).c_str(), &w, &h);
    return prefixWidths_[key] = w;
}

void Renderer::gatherImage(const Node& n, const Rect& r, float alpha, const SDL_Rect* clip) {
    const Color& c = n.color();
    const float a = c.a * alpha;
    if (a <= 0.001f || r.w <= 0 || r.h <= 0) return;
    Op op;
    if (clip) op.clipped = true, op.clip = *clip;
    op.r = byte(c.r), op.g = byte(c.g), op.b = byte(c.b), op.a = byte(a);
    if (n.picture().path.empty()) {
        op.kind = Op::Fill;
        op.dst = {r.x, r.y, r.w, r.h};
        ops_.push_back(op);
        return;
    }
    RasterKey key = keyFor(n.picture().path, r);
    // Of a picture stretched over its box, only what the view shows need
    // be kept (a fitted or turned one is kept whole).
    Rect box = r;
    if (!n.picture().preserveAspect && n.rotation() == 0) {
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        key = keptInView(std::move(key), r.x, r.y, view.w, view.h);
        if (!key.crop.whole()) {
            const float sx = r.w / float(key.w), sy = r.h / float(key.h);
            box = {r.x + float(key.crop.x) * sx, r.y + float(key.crop.y) * sy, float(key.crop.w) * sx, float(key.crop.h) * sy};
        }
    }
    shown_.push_back(key);
    // A picture not yet a texture is uploaded once the whole frame is gathered.
    const Texture* t = nullptr;
    std::shared_ptr<const Raster> fresh;
    if (auto it = pictures_.find(key); it != pictures_.end()) t = &it->second;
    else if (!(fresh = readyRaster(key))) return;
    const float tw = float(t ? t->w : fresh->w), th = float(t ? t->h : fresh->h);
    Rect dst = box;
    if (n.picture().preserveAspect && tw > 0 && th > 0) {
        const float s = std::min(r.w / tw, r.h / th);
        dst = {r.x + (r.w - tw * s) / 2, r.y + (r.h - th * s) / 2, tw * s, th * s};
    }
    // A picture rasterised at its drawn size is copied pixel for pixel: no
    // resampling (sharper, and the renderers' fastest copy).
    if (std::abs(dst.w - tw) < 1 && std::abs(dst.h - th) < 1)
        dst = {std::round(dst.x + (dst.w - tw) / 2), std::round(dst.y + (dst.h - th) / 2), tw, th};
    op.kind = Op::Copy;
    if (t) op.tex = t->tex, op.texId = t->id, op.opaque = t->opaque;
    op.dst = {dst.x, dst.y, dst.w, dst.h};
    op.rotation = n.rotation();
    ops_.push_back(op);
    if (fresh) uploads_.push_back({ops_.size() - 1, key, std::move(fresh)});
}

void Renderer::gatherLabel(const Node& n, const Rect& r, float alpha, float scale, const SDL_Rect* clip) {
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
    Op op;
    op.kind = Op::Copy;
    if (clip) op.clipped = true, op.clip = *clip;
    op.r = byte(l.color.r), op.g = byte(l.color.g), op.b = byte(l.color.b), op.a = byte(a);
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
            // The whole line is rendered once; a typewriter shows part of it.
            const std::string whole = l.text.substr(line.byteBegin, line.byteEnd - line.byteBegin);
            const Texture* t = textTexture(whole, px);
            if (t && t->tex) {
                int w = t->w;
                if (end < line.byteEnd) w = std::min(w, prefixWidth(whole, end - line.byteBegin, px));
                op.tex = t->tex;
                op.texId = t->id;
                op.src = w < t->w ? SDL_Rect{0, 0, w, t->h} : SDL_Rect{0, 0, 0, 0};
                op.dst = {std::round(x), std::round(y), float(w), float(t->h)};
                if (w > 0) ops_.push_back(op);
            }
        }
        y += lineH;
    }
}

void Renderer::gather(Engine& engine, Node& n, float alpha, const SDL_Rect* clip) {
    if (n.destroyed() || !n.activeSelf()) return;
    alpha *= n.alpha();
    const Rect r = engine.screenRect(n);
    if (alpha > 0.001f) {
        if (n.hasImage()) gatherImage(n, r, alpha, clip);
        if (n.hasLabel()) gatherLabel(n, r, alpha, engine.scaleOf(n), clip);
    }
    SDL_Rect childClip;
    const SDL_Rect* useClip = clip;
    if (n.isScrollView()) {
        childClip = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(std::ceil(r.w)), static_cast<int>(std::ceil(r.h))};
        if (clip) SDL_IntersectRect(&childClip, clip, &childClip);
        useClip = &childClip;
    }
    for (std::size_t i = 0; i < n.children().size(); ++i) {
        Node& child = *n.children()[i];
        if (!child.isCanvas()) gather(engine, child, alpha, useClip);  // canvases are passes of their own
    }
}

bool Renderer::prepare(Engine& engine) {
    while (texts_.size() > kMaxTextTextures) {
        auto& old = textLru_.back();
        SDL_DestroyTexture(texts_[old].first.tex);
        texts_.erase(old);
        textLru_.pop_back();
    }
    ops_.clear();
    waiting_.clear();
    shown_.clear();
    for (Node* pass : engine.drawPasses()) {
        if (!pass->activeInHierarchy()) continue;
        float alpha = 1.0f;
        for (const Node* a = pass->parent(); a; a = a->parent()) alpha *= a->alpha();
        gather(engine, *pass, alpha, nullptr);
    }
    // Evictions happen here, never while a frame's operations point at textures.
    uploadPrepared();
    prepared_ = waiting_.empty();
    return prepared_;
}

void Renderer::execute(std::span<const Op> ops) {
    bool clipOn = false;
    SDL_Rect clip{};
    for (const Op& op : ops) {
        if (op.clipped != clipOn || (clipOn && !sameRect(op.clip, clip))) {
            clipOn = op.clipped;
            clip = op.clip;
            SDL_RenderSetClipRect(renderer_, clipOn ? &clip : nullptr);
        }
        draw(op);
    }
    if (clipOn) SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::draw(const Op& op) {
    if (direct_ && drawDirect(op)) return;
    if (op.kind == Op::Fill) {
        // A solid fill is stored, not blended: the software renderer's
        // blending fill costs ten times its plain one.
        SDL_SetRenderDrawBlendMode(renderer_, op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, op.r, op.g, op.b, op.a);
        SDL_RenderFillRectF(renderer_, &op.dst);
        return;
    }
    // An opaque picture at full alpha is copied, not blended: the same
    // pixels at a fraction of the software renderer's cost.
    SDL_SetTextureBlendMode(op.tex, op.opaque && op.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(op.tex, op.r, op.g, op.b);
    SDL_SetTextureAlphaMod(op.tex, op.a);
    const SDL_Rect* src = op.src.w > 0 ? &op.src : nullptr;
    // Copied pixel for pixel, the nearest texel is the exact one: GL's
    // software rasteriser then reads one texel a pixel instead of four.
    int tw = 0, th = 0;
    SDL_QueryTexture(op.tex, nullptr, nullptr, &tw, &th);
    const bool exact = pixelExact(op.dst, op.rotation, src ? src->w : tw, src ? src->h : th);
    SDL_SetTextureScaleMode(op.tex, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (op.rotation != 0) SDL_RenderCopyExF(renderer_, op.tex, src, &op.dst, op.rotation, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(renderer_, op.tex, src, &op.dst);
}

SDL_Surface* Renderer::softwareOutput() const {
    if (!software_) return nullptr;
    SDL_Surface* s = options_.surface;
    if (SDL_Window* window = s ? nullptr : SDL_RenderGetWindow(renderer_)) s = SDL_GetWindowSurface(window);
    const bool rgb32 = s && !SDL_MUSTLOCK(s) && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
                       s->format->Gmask == 0xFF00 && s->format->Bmask == 0xFF;
    return rgb32 ? s : nullptr;
}

bool Renderer::drawDirect(const Op& op) {
    const bool tinted = op.r != 255 || op.g != 255 || op.b != 255;
    int tw = 0, th = 0;
    Uint32 format = 0;
    if (op.kind == Op::Fill) {
        if (op.a == 255) return false;  // SDL stores those as fast
    } else {
        if (SDL_QueryTexture(op.tex, &format, nullptr, &tw, &th) != 0) return false;
        const bool whole = op.src.w == 0;
        if (!pixelExact(op.dst, op.rotation, whole ? tw : op.src.w, whole ? th : op.src.h)) return false;
        if (op.opaque && op.a == 255 && !tinted) return false;  // a plain copy: SDL's is a row copy
        if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    }
    // The rectangle on the surface: inside the viewport, the clip and the surface.
    const SDL_Rect& vp = directViewport_;
    SDL_Rect area{vp.x + int(std::lround(op.dst.x)), vp.y + int(std::lround(op.dst.y)), int(std::lround(op.dst.w)),
                  int(std::lround(op.dst.h))};
    const SDL_Rect placed = area;
    SDL_Rect bounds{std::max(0, vp.x), std::max(0, vp.y), 0, 0};
    bounds.w = std::min(vp.x + vp.w, direct_->w) - bounds.x;
    bounds.h = std::min(vp.y + vp.h, direct_->h) - bounds.y;
    if (!SDL_IntersectRect(&area, &bounds, &area)) return true;
    if (op.clipped) {
        const SDL_Rect clip{vp.x + op.clip.x, vp.y + op.clip.y, op.clip.w, op.clip.h};
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    void* texels = nullptr;
    int pitch = 0;
    if (op.kind == Op::Copy && SDL_LockTexture(op.tex, nullptr, &texels, &pitch) != 0) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
    auto* out = static_cast<std::uint8_t*>(direct_->pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(y) * direct_->pitch) + area.x;
        if (op.kind == Op::Fill) {
            blend::fill(row, area.w, Uint32(op.r) << 16 | Uint32(op.g) << 8 | op.b, op.a);
            continue;
        }
        const int sx = op.src.x + area.x - placed.x, sy = op.src.y + y - placed.y;
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(texels) +
                                                                  std::ptrdiff_t(sy) * pitch) + sx;
        blend::row(row, from, area.w, {op.r, op.g, op.b, op.a}, op.opaque || format == SDL_PIXELFORMAT_RGB888);
    }
    if (op.kind == Op::Copy) SDL_UnlockTexture(op.tex);
    ++directOps_;
    return true;
}

void Renderer::render() {
    keptOps_ = directOps_ = 0;
    // Operations are placed in the viewport (the letterboxed picture); the
    // kept layers are a texture of its size.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    const int ow = viewport.w, oh = viewport.h;
    direct_ = nullptr;
    std::size_t same = 0;
    while (same < ops_.size() && same < previous_.size() && ops_[same] == previous_[same]) ++same;
    // Nothing under the last operation that paints every pixel opaque can
    // show: the frame starts there, without clearing.
    std::size_t base = ops_.size();
    while (base > 0 && !coversOpaque(ops_[base - 1], ow, oh)) --base;
    const bool covered = base > 0;
    if (covered) --base;
    bool kept = false;
    if (options_.cacheStaticLayers && SDL_RenderTargetSupported(renderer_) && same > base) {
        if (prefixValid_ && prefixW_ == ow && prefixH_ == oh && prefixStart_ == base && same >= prefixLen_) {
            kept = true;
        } else if (same - base >= kMinKeptOps) {
            if (!prefix_ || prefixW_ != ow || prefixH_ != oh) {
                if (prefix_) SDL_DestroyTexture(prefix_);
                // Opaque, so a format without alpha serves where the renderer has one.
                prefix_ = SDL_CreateTexture(renderer_, opaqueFormat_ ? opaqueFormat_ : Uint32(SDL_PIXELFORMAT_ARGB8888),
                                            SDL_TEXTUREACCESS_TARGET, ow, oh);
                prefixW_ = ow, prefixH_ = oh;
            }
            if (prefix_ && SDL_SetRenderTarget(renderer_, prefix_) == 0) {
                if (!covered) {
                    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
                    SDL_RenderClear(renderer_);
                }
                execute(std::span(ops_).subspan(base, same - base));
                SDL_SetRenderTarget(renderer_, nullptr);
                SDL_SetTextureBlendMode(prefix_, SDL_BLENDMODE_NONE);
                prefixStart_ = base;
                prefixLen_ = same;
                kept = true;
            }
        }
    }
    prefixValid_ = kept;
    // The layers to draw, bottom first: the kept ones as one picture.
    frame_.clear();
    if (kept) {
        Op layers;
        layers.kind = Op::Copy;
        layers.tex = prefix_;
        layers.opaque = true;
        layers.dst = {0, 0, float(ow), float(oh)};
        frame_.push_back(layers);
        keptOps_ = prefixLen_;
    }
    frame_.insert(frame_.end(), ops_.begin() + std::ptrdiff_t(kept ? prefixLen_ : base), ops_.end());
    if (!covered && !kept) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // A black cover fading over an opaque bottom (a scene's fade) draws the
    // same pixels as the layers under it tinted, since blending is linear:
    // one screen of pixels instead of two.
    std::size_t cover = frame_.size();
    while (cover > 1 && !coversBlack(frame_[cover - 1], ow, oh)) --cover;
    std::span<const Op> above(frame_);
    direct_ = softwareOutput();
    directViewport_ = viewport;
    if ((covered || kept) && cover > 1) {
        const int dim = 255 - frame_[--cover].a;
        const Op bottom = frame_[0];
        for (std::size_t i = 0; i < cover; ++i) {
            Op& op = frame_[i];
            op.r = Uint8(op.r * dim / 255), op.g = Uint8(op.g * dim / 255), op.b = Uint8(op.b * dim / 255);
        }
        if (software_ && frame_[0].kind == Op::Copy && frame_[0].opaque) {
            // SDL's software blitter tints a picture at a third of the speed
            // it fades one over black: the same pixels, sooner.
            Op black;
            black.dst = {0, 0, float(ow), float(oh)};
            black.r = black.g = black.b = 0;
            draw(black);
            frame_[0] = bottom;
            frame_[0].a = Uint8(dim);
        }
        execute(std::span(frame_).first(cover));
        above = std::span(frame_).subspan(cover + 1);
    }
    execute(above);
    direct_ = nullptr;
    std::swap(previous_, ops_);
    ops_.clear();
    prepared_ = false;
}

void Renderer::draw(Engine& engine) {
    // A picture that arrived while the frame was gathered may be a texture
    // already: waiting on it would ask the cache for the copy it let go of.
    while (!prepare(engine))
        for (const RasterKey& key : waiting_)
            if (!pictures_.count(key)) cache_.wait(key);
    render();
}

void Renderer::releaseLayers() {
    if (prefix_) SDL_DestroyTexture(prefix_);
    prefix_ = nullptr;
    prefixW_ = prefixH_ = 0;
    prefixValid_ = false;
}

void Renderer::dropUnusedPictures() { dropPicturesOutside(previous_); }

void Renderer::dropPicturesNotPrepared() { dropPicturesOutside(ops_); }

void Renderer::dropPicturesOutside(const std::vector<Op>& frame) {
    std::set<std::uint64_t> used;
    for (const Op& op : frame) used.insert(op.texId);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (used.count(it->second.id)) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.tex);
        pictureBytes_ -= std::size_t(it->second.w) * std::size_t(it->second.h) * 4;
        it = pictures_.erase(it);
    }
}

std::vector<RasterKey> Renderer::scenePictures(Engine& engine) {
    std::vector<RasterKey> out;
    engine.forEachLive([&](Node& n) {
        if (n.hasImage() && !n.picture().path.empty()) {
            const Rect r = engine.screenRect(n);
            if (r.w > 0 && r.h > 0) out.push_back(keyFor(n.picture().path, r));
        }
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// The screenshots of a run share one surface, renderer and set of textures:
// a script takes several, mostly of scenes whose pictures it drew before.
struct ScreenshotTarget {
    SDL_Surface* surf = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    ScreenshotTarget(int w, int h) : surf(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (surf) sdl = SDL_CreateSoftwareRenderer(surf);
        // One frame at a time: no layers to keep between frames, and of the
        // pictures only what the frame being taken shows.
        if (sdl) renderer = std::make_unique<Renderer>(sdl, RasterCache::shared(), Renderer::Options{true, false, 0, surf});
    }
    ~ScreenshotTarget() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surf) SDL_FreeSurface(surf);
    }
};

}  // namespace

bool saveScreenshot(Engine& engine, const std::string& file) {
    static std::unique_ptr<ScreenshotTarget> target;
    const Vec2 size = engine.windowSize();
    if (!target || !target->surf || target->surf->w != int(size.x) || target->surf->h != int(size.y))
        target = std::make_unique<ScreenshotTarget>(int(size.x), int(size.y));
    if (!target->renderer) return false;
    // The picture inside its letterbox, between black bars.
    const Rect picture = engine.viewport();
    const SDL_Rect viewport{int(picture.x), int(picture.y), int(picture.w), int(picture.h)};
    SDL_RenderSetViewport(target->sdl, &viewport);
    target->renderer->draw(engine);
    SDL_RenderPresent(target->sdl);
    const bool ok = writePng(target->surf, file);
    if (!ok) log::error("cannot write screenshot " + file);
    return ok;
}

}  // namespace platform
