// Progress under a kill at every commit point: a playthrough is run again
// and again, each time "killed" (nothing more reaches the file) just before
// one more of its commits, and the save it leaves is checked as the next
// launch would find it. A kill may lose the last action, never half of one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "content/item_catalogue.h"
#include "inventory/combination.h"
#include "platform/app.h"
#include "platform/automation.h"
#include "platform/store.h"

namespace {

namespace fs = std::filesystem;
using Flags = std::map<std::string, int>;

// Plays `script` in a fresh data dir, halted at commit `haltAt` (0: never);
// returns what the file holds afterwards and, in `commits`, how many commit
// points the run passed.
Flags playKilledAt(const fs::path& script, int haltAt, int* commits = nullptr) {
    const fs::path dir = fs::temp_directory_path() / ("quorrin-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    KeyValueStore::HaltAtCommit(haltAt);
    {
        platform::HeadlessSession session(dir.string(), "SplashScene");
        platform::automation::Runner runner(session.engine());
        const auto r = runner.runFile(script.string());
        if (haltAt == 0) {
            EXPECT_TRUE(r.ok) << r.message;
        }
        if (commits) *commits = KeyValueStore::CommitsSoFar();
    }
    KeyValueStore::HaltAtCommit(0);
    Flags flags;
    KeyValueStore::Open(dir / "progress.sqlite3");
    for (const auto& [key, value] : KeyValueStore::All()) flags[key] = value;
    KeyValueStore::Close();
    fs::remove_all(dir);
    return flags;
}

int flag(const Flags& f, const std::string& key) {
    auto it = f.find(key);
    return it == f.end() ? 0 : it->second;
}
bool obtained(const Flags& f, const std::string& item) { return flag(f, "ITEM_GET_KEY_" + item) == 1; }
bool held(const Flags& f, const std::string& item) { return flag(f, "ITEM_HAVING_KEY_" + item) == 1; }
bool usedUp(const Flags& f, const std::string& item) { return obtained(f, item) && !held(f, item); }

class KillAtCommit : public ::testing::TestWithParam<const char*> {};

TEST_P(KillAtCommit, EveryKillLeavesAStateThePlayCanGoOnFrom) {
    const fs::path script = fs::path(QUORRIN_TEST_DATA) / ".." / "scripts" / GetParam();
    int total = 0;
    const Flags finished = playKilledAt(script, 0, &total);
    ASSERT_GT(total, 10);
    ASSERT_EQ(flag(finished, "STAGE_CLEAR_KEY_01"), 1);

    // states[k] is the save after k commits: what a kill at commit k+1 leaves.
    std::vector<Flags> states;
    for (int k = 1; k <= total; ++k) states.push_back(playKilledAt(script, k));
    states.push_back(finished);

    for (std::size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE("killed at commit " + std::to_string(k + 1) + " of " + std::to_string(total));
        const Flags& now = states[k];
        for (const std::string& item : Util::ItemList()) {
            EXPECT_FALSE(held(now, item) && !obtained(now, item)) << item << " held but never obtained";
            // Once used up, an item stays used up: a kill never makes an item
            // read as used before the game used it.
            if (k + 1 < states.size()) {
                EXPECT_FALSE(usedUp(now, item) && !usedUp(states[k + 1], item)) << item << " used up too early";
            }
        }
        for (const auto& c : inventory::kCombinations)
            if (usedUp(now, c.a) && usedUp(now, c.b)) {
                EXPECT_TRUE(obtained(now, c.result)) << c.a << " and " << c.b << " used up without " << c.result;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Playthroughs, KillAtCommit,
                         ::testing::Values("stage01/playthrough.qs"));

}  // namespace
