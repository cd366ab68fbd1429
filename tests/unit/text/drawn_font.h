// The bundled font at one pixel size, measuring as the renderer draws.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>

#include "platform/assets.h"

// Holds one open font handle for the object's lifetime and closes it at the end, so copying is
// deleted to keep a single owner.
class DrawnFont {
public:
    explicit DrawnFont(int px) {
        if (TTF_WasInit() == 0) TTF_Init();
        font_ = TTF_OpenFont(platform::assets::find("fonts/ipaexg.ttf").value_or("").string().c_str(), px);
    }
    ~DrawnFont() {
        if (font_) TTF_CloseFont(font_);
    }
    DrawnFont(const DrawnFont&) = delete;
    DrawnFont& operator=(const DrawnFont&) = delete;

    TTF_Font* get() const { return font_; }
    float width(std::string_view s) const {
        int w = 0, h = 0;
        // The view is copied first because SDL_ttf needs a null-terminated string, which a slice
        // of a longer text is not.
        TTF_SizeUTF8(font_, std::string(s).c_str(), &w, &h);
        return static_cast<float>(w);
    }

private:
    TTF_Font* font_ = nullptr;
};
