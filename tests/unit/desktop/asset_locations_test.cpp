// Where an installed or a development copy of the game reads its assets.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/asset_locations.h"

namespace fs = std::filesystem;
using platform::assets::defaultRoots;
using platform::assets::systemCopy;

namespace {
// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};
}  // namespace

TEST(AssetLocations, BuildTreesUnlessInstalledOnlyAndAnExplicitFolderAlone) {
    ScopedEnv noExplicit("QUORRIN_ASSETS", nullptr);
    {
        // The test program has no installed data beside it: the build and source trees.
        ScopedEnv dev("QUORRIN_INSTALLED_ONLY", nullptr);
        EXPECT_EQ(defaultRoots(), (std::vector<fs::path>{QUORRIN_BUILD_ASSETS, QUORRIN_SOURCE_ASSETS}));
    }
    {
        ScopedEnv installedOnly("QUORRIN_INSTALLED_ONLY", "1");
        EXPECT_TRUE(defaultRoots().empty());
    }
    {
        ScopedEnv off("QUORRIN_INSTALLED_ONLY", "0");
        EXPECT_EQ(defaultRoots().size(), 2u);
    }
    ScopedEnv explicitFolder("QUORRIN_ASSETS", "/opt/quorrin-assets");
    EXPECT_EQ(defaultRoots(), (std::vector<fs::path>{"/opt/quorrin-assets"}));
}

TEST(AssetLocations, OnlyTheFontHasASystemCopy) {
    // The build copies the font from the system package, so it is installed here.
    const fs::path system = QUORRIN_SYSTEM_FONT;
    ASSERT_TRUE(fs::is_regular_file(system));
    EXPECT_EQ(systemCopy("fonts/ipaexg.ttf"), system);
    EXPECT_EQ(systemCopy("fonts/other.ttf"), std::nullopt);
    EXPECT_EQ(systemCopy("layouts/scenes/TitleScene.json"), std::nullopt);
}
