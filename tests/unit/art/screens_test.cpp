// The screens contact sheet: screens.qs walks the game headless and renders
// each screen a player looks at long (the opening, the overlays, every room
// of stages 1-4 and their close-ups, the stage select, the battle, the
// title) at 1080x1920. Each must render whole and not blank; the test then
// lays them out on one sheet, build/screens/sheet.png, to look over.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app.h"

namespace fs = std::filesystem;

namespace {

const fs::path kScript = fs::path(__FILE__).parent_path() / "screens.qs";

// Distinct colours in a coarse grid of samples: a blank or one-colour frame has
// a handful, a drawn screen hundreds.
std::size_t coloursOf(SDL_Surface* s) {
    std::set<Uint32> seen;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += 16)
        for (int x = 0; x < s->w; x += 16) {
            Uint32 p = 0;
            std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            seen.insert(p);
        }
    SDL_UnlockSurface(s);
    return seen.size();
}

}  // namespace

TEST(ScreensContactSheet, EveryListedScreenRendersWholeAt1080x1920) {
    const fs::path out = fs::path(QUORRIN_BUILD_ASSETS).parent_path() / "screens";
    fs::remove_all(out);
    fs::create_directories(out / "screens");
    const fs::path data = out / "data";
    fs::create_directories(data);

    // The script names its pictures screens/NAME.png; they go under out.
    std::ifstream in(kScript);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> names;
    const std::regex shot(R"(^screenshot screens/(\w+)\.png$)");
    std::string script, line;
    while (std::getline(text, line)) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) {
            names.push_back(m[1]);
            line = "screenshot " + (out / "screens" / (m[1].str() + ".png")).string();
        }
        script += line + "\n";
    }
    ASSERT_GE(names.size(), 30u);
    const fs::path runnable = out / "screens.qs";
    std::ofstream(runnable) << script;

    platform::AppOptions options;
    options.engine.headless = true;
    options.engine.dataDir = data;
    options.launchScene = "SplashScene";  // as the game starts
    options.script = runnable.string();
    ASSERT_EQ(platform::runApp(options), 0);

    constexpr int kCellW = 270, kCellH = 480, kColumns = 8;
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kCellW * kColumns, kCellH * rows, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0x2B, 0x2A, 0x3A, 0xFF));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const fs::path file = out / "screens" / (names[i] + ".png");
        SDL_Surface* s = IMG_Load(file.string().c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, 1080);
        EXPECT_EQ(s->h, 1920);
        EXPECT_GT(coloursOf(s), 200u) << "looks blank";
        SDL_Rect cell{static_cast<int>(i % kColumns) * kCellW, static_cast<int>(i / kColumns) * kCellH, kCellW, kCellH};
        SDL_BlitScaled(s, nullptr, sheet, &cell);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(IMG_SavePNG(sheet, (out / "sheet.png").string().c_str()), 0);
    SDL_FreeSurface(sheet);
}
