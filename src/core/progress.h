// Everything the game remembers between launches: integer flags in the
// preference store, one key per fact. These operations own the key schema;
// nothing else builds these keys.
#pragma once

#include <string>

namespace Util {

// "STAGE_CLEAR_KEY_" + stage (two digits); set when the stage is cleared.
bool isClearStage(int stage);
void saveStageClear(int stage);

// "STORY_WATCH_KEY_" + script id (two digits).
bool isWatchedStory(int id);
void saveWatchedStory(int id);

// "HINT_WATCH_KEY_" + stage (two digits) + "_" + hint id (two digits).
bool isWatchedHint(int st, int id);
void saveWatchedHint(int st, int id);

// "ITEM_GET_KEY_" + item id: obtained at least once (only the value 1 counts).
void saveGetItem(const std::string& name);
bool isGetItem(const std::string& name);

// "ITEM_HAVING_KEY_" + item id: held now (1) or used up / removed (0).
void saveHavingItem(const std::string& name);
void saveRemoveItem(const std::string& name);
bool isHavingItem(const std::string& name);

// "STORY_READ_KEY_" (story and battle scripts) or "POP_READ_KEY_" + script
// id (two digits) + "_" + line (two digits): the player has seen that line.
bool isReadLine(bool isStory, int id, int line);
void saveReadLine(bool isStory, int id, int line);

}  // namespace Util

// Fixed keys read and written directly by the screens that own them.
namespace Const {
inline constexpr char ALL_CLEAR_KEY[] = "ALL_CLEAR_KEY";
inline constexpr char CLEAR_REVIEW_KEY[] = "CLEAR_REVIEW_KEY";
}  // namespace Const
