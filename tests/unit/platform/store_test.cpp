/*
 * Drives the static KeyValueStore on a real SQLite file and judges it in three ways: by reading
 * back through the store, by reading the file through a second connection, and by searching the
 * recorded log. The store and the log are shared by the whole process, so the fixture clears the
 * log and picks a fresh folder before each test, then closes the store before deleting that
 * folder. The tests go from plain reads and writes, through damaged files that are moved aside and
 * replaced, to saves that cannot be written, where values live on in memory.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so a
// comparison with non-empty content also proves that the file exists.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and adds no newline; embedded zero bytes are written too, because the
// string carries its own length. The stream closes on return, so the bytes are in the file before
// a following Open looks at it. The folder must already exist.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL through a connection of its own, creating the database if it is missing. It must return
// void because ASSERT_EQ leaves the function with a bare return; a failed open therefore ends only
// this helper, not the calling test.
void execOn(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// Reads a key through a separate connection: sees only committed data.
std::optional<long long> committedValue(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it has to be closed on
        // this path too.
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_stmt* st = nullptr;
    std::optional<long long> out;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        // Binding with an explicit length passes quotes, newlines and UTF-8 as plain data.
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // The result stays nullopt when the key is absent, but also when the file cannot be opened
        // or has no usable prefs table. A nullopt check alone does not tell these apart.
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Both fragments must occur in the same recorded line, in either order. Two separate lines holding
// one fragment each do not count.
bool loggedLineWith(const std::string& a, const std::string& b) {
    const auto& lines = platform::log::recorded();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
    });
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test processes running at the same time, and the counter
        // separates tests within one process. The folder is only named here, not created.
        dir = fs::temp_directory_path() /
              ("quorrin-store-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can be reused, so an earlier run that was cut short may have left a folder
        // of the same name.
        fs::remove_all(dir);
        file = dir / "data" / "prefs.db";
        // Without this, a line logged by an earlier test could satisfy loggedLineWith.
        platform::log::clearRecorded();
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT leaves the store open, so it is closed here before
        // its file is deleted and before the next test starts.
        KeyValueStore::Close();
        fs::remove_all(dir);
    }

    // A real store with enough keys to span several pages.
    void makeBigStore() {
        ASSERT_TRUE(KeyValueStore::Open(file));
        // Each key is 62 to 64 bytes long (21 of prefix, 1 to 3 digits, 40 of padding), so the
        // keys alone take about 25 KB, more than six pages of 4096 bytes. The value equals the
        // item number, which lets a test check a single key.
        for (int i = 0; i < 400; ++i)
            KeyValueStore::SetInt("ITEM_HAVING_KEY_item_" + std::to_string(i) + std::string(40, 'x'), i);
        KeyValueStore::Close();
    }

    fs::path dir;
    fs::path file;
};

TEST_F(KeyValueStoreTest, ReadsDefaultsAndRoundTripsValues) {
    ASSERT_TRUE(KeyValueStore::Open(file));  // creates the missing folders
    EXPECT_TRUE(KeyValueStore::IsOpen());
    EXPECT_TRUE(fs::is_regular_file(file));

    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_01", 0), 0);
    // A second default for the same missing key shows that the first read did not store its own
    // default.
    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_01", -7), -7);

    // Covers both ends of the int range. The default 42 is not among the values, so a lost write
    // cannot pass as a stored one.
    for (int v : {1, 0, -1, INT_MAX, INT_MIN, 123456789}) {
        KeyValueStore::SetInt("K", v);
        EXPECT_EQ(KeyValueStore::GetInt("K", 42), v);
    }
    // Writing 0 keeps the key (with value 0): the default no longer applies.
    KeyValueStore::SetInt("ITEM_HAVING_KEY_item_94", 0);
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_94", 5), 0);
}

TEST_F(KeyValueStoreTest, EachWriteIsCommittedBeforeTheCallReturns) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("TUTO_01", 1);
    // Checked while the store is still open, so the value must already be committed and not merely
    // visible to the store's own connection.
    EXPECT_EQ(committedValue(file, "TUTO_01"), 1);
    KeyValueStore::SetInt("TUTO_01", 0);
    EXPECT_EQ(committedValue(file, "TUTO_01"), 0);
    KeyValueStore::DeleteAll();
    EXPECT_EQ(committedValue(file, "TUTO_01"), std::nullopt);
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("STORY_WATCH_KEY_00", 1);
    KeyValueStore::SetInt("SOUND_CONFIG", -3);
    KeyValueStore::Close();
    EXPECT_FALSE(KeyValueStore::IsOpen());

    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("STORY_WATCH_KEY_00", 0), 1);
    EXPECT_EQ(KeyValueStore::GetInt("SOUND_CONFIG", 0), -3);
    EXPECT_FALSE(loggedLineWith("preference store", "unreadable"));
}

TEST_F(KeyValueStoreTest, KeysAreDataNeverSql) {
    const std::vector<std::string> keys = {
        "it's",       "say \"hi\"", "'); DROP TABLE prefs; --", "キー_鍵", "emoji😀",
        "with space", "%_*",        "",                          "a\nb",
    };
    ASSERT_TRUE(KeyValueStore::Open(file));
    // The value is the key's index plus 10, so "with space" at index 5 gets 15. No key shares a
    // value with another or with the default -1, and a mix-up between keys would show.
    for (std::size_t i = 0; i < keys.size(); ++i) KeyValueStore::SetInt(keys[i], static_cast<int>(i) + 10);
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(file));

    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(KeyValueStore::GetInt(keys[i], -1), static_cast<int>(i) + 10) << keys[i];
    // A key that merely looks like another under LIKE or case folding is its own key.
    EXPECT_EQ(KeyValueStore::GetInt("%", -1), -1);
    EXPECT_EQ(KeyValueStore::GetInt("IT'S", -1), -1);

    auto all = KeyValueStore::All();
    // The count rules out extra rows; the loop below then traces each row back to its key and
    // recomputes the value from the key's position.
    ASSERT_EQ(all.size(), keys.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    for (const auto& [key, value] : all) {
        auto it = std::find(keys.begin(), keys.end(), key);
        ASSERT_NE(it, keys.end()) << key;
        EXPECT_EQ(value, static_cast<int>(it - keys.begin()) + 10);
    }
}

TEST_F(KeyValueStoreTest, DeleteAllRemovesEveryKeyDurably) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("ALL_CLEAR_KEY", 1);
    KeyValueStore::SetInt("TUTO_03", 1);
    KeyValueStore::SetInt("SOUND_CONFIG", 1);
    KeyValueStore::DeleteAll();
    EXPECT_TRUE(KeyValueStore::All().empty());
    EXPECT_EQ(KeyValueStore::GetInt("ALL_CLEAR_KEY", 0), 0);

    KeyValueStore::SetInt("STORY_WATCH_KEY_01", 1);  // still writable afterwards
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::All(), (std::vector<std::pair<std::string, int>>{{"STORY_WATCH_KEY_01", 1}}));
}

TEST_F(KeyValueStoreTest, UseWhileClosedGivesDefaultsAndDropsWritesWithAnError) {
    // Nothing is open at this point, so this also checks that closing a closed store does no harm.
    KeyValueStore::Close();
    EXPECT_EQ(KeyValueStore::GetInt("TUTO_02", 9), 9);
    EXPECT_TRUE(loggedLineWith("not open", "TUTO_02"));
    // The write below must log its own line; the line left by GetInt names the same key and would
    // match as well.
    platform::log::clearRecorded();
    KeyValueStore::SetInt("TUTO_02", 1);
    EXPECT_TRUE(loggedLineWith("not open", "TUTO_02"));
    platform::log::clearRecorded();
    KeyValueStore::DeleteAll();
    EXPECT_TRUE(loggedLineWith("not open", "delete"));
    EXPECT_TRUE(KeyValueStore::All().empty());

    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("TUTO_02", 0), 0);  // the dropped write left nothing
}

TEST_F(KeyValueStoreTest, ReopeningAnotherFileSwitchesStores) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("A", 1);
    // Opens the second file without a Close in between: Open itself has to let go of the first
    // store.
    ASSERT_TRUE(KeyValueStore::Open(dir / "other.db"));
    EXPECT_EQ(KeyValueStore::GetInt("A", 0), 0);
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_EQ(KeyValueStore::GetInt("A", 0), 1);
}

// What is found at the store's path, and whether it must be moved aside.
struct BadFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

TEST_F(KeyValueStoreTest, UnreadableFilesAreMovedAsideAndReplaced) {
    const std::vector<BadFile> cases = {
        {"random bytes",
         [](const fs::path& f) {
             // A fixed seed makes mt19937 yield the same bytes on each run, so a failure can be
             // reproduced.
             std::mt19937 rng(7);
             std::string junk(8192, '\0');
             for (auto& c : junk) c = static_cast<char>(rng());
             writeBytes(f, junk);
         }},
        {"text file", [](const fs::path& f) { writeBytes(f, "STAGE_CLEAR_KEY_01=1\nSTAGE_CLEAR_KEY_02=1\n"); }},
        {"header only", [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3") + '\0'); }},
        {"SQLite header then garbage",
         [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3") + '\0' + std::string(5000, '\x7f')); }},
        {"prefs table of the wrong shape",
         [](const fs::path& f) { execOn(f, "CREATE TABLE prefs (name TEXT, amount REAL, extra BLOB)"); }},
        {"prefs with the key as a plain column",
         [](const fs::path& f) { execOn(f, "CREATE TABLE prefs (key TEXT, value INTEGER)"); }},
        {"another program's database", [](const fs::path& f) { execOn(f, "CREATE TABLE songs (title TEXT)"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the previous case's .corrupt-1. If it stayed, the next file would be moved
        // to a higher number and the check below would look at the old one.
        fs::remove_all(dir);
        fs::create_directories(file.parent_path());
        c.make(file);
        const bool wasFolder = fs::is_directory(file);
        const std::string before = wasFolder ? "" : readBytes(file);
        platform::log::clearRecorded();

        ASSERT_TRUE(KeyValueStore::Open(file));
        fs::path aside = file;
        // On a path, += appends text without a separator, giving prefs.db.corrupt-1 next to the
        // store; /= would name something inside it.
        aside += ".corrupt-1";
        ASSERT_TRUE(fs::exists(aside));
        if (!wasFolder) {
            // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of the failure
            // message.
            EXPECT_TRUE(readBytes(aside) == before);  // kept for inspection, untouched
        }
        // The aside name begins with the store's own path, so the path alone would match wherever
        // the aside name appears. The added space demands that the store's path is also named by
        // itself.
        EXPECT_TRUE(loggedLineWith(file.string() + " ", aside.string()));

        EXPECT_TRUE(KeyValueStore::All().empty());
        KeyValueStore::SetInt("STAGE_CLEAR_KEY_01", 1);
        KeyValueStore::Close();
        ASSERT_TRUE(KeyValueStore::Open(file));
        EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_01", 0), 1);
        KeyValueStore::Close();
    }
}

TEST_F(KeyValueStoreTest, DamagedStoreIsMovedAside) {
    // Overwrites from the given offset to the end and leaves the size unchanged. Opening for both
    // in and out is what keeps the existing content; out alone would truncate the file.
    const auto scribble = [](const fs::path& f, std::uintmax_t from) {
        std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(from));
        out << std::string(fs::file_size(f) - from, '\xAB');
    };
    // The cuts hit different places: 4096 + 100 leaves the first page whole and a stub of the
    // second, while 60 bytes is less than SQLite's 100-byte file header.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damage = {
        {"cut in half", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        {"cut after the first page", [](const fs::path& f) { fs::resize_file(f, 4096 + 100); }},
        {"cut inside the header", [](const fs::path& f) { fs::resize_file(f, 60); }},
        // The header and schema page are intact; only the data pages are not.
        {"data pages overwritten", [&](const fs::path& f) { scribble(f, 4096); }},
    };
    for (const auto& [name, hurt] : damage) {
        SCOPED_TRACE(name);
        fs::remove_all(dir);
        makeBigStore();
        // Makes sure the damage can bite: with more than 12288 bytes, even half the file reaches
        // past the first page, and there are data pages for the overwriting case to hit.
        ASSERT_GT(fs::file_size(file), 3 * 4096u);
        hurt(file);

        ASSERT_TRUE(KeyValueStore::Open(file));
        // The += works on a temporary copy, so the fixture's file path stays as it is.
        EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt-1"));
        EXPECT_TRUE(KeyValueStore::All().empty());
        KeyValueStore::Close();
    }
}

TEST_F(KeyValueStoreTest, EachCorruptionGetsItsOwnAsideName) {
    fs::create_directories(file.parent_path());
    for (int n = 1; n <= 3; ++n) {
        // Rounds two and three start with the store of the previous round still open; it must be
        // closed before its file is overwritten from outside.
        KeyValueStore::Close();
        writeBytes(file, "broken " + std::to_string(n));
        ASSERT_TRUE(KeyValueStore::Open(file));
        fs::path aside = file;
        // Files from earlier rounds stay in the folder, so in round 2 the name .corrupt-1 is taken
        // and "broken 2" must end up in .corrupt-2.
        aside += ".corrupt-" + std::to_string(n);
        EXPECT_EQ(readBytes(aside), "broken " + std::to_string(n));
    }
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    fs::create_directories(file.parent_path());
    // SQLite treats a file of zero length as a new, empty database, so there is nothing to rescue
    // here.
    writeBytes(file, "");
    ASSERT_TRUE(KeyValueStore::Open(file));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt-1"));
    KeyValueStore::SetInt("X", 3);
    EXPECT_EQ(KeyValueStore::GetInt("X", 0), 3);
}

TEST_F(KeyValueStoreTest, FileDamagedWhileOpenIsReplacedOnTheNextAccess) {
    makeBigStore();
    ASSERT_TRUE(KeyValueStore::Open(file));
    // Proves the store was healthy, and makes it read data pages before the file changes
    // underneath it.
    ASSERT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_7" + std::string(40, 'x'), -1), 7);
    // Another program scribbles over every page after the first, then
    // commits a change of its own, so the store's cached pages are stale.
    {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        // Skipping 4096 bytes spares the header and schema, so the statement run by execOn
        // afterwards can still open and update the file.
        f.seekp(4096);
        f << std::string(fs::file_size(file) - 4096, '\xAB');
    }
    execOn(file, "PRAGMA user_version = 5");
    platform::log::clearRecorded();
    // This write is the access that meets the damage. It must not be lost in the replacement: the
    // same call has to leave its value in the new store.
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_02", 1);
    EXPECT_TRUE(fs::exists(fs::path(file) += ".corrupt-1"));
    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_02", 0), 1);
    KeyValueStore::Close();
    ASSERT_TRUE(KeyValueStore::Open(file));
    // Only the rescued write is present after a reopen; the 400 old keys went aside with the
    // damaged file.
    EXPECT_EQ(KeyValueStore::All(), (std::vector<std::pair<std::string, int>>{{"STAGE_CLEAR_KEY_02", 1}}));
}

// Anything but a damaged file leaves the save alone: the game plays on from
// what could be read, in memory, says why once, and saves again next start.
TEST_F(KeyValueStoreTest, AnUnusableSaveIsKeptAndTheGamePlaysOnInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& dir)> make;  // returns the store path
    };
    const std::vector<Case> cases = {
        {"a folder where the file should be",
         [](const fs::path& d) {
             fs::create_directories(d / "prefs.db" / "inside");
             return d / "prefs.db";
         }},
        {"a file where its folder should be",
         [](const fs::path& d) {
             fs::create_directories(d);
             writeBytes(d / "blocker", "a file where a folder should be");
             return d / "blocker" / "prefs.db";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        const fs::path path = c.make(dir);
        int raised = 0;
        // The handler refers to the local counter, so it has to be removed before the counter goes
        // out of scope at the end of the case.
        const int token = KeyValueStore::SavingStopped.add([&](KeyValueStore::Trouble) { ++raised; });
        platform::log::clearRecorded();
        // Open reports success although nothing can be saved, because the store is still usable in
        // memory; CurrentTrouble carries the reason.
        EXPECT_TRUE(KeyValueStore::Open(path));
        EXPECT_EQ(KeyValueStore::CurrentTrouble(), KeyValueStore::Trouble::Unavailable);
        EXPECT_EQ(raised, 1);
        EXPECT_TRUE(loggedLineWith(path.string(), "progress cannot be saved"));
        KeyValueStore::SetInt("STAGE_CLEAR_KEY_01", 1);
        EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_01", 0), 1);  // the session stays consistent
        // The count was already 1 after Open. The write in between must not raise the event a
        // second time.
        EXPECT_EQ(raised, 1);
        KeyValueStore::SavingStopped.remove(token);
        KeyValueStore::Close();
        EXPECT_FALSE(fs::exists(fs::path(path) += ".corrupt-1"));
    }
    // The folder is cleared only at the start of a case, so the files of the last case are still
    // there to be checked.
    EXPECT_EQ(readBytes(dir / "blocker"), "a file where a folder should be");
}

// A save the player may not write (another user's file, a read-only copy) is
// read, played on in memory and never moved aside. Root may write anything,
// so under root the check runs in a child that gives up its privileges.
TEST_F(KeyValueStoreTest, ASaveWithoutWritePermissionIsReadAndKept) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_03", 1);
    KeyValueStore::Close();
    const auto before = readBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The unprivileged child must be able to pass through the outer folder. The inner one, set
    // next, stays writable for its owner alone, so under root the child can neither change the
    // save nor create files beside it.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    // The store was closed before the fork, since an SQLite connection must not be carried into a
    // child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit and so never runs TearDown, which would delete the folder the
    // parent still needs. Failed expectations in the child would not reach the parent either, so
    // the results travel in the exit status.
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Status
        // 10 cannot be confused with the checks below, whose bits add up to 7 at most.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        KeyValueStore::Open(file);
        int failures = 0;
        // Each check owns one bit, so several failures can be told apart: status 5 means wrong
        // trouble (1) and an inconsistent session (4).
        if (KeyValueStore::CurrentTrouble() != KeyValueStore::Trouble::NoPermission) failures |= 1;
        if (KeyValueStore::GetInt("STAGE_CLEAR_KEY_03", 0) != 1) failures |= 2;
        KeyValueStore::SetInt("STAGE_CLEAR_KEY_04", 1);
        if (KeyValueStore::GetInt("STAGE_CLEAR_KEY_04", 0) != 1) failures |= 4;
        KeyValueStore::Close();
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: trouble, 2: old progress unread, 4: session inconsistent, 10: setuid";
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt-1"));
    fs::permissions(file, fs::perms::owner_all);
}

// The disk fills during play: the write that failed and every later one
// carry on in memory (so the restore's mute flag still comes down), the
// player is told once, and what was saved before stays saved.
TEST_F(KeyValueStoreTest, AFullDiskDuringPlayKeepsTheSessionConsistent) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    KeyValueStore::SetInt("STAGE_CLEAR_KEY_01", 1);
    int raised = 0;
    const int token = KeyValueStore::SavingStopped.add([&](KeyValueStore::Trouble t) {
        EXPECT_EQ(t, KeyValueStore::Trouble::DiskFull);
        ++raised;
    });
    KeyValueStore::LimitGrowth(0);
    int i = 0;
    // Free room in the existing pages may take some writes first, so the loop goes on until one
    // fails; the limit of 5000 stops it if none does. The increment happens inside the call, which
    // leaves i naming the last key written, the one that hit the full disk.
    while (KeyValueStore::CurrentTrouble() == KeyValueStore::Trouble::None && i < 5000)
        KeyValueStore::SetInt("ITEM_GET_KEY_item_" + std::to_string(++i) + std::string(60, 'x'), 1);
    ASSERT_EQ(KeyValueStore::CurrentTrouble(), KeyValueStore::Trouble::DiskFull);
    EXPECT_EQ(raised, 1);
    // The write that failed must itself be readable, not only those that follow it.
    EXPECT_EQ(KeyValueStore::GetInt("ITEM_GET_KEY_item_" + std::to_string(i) + std::string(60, 'x'), 0), 1);
    KeyValueStore::SetInt("SOUND_CONFIG", 1);
    KeyValueStore::SetInt("SOUND_CONFIG", 0);
    // Expecting 0 with a default of -1 tells a stored 0 from a missing key, and shows that the
    // second write in memory replaced the first.
    EXPECT_EQ(KeyValueStore::GetInt("SOUND_CONFIG", -1), 0);
    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_01", 0), 1);
    KeyValueStore::SavingStopped.remove(token);
    KeyValueStore::Close();
    EXPECT_EQ(committedValue(file, "STAGE_CLEAR_KEY_01"), 1);
    // Closing does not push the values held in memory into the file.
    EXPECT_EQ(committedValue(file, "SOUND_CONFIG"), std::nullopt);
}

// The writes of one group land together or not at all, also when the disk
// fills in the middle of the group.
TEST_F(KeyValueStoreTest, AGroupLandsWholeOrNotAtAll) {
    ASSERT_TRUE(KeyValueStore::Open(file));
    {
        // The group lasts as long as this object, so the braces decide when the writes are
        // committed. The inner group ends first, and its end must not commit anything on its own.
        KeyValueStore::Group g;
        KeyValueStore::SetInt("ITEM_GET_KEY_item_12", 1);
        {
            KeyValueStore::Group inner;
            KeyValueStore::SetInt("ITEM_HAVING_KEY_item_12", 1);
        }
        EXPECT_EQ(committedValue(file, "ITEM_GET_KEY_item_12"), std::nullopt);  // not before the outer end
        EXPECT_EQ(KeyValueStore::GetInt("ITEM_HAVING_KEY_item_12", 0), 1);    // but seen inside
    }
    EXPECT_EQ(committedValue(file, "ITEM_GET_KEY_item_12"), 1);
    EXPECT_EQ(committedValue(file, "ITEM_HAVING_KEY_item_12"), 1);

    // Killed at the group's commit: none of it is on disk.
    KeyValueStore::HaltAtCommit(1);
    {
        KeyValueStore::Group g;
        KeyValueStore::SetInt("ITEM_HAVING_KEY_item_02", 0);
        KeyValueStore::SetInt("ITEM_HAVING_KEY_item_03", 0);
        KeyValueStore::SetInt("ITEM_GET_KEY_item_01", 1);
    }
    KeyValueStore::HaltAtCommit(0);
    EXPECT_EQ(committedValue(file, "ITEM_GET_KEY_item_01"), std::nullopt);
    // Both an early and the last write of the group are looked up, so a partly written group would
    // be noticed.
    EXPECT_EQ(committedValue(file, "ITEM_HAVING_KEY_item_02"), std::nullopt);

    // The disk fills inside a group: the whole group carries on in memory.
    KeyValueStore::LimitGrowth(0);
    {
        KeyValueStore::Group g;
        // Written before the space runs out. When a later write of the group fails, this earlier
        // one must move to memory along with it, although its own call met no error.
        KeyValueStore::SetInt("STAGE_CLEAR_KEY_02", 1);
        // These keys come to about 25 KB, far more than the free room left in a store this small.
        for (int i = 0; i < 400; ++i) KeyValueStore::SetInt(std::to_string(i) + std::string(60, 'y'), i);
    }
    EXPECT_EQ(KeyValueStore::CurrentTrouble(), KeyValueStore::Trouble::DiskFull);
    EXPECT_EQ(KeyValueStore::GetInt("STAGE_CLEAR_KEY_02", 0), 1);
    EXPECT_EQ(KeyValueStore::GetInt("399" + std::string(60, 'y'), 0), 399);
    KeyValueStore::Close();
    // Stays off the disk although it was readable in the session, while the group committed
    // earlier, checked next, is untouched.
    EXPECT_EQ(committedValue(file, "STAGE_CLEAR_KEY_02"), std::nullopt);
    EXPECT_EQ(committedValue(file, "ITEM_GET_KEY_item_12"), 1);
}

}  // namespace
