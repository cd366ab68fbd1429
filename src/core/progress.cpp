/*
 * Saves and looks up the player's progress as integers in KeyValueStore. The functions that save a
 * fact and those that look it up share one key builder, so the two sides cannot drift apart, and
 * all of them pass through read() or write(). A key that was never written reads as 0, hence as
 * not done. The name check registered at static initialisation repeats the schema as a regex, so a
 * changed key format has to be changed there as well.
 */
#include "core/progress.h"

#include <cstdio>
#include <regex>

#include "platform/automation.h"
#include "platform/log.h"
#include "platform/store.h"

namespace Util {
namespace {

// Pads but does not cut: 7 gives "07", 100 gives "100".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Every access writes its key to the debug log first, so a tester can follow
// exactly which facts a screen looked at.
int read(const std::string& key) {
    platform::log::debug("key:" + key);
    return KeyValueStore::GetInt(key, 0);
}

void write(const std::string& key, int value) {
    platform::log::debug("key:" + key);
    KeyValueStore::SetInt(key, value);
}

std::string stageKey(int stage) { return "STAGE_CLEAR_KEY_" + twoDigits(stage); }
std::string storyKey(int id) { return "STORY_WATCH_KEY_" + twoDigits(id); }
std::string hintKey(int st, int id) { return "HINT_WATCH_KEY_" + twoDigits(st) + "_" + twoDigits(id); }
std::string readKey(bool isStory, int id, int line) {
    return (isStory ? "STORY_READ_KEY_" : "POP_READ_KEY_") + twoDigits(id) + "_" + twoDigits(line);
}
std::string getKey(const std::string& name) { return "ITEM_GET_KEY_" + name; }
std::string havingKey(const std::string& name) { return "ITEM_HAVING_KEY_" + name; }

}  // namespace

bool isClearStage(int stage) { return read(stageKey(stage)) != 0; }
void saveStageClear(int stage) { write(stageKey(stage), 1); }

bool isWatchedStory(int id) { return read(storyKey(id)) != 0; }
void saveWatchedStory(int id) { write(storyKey(id), 1); }

bool isWatchedHint(int st, int id) { return read(hintKey(st, id)) != 0; }
void saveWatchedHint(int st, int id) { write(hintKey(st, id), 1); }

bool isReadLine(bool isStory, int id, int line) { return read(readKey(isStory, id, line)) != 0; }
void saveReadLine(bool isStory, int id, int line) { write(readKey(isStory, id, line), 1); }

void saveGetItem(const std::string& name) { write(getKey(name), 1); }
// Only 1 counts for items, while the stage, story, hint and line flags accept any non-zero value.
bool isGetItem(const std::string& name) { return read(getKey(name)) == 1; }

void saveHavingItem(const std::string& name) { write(havingKey(name), 1); }
// The key stays, with 0: "used up" is obtained and no longer held.
void saveRemoveItem(const std::string& name) { write(havingKey(name), 0); }
bool isHavingItem(const std::string& name) { return read(havingKey(name)) == 1; }

}  // namespace Util

namespace {
// Scripts may only name keys of the saved-progress schema above.
[[maybe_unused]] const bool progressKeysChecked = [] {
    // regex_match must cover the whole key, so STAGE_CLEAR_KEY_10 passes and STAGE_CLEAR_KEY_11
    // does not. The static regex is compiled once, on the first check.
    platform::automation::registerNameCheck("flag", [](const std::string& key) {
        static const std::regex schema(
            "(STAGE_CLEAR_KEY_(0[1-9]|10)|STORY_WATCH_KEY_[0-9]{2}|HINT_WATCH_KEY_(0[1-9]|10)_0[1-3]|"
            "ITEM_(GET|HAVING)_KEY_item_[0-9]{2,3}|(STORY|POP)_READ_KEY_[0-9]{2}_[0-9]{2,3}|"
            "ALL_CLEAR_KEY|CLEAR_REVIEW_KEY|SOUND_CONFIG|SOUND_OFF_KEY|TEXT_SPEED_KEY|TUTO_0[1-3])");
        return std::regex_match(key, schema);
    });
    return true;
}();
}  // namespace
