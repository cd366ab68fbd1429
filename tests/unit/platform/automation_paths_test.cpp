// Expectations that name things: a path, key or effect that names nothing in
// the game must fail and say which step is wrong, so a misspelt check can
// never pass; a well-formed path to an object not built yet is hidden.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app.h"
#include "platform/automation.h"

namespace {

struct Case {
    const char* line;
    const char* failure;  // nullptr: passes
};

class AutomationPathsTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("quorrin-paths-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        session_ = new platform::HeadlessSession(dir_.string(), "SplashScene");
        platform::automation::Runner(session_->engine()).wait(1);  // on the title screen
    }
    static void TearDownTestSuite() {
        delete session_;
        session_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
    static inline std::filesystem::path dir_;
    static inline platform::HeadlessSession* session_ = nullptr;
};

TEST_P(AutomationPathsTest, NamesSomethingOrSaysWhatIsWrong) {
    const Case& c = GetParam();
    platform::automation::Runner runner(session_->engine());
    ASSERT_EQ(session_->engine().sceneName(), "TitleScene");
    const auto r = runner.run(c.line);
    if (!c.failure) {
        EXPECT_TRUE(r.ok) << c.line << ": " << r.message;
    } else {
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.message.find(c.failure), std::string::npos) << c.line << ": " << r.message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Expectations, AutomationPathsTest,
    ::testing::Values(
        // Malformed: the class, a field, an index, a step into a plain object.
        Case{"expect hidden NoSuchClass", "NoSuchClass is no component class"},
        Case{"expect hidden NoSuchClass.x[3]", "NoSuchClass is no component class"},
        Case{"expect hidden TitleManager.noSuchField", "noSuchField"},
        Case{"expect visible TitleManager.noSuchField", "noSuchField"},
        Case{"expect hidden TitleManager.continueBtn[0]", "TitleManager.continueBtn is not an array"},
        Case{"expect hidden TitleManager.continueBtn[x]", "bad index in continueBtn[x]"},
        Case{"expect hidden Stage01_04.noField", "Stage01_04 binds no field noField"},
        Case{"expect hidden Stage01Scene.tutorial", "Stage01Scene.tutorial is an array: give an index"},
        Case{"expect hidden ClearView.noField", "ClearView binds no field noField"},
        // Well formed, not built on the title: hidden.
        Case{"expect hidden ClearView", nullptr},
        Case{"expect hidden Stage01_04.dark", nullptr},
        Case{"expect hidden Stage01Scene.tutorial[0].Base", nullptr},
        Case{"expect visible ClearView", "a live ClearView"},
        // Live and shown.
        Case{"expect visible TitleManager.continueBtn", nullptr},
        Case{"expect hidden TitleManager.continueBtn", "visible"},
        // Keys and effects that the game does not have.
        Case{"expect flag STAGE_CLEAR_KEY_01 0", nullptr},
        Case{"expect flag STAGE_CLEAR_KEY_1 0", "STAGE_CLEAR_KEY_1 is no progress key"},
        Case{"expect flag ITEM_GET_KEY_item_7 0", "ITEM_GET_KEY_item_7 is no progress key"},
        Case{"expect flag TUTO_04 0", "TUTO_04 is no progress key"},
        Case{"expect not-played door_unlock", nullptr},
        Case{"expect not-played door_unlok", "door_unlok is no sound effect"},
        Case{"expect played taap", "taap is no sound effect"}));

// An index past a live bound array names nothing, even for "hidden".
TEST(AutomationPaths, IndexOutsideTheBoundArrayFails) {
    const auto dir = std::filesystem::temp_directory_path() / ("quorrin-index-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        platform::HeadlessSession session(dir.string(), "SplashScene");
        platform::automation::Runner runner(session.engine());
        runner.wait(1);
        ASSERT_TRUE(runner.run("load StageSelectScene").ok);
        EXPECT_TRUE(runner.run("expect visible StageSelectManager.stage_on[0]").ok);
        const auto r = runner.run("expect hidden StageSelectManager.stage_on[10]");
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("StageSelectManager.stage_on[10] is outside the bound array of 10"), std::string::npos)
            << r.message;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
