/*
 * Draws the sample ads with SDL, scaling their sizes to the window. It paints the client's list in
 * order, banners first, so an open full-screen ad covers them. Lettering goes through one helper
 * that centres it on a point.
 */
#include "platform/sdl/ad_placeholders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/ads_desktop.h"
#include "platform/sdl/renderer.h"

namespace platform {
namespace {

// Draws nothing when there is no font or the text can't be rendered. The surface and texture are
// made anew on each call and freed before returning.
void text(Renderer& r, const std::string& s, int px, float cx, float cy, SDL_Color c) {
    TTF_Font* f = r.font(px);
    if (!f) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), c);
    if (!surf) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r.sdl(), surf);
    // Rounded to whole pixels to keep the glyphs sharp: a text 101 pixels wide centred at 540
    // starts at 490, not 489.5.
    SDL_FRect dst{std::round(cx - surf->w / 2.0f), std::round(cy - surf->h / 2.0f), float(surf->w), float(surf->h)};
    SDL_RenderCopyF(r.sdl(), t, nullptr, &dst);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(surf);
}

}  // namespace

bool adCoversScreen(const DesktopAdClient& ads) {
    auto top = ads.visibleAd();
    return top && !isBannerFormat(top->format);
}

void drawAdPlaceholders(Renderer& r, const DesktopAdClient& ads, int width, int height) {
    // Ad sizes are in density-independent pixels; a phone is about 360 dp wide.
    const float dp = std::min(width / 360.0f, height / 640.0f);
    SDL_Renderer* sdl = r.sdl();
    for (const PlaceholderAd& ad : ads.visibleAds()) {
        if (isBannerFormat(ad.format)) {
            const AdSize s = adSize(ad.format);
            // Centred and resting on the bottom edge: at 1080×1920 dp is 3, so a 300×250 size
            // becomes 900×750 at x 90, y 1170.
            SDL_FRect box{(width - s.width * dp) / 2, height - s.height * dp, s.width * dp, s.height * dp};
            // The game's palette (night deep, brass deep, fog), so the stand-in
            // does not glare under a dark room.
            SDL_SetRenderDrawColor(sdl, 0x17, 0x15, 0x1D, 255);
            SDL_RenderFillRectF(sdl, &box);
            SDL_SetRenderDrawColor(sdl, 0x8C, 0x6A, 0x2A, 255);
            SDL_RenderDrawRectF(sdl, &box);
            text(r, ad.format == AdFormat::Banner ? "広告（サンプル）" : "広告（サンプル）300×250",
                 int(14 * dp), box.x + box.w / 2, box.y + box.h / 2, SDL_Color{0xA9, 0xB2, 0xC3, 255});
        } else {
            // Ink over the game, paper and fog lettering: the same palette.
            SDL_SetRenderDrawColor(sdl, 0x1E, 0x1B, 0x24, 245);
            SDL_FRect all{0, 0, float(width), float(height)};
            SDL_RenderFillRectF(sdl, &all);
            const bool rewarded = ad.format == AdFormat::Rewarded;
            text(r, rewarded ? "動画広告（サンプル）" : "全画面広告（サンプル）", int(22 * dp), width / 2.0f,
                 height * 0.45f, SDL_Color{0xED, 0xE6, 0xD6, 255});
            // Rounded up, so 1.2 seconds left shows 2, and 0 appears only when no time is left.
            text(r, "あと " + std::to_string(int(std::ceil(ad.remainingSeconds))) + " 秒", int(16 * dp), width / 2.0f,
                 height * 0.45f + 40 * dp, SDL_Color{0xA9, 0xB2, 0xC3, 255});
            if (!rewarded)
                text(r, "タップで閉じる", int(14 * dp), width / 2.0f, height * 0.45f + 80 * dp, SDL_Color{0xC9, 0xA2, 0x45, 255});
        }
    }
}

}  // namespace platform
