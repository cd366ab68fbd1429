// The key schema of the progress flags: each operation's key, the value it
// writes, the test it applies on read and the "key:" line before the access.
#include "core/progress.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/log.h"
#include "platform/store.h"

namespace fs = std::filesystem;

namespace {

// Opens an empty store for each test, calls the Util flag functions and looks at the result from
// outside, through KeyValueStore and the recorded log. Some tests write through Util and read the
// raw key, others set the raw key and read through Util, which pins down both the spelling of the
// keys and the meaning of the stored numbers. The log switch and the store are shared by the whole
// process, so SetUp resets them and TearDown closes the store.
class CoreProgress : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("quorrin-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        ASSERT_TRUE(KeyValueStore::Open(dir / "progress.sqlite3"));
        platform::log::setEnabled(true);
        platform::log::clearRecorded();
    }
    void TearDown() override {
        // The store is closed first so that its database file is no longer open when the directory
        // goes.
        KeyValueStore::Close();
        fs::remove_all(dir);
    }
    fs::path dir;
};

}  // namespace

TEST_F(CoreProgress, WritesUseTheExactKeysAndLogThemFirst) {
    struct Case {
        std::function<void()> write;
        std::string key;
        int value;
    };
    // Numbers are padded to two digits, so stage 1 ends in 01 and hint (10, 3) in 10_03. Item
    // names are appended unchanged, which is why item_103 keeps three digits.
    const Case cases[] = {
        {[] { Util::saveStageClear(1); }, "STAGE_CLEAR_KEY_01", 1},
        {[] { Util::saveStageClear(10); }, "STAGE_CLEAR_KEY_10", 1},
        {[] { Util::saveWatchedStory(0); }, "STORY_WATCH_KEY_00", 1},
        {[] { Util::saveWatchedStory(5); }, "STORY_WATCH_KEY_05", 1},
        {[] { Util::saveWatchedStory(30); }, "STORY_WATCH_KEY_30", 1},
        {[] { Util::saveWatchedHint(10, 3); }, "HINT_WATCH_KEY_10_03", 1},
        {[] { Util::saveWatchedHint(3, 2); }, "HINT_WATCH_KEY_03_02", 1},
        {[] { Util::saveGetItem("item_02"); }, "ITEM_GET_KEY_item_02", 1},
        {[] { Util::saveHavingItem("item_94"); }, "ITEM_HAVING_KEY_item_94", 1},
        {[] { Util::saveHavingItem("item_103"); }, "ITEM_HAVING_KEY_item_103", 1},
    };
    for (const Case& c : cases) {
        platform::log::clearRecorded();
        c.write();
        // The fallback of -1 is a value no case writes, so a missing key cannot pass for a stored
        // one.
        EXPECT_EQ(KeyValueStore::GetInt(c.key, -1), c.value) << c.key;
        EXPECT_EQ(platform::log::recorded(), std::vector<std::string>{"key:" + c.key}) << c.key;
    }
    // Exactly these keys and nothing else were written.
    EXPECT_EQ(KeyValueStore::All().size(), std::size(cases));
}

TEST_F(CoreProgress, ReadsApplyTheirOwnTestToTheStoredValue) {
    struct Case {
        std::string key;
        std::function<bool()> read;
        bool atZero, atOne, atTwo;
    };
    // Stage, story and hint flags count anything but 0; the item flags only 1.
    const Case cases[] = {
        {"STAGE_CLEAR_KEY_09", [] { return Util::isClearStage(9); }, false, true, true},
        {"STORY_WATCH_KEY_13", [] { return Util::isWatchedStory(13); }, false, true, true},
        {"HINT_WATCH_KEY_01_01", [] { return Util::isWatchedHint(1, 1); }, false, true, true},
        {"ITEM_GET_KEY_item_35", [] { return Util::isGetItem("item_35"); }, false, true, false},
        {"ITEM_HAVING_KEY_item_35", [] { return Util::isHavingItem("item_35"); }, false, true, false},
    };
    for (const Case& c : cases) {
        platform::log::clearRecorded();
        // This read must come before the first SetInt below, while the key does not exist yet.
        EXPECT_FALSE(c.read()) << c.key << " absent";
        EXPECT_EQ(platform::log::recorded(), std::vector<std::string>{"key:" + c.key});
        // The value 2 separates the two kinds of test: a stage flag of 2 reads as true because it
        // is not 0, an item flag of 2 as false because it is not 1.
        for (auto [value, want] : {std::pair{0, c.atZero}, {1, c.atOne}, {2, c.atTwo}}) {
            KeyValueStore::SetInt(c.key, value);
            EXPECT_EQ(c.read(), want) << c.key << " = " << value;
        }
    }
}

TEST_F(CoreProgress, RemovingAnItemKeepsItsKeyAtZeroAndLeavesObtainedAlone) {
    // Never picked up: the held key appears with 0.
    Util::saveRemoveItem("item_40");
    // Getting 0 and not the fallback -1 proves that the key was really written.
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_40", -1), 0);
    EXPECT_FALSE(Util::isHavingItem("item_40"));
    EXPECT_FALSE(Util::isGetItem("item_40"));
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_GET_KEY_item_40", -1), -1);

    // Picked up, then used: obtained stays, held goes (used up).
    Util::saveGetItem("item_02");
    Util::saveHavingItem("item_02");
    Util::saveRemoveItem("item_02");
    EXPECT_TRUE(Util::isGetItem("item_02"));
    EXPECT_FALSE(Util::isHavingItem("item_02"));
    // Removal is not final: saving the item as held again turns the 0 back into 1.
    Util::saveHavingItem("item_02");
    EXPECT_TRUE(Util::isHavingItem("item_02"));
}

TEST_F(CoreProgress, NothingIsLoggedWhileTheDebugLogIsOff) {
    platform::log::setEnabled(false);
    Util::saveStageClear(2);
    // Only the log line is dropped; the write and the read still work.
    EXPECT_TRUE(Util::isClearStage(2));
    platform::log::setEnabled(true);
    EXPECT_TRUE(platform::log::recorded().empty());
}
