// The game played with its assets in memory, reachable only through an
// SDL_RWops source, as an APK's are: the asset folders point at an empty
// directory, so any read that went past the source would find nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/assets.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/sdl/renderer.h"

namespace fs = std::filesystem;
namespace assets = platform::assets;

namespace {

// Reads every asset into memory, points the asset roots at an empty folder and installs a source
// that serves the bytes through SDL streams. The test then plays from the splash screen into the
// first stage, and the fixture notes each path that was opened. The roots and the source are
// global to the program, so the order matters: the files are read while the real roots are still
// set, and TearDown puts everything back. The proof is in three parts: the commands succeed, the
// log has no complaint about loading, and the expected kinds of file were opened.
class AssetSource : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quorrin-asset-source-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "empty");
        savedRoots_ = assets::roots();
        // Every asset into memory, the first root winning as the folders do.
        for (const auto& root : savedRoots_) {
            // With the error code, a root that can't be opened gives an end iterator and is passed
            // over instead of throwing.
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); ++it) {
                if (!it->is_regular_file()) continue;
                // Keys are relative to the root with forward slashes, as in "fonts/ipaexg.ttf",
                // the form in which the source is asked for them.
                const std::string path = fs::relative(it->path(), root).generic_string();
                if (files_.count(path)) continue;
                auto bytes = assets::readBytes(it->path());
                ASSERT_TRUE(bytes) << it->path();
                files_[path] = std::move(*bytes);
            }
        }
        // Checks one known file before the real roots go away, so an empty collection fails here
        // and not later as a puzzling error in the game.
        ASSERT_TRUE(files_.count("fonts/ipaexg.ttf"));
        assets::setRoots({dir_ / "empty"});
        assets::setSource({
            [this](const std::string& path) -> SDL_RWops* {
                auto it = files_.find(path);
                if (it == files_.end()) return nullptr;
                // Noted only once the file is found, so opened_ lists what was served and not what
                // was merely asked for.
                opened_.insert(path);
                // SDL doesn't copy this memory. The bytes must outlive the stream, which holds
                // because files_ isn't changed after SetUp.
                return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
            },
            [this](const std::string& folder) {
                std::vector<std::string> out;
                // Lists direct children only: for "Audio", "Audio/SEData.json" is returned, but a
                // file in "Audio/BGM" is not.
                for (const auto& [path, bytes] : files_)
                    if (fs::path(path).parent_path().generic_string() == folder) out.push_back(path);
                return out;
            },
        });
    }
    void TearDown() override {
        // Both callbacks hold a pointer to this fixture, so they have to be gone before it is
        // destroyed.
        assets::setSource({});
        assets::setRoots(savedRoots_);
        fs::remove_all(dir_);
    }
    // The length is compared first, because a path shorter than the ending would make the unsigned
    // subtraction wrap round.
    bool openedAny(const std::string& ending) const {
        for (const auto& p : opened_)
            if (p.size() >= ending.size() && p.compare(p.size() - ending.size(), ending.size(), ending) == 0) return true;
        return false;
    }

    fs::path dir_;
    std::vector<fs::path> savedRoots_;
    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::set<std::string> opened_;
};

}  // namespace

TEST_F(AssetSource, TheGamePlaysFromAnRWopsSourceAlone) {
    platform::log::clearRecorded();
    {
        // The save data goes under the temporary folder too, so the game starts as new. The
        // enclosing block ends the session before the log is read, which brings lines written at
        // shutdown into the check.
        platform::HeadlessSession session((dir_ / "data").string(), "SplashScene");
        platform::automation::Runner runner(session.engine());
        for (const char* line : {"wait 1", "expect scene TitleScene", "clear-log", "tap TitleManager.SelectNewGame",
                                 "expect played tap", "wait 0.5", "expect scene Stage01Scene", "expect story story:0",
                                 "finish-story", "tap Stage01Scene.tutorial[0].Hide", "tap Stage01_01.SelectCloseDoor00",
                                 "tap Stage01_01.SelectDoor", "finish-story", "expect bgm stage07"}) {
            auto r = runner.run(line);
            // Each command relies on the state left by the one before, so the first failure ends
            // the test.
            ASSERT_TRUE(r.ok) << line << ": " << r.message;
        }
        const fs::path shot = dir_ / "room.png";
        ASSERT_TRUE(platform::saveScreenshot(session.engine(), shot.string()));
        // The frame has the room's art and the story's text on it, not a blank.
        SDL_Surface* s = IMG_Load(shot.string().c_str());
        ASSERT_NE(s, nullptr);
        // Four bytes per pixel are needed for the sampling below, where pitch / 4 is the length of
        // a row in pixels.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        std::set<Uint32> colours;
        // Every seventh pixel of every seventh row is enough to count colours; a frame of 1080 by
        // 1920 would give 155 * 275 = 42625 samples.
        for (int y = 0; y < rgba->h; y += 7)
            for (int x = 0; x < rgba->w; x += 7)
                colours.insert(static_cast<const Uint32*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
        SDL_FreeSurface(rgba);
        EXPECT_GT(colours.size(), 200u);
    }
    for (const std::string& line : platform::log::recorded()) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        EXPECT_EQ(line.find("unreadable"), std::string::npos) << line;
    }
    for (const char* kind : {".json", ".svg", ".ttf", "fonts/ipaexg.ttf", "Audio/SEData.json", "layouts/scenes/Stage01Scene.json"})
        EXPECT_TRUE(openedAny(kind)) << kind;
    EXPECT_TRUE(openedAny(".wav") || openedAny(".ogg"));
    bool music = false;
    // rfind with position 0 tests for a prefix. Music is looked for by folder, since a sound
    // effect alone could satisfy the check on endings above.
    for (const auto& p : opened_) music = music || p.rfind("Audio/BGM/", 0) == 0;
    EXPECT_TRUE(music);
}
