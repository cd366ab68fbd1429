// A save that cannot be used at start-up: the game starts on a memory store
// and the player is told why, once, above the splash, and it stays told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/save_notice.h"
#include "platform/app.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace fs = std::filesystem;

TEST(SaveNoticeAtStart, AnUnusableSaveIsExplainedOnceAboveEveryScene) {
    const fs::path dir = fs::temp_directory_path() / ("quorrin-notice-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where the data folder should be";
    {
        platform::HeadlessSession session((dir / "blocker" / "data").string(), "SplashScene");
        platform::automation::Runner runner(session.engine());
        auto ok = [&](const std::string& line) {
            auto r = runner.run(line);
            EXPECT_TRUE(r.ok) << line << ": " << r.message;
        };
        ASSERT_EQ(KeyValueStore::CurrentTrouble(), KeyValueStore::Trouble::Unavailable);
        ok("wait 0.1");
        ok("expect visible SaveNotice.panel");
        ok("expect text SaveNotice.message \"保存ファイルが使えないため、\\nいまは進み具合を保存できません。\\n"
           "このまま遊べますが、\\n終了すると今回の分は残りません。\"");
        ok("tap SaveNotice.Close");
        ok("expect hidden SaveNotice.panel");
        // Play goes on in memory, and the title is reached as usual.
        ok("wait 3");
        ok("expect scene TitleScene");
        ok("set-flag STAGE_CLEAR_KEY_01 1");
        ok("expect flag STAGE_CLEAR_KEY_01 1");
        ok("expect hidden SaveNotice.panel");
        // Raised again (as a second failure would), it is not shown twice.
        KeyValueStore::SavingStopped(KeyValueStore::Trouble::DiskFull);
        ok("expect hidden SaveNotice.panel");
    }
    EXPECT_EQ(std::ifstream(dir / "blocker").peek(), 'a');  // the blocker is left alone
    fs::remove_all(dir);
}
