// Rasterises the SVG icon at one square size into a PNG (install-time art
// for desktops that do not draw SVG icons).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* raster = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!raster || raster->w != size || raster->h != size) {
        std::fprintf(stderr, "cannot rasterise %s at %d: %s\n", argv[1], size, IMG_GetError());
        return 1;
    }
    const int rc = IMG_SavePNG(raster, argv[3]) == 0 ? 0 : 1;
    SDL_FreeSurface(raster);
    return rc;
}
