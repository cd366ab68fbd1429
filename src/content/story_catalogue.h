// Every script of the game: story scenes, tap remarks ("pop" scripts) and
// the deduction-battle dialogue. The words live in
// assets/content/scripts/{story,battle,pop}.json, read once on the first
// builder call; the ids, speaker plates, spans and actions are checked as
// the file is read, so a text edit cannot silently break a scene.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "content/story_data.h"

namespace Util {

// Story scripts (GetStory); their ids double as story-watched flag numbers.
inline constexpr int STORY_ST01_01 = 0;
inline constexpr int STORY_ST01_02 = 1;
inline constexpr int STORY_ST02_01 = 2;
inline constexpr int STORY_ST03_01 = 3;
inline constexpr int STORY_ST04_01 = 4;
inline constexpr int STORY_ST04_02 = 5;
inline constexpr int STORY_ST05_01 = 6;
inline constexpr int STORY_ST06_01 = 7;
inline constexpr int STORY_ST07_01 = 8;
inline constexpr int STORY_ST07_02 = 9;
inline constexpr int STORY_ST08_01 = 10;
inline constexpr int STORY_ST09_01 = 11;
inline constexpr int STORY_ENDING = 12;
inline constexpr int STORY_BEFOREBUTTLE = 13;
inline constexpr int STORY_ST05_02 = 14;
inline constexpr int STORY_BEFOREGOAL = 15;
inline constexpr int STORY_ST09_02 = 16;
inline constexpr int STORY_ST09_03 = 17;
inline constexpr int STORY_ST10_GAMEOVER = 18;

// Battle scripts (GetButtle). 30 has no script: its flag marks the battle won.
inline constexpr int BUTTLE_FIRST = 19;
inline constexpr int BUTTLE_01 = 20;
inline constexpr int BUTTLE_01_OK = 21;
inline constexpr int BUTTLE_02_OK = 22;
inline constexpr int BUTTLE_03_OK = 23;
inline constexpr int BUTTLE_04_OK = 24;
inline constexpr int BUTTLE_05_OK = 25;
inline constexpr int BUTTLE_06_OK = 26;
inline constexpr int BUTTLE_07_OK = 27;
inline constexpr int BUTTLE_08_OK = 28;
inline constexpr int BUTTLE_NG = 29;
inline constexpr int BUTTLE_CLEAR = 30;
inline constexpr int BUTTLE_GAMEOVER = 31;
inline constexpr int BUTTLE_GAMEOVER2 = 32;

// Pop scripts (GetPop); their ids overlap the story ids, isStory tells them apart.
inline constexpr int POP_ST01_01 = 0;
inline constexpr int POP_ST01_02 = 1;
inline constexpr int POP_ST01_03 = 2;
inline constexpr int POP_ST01_04 = 3;
inline constexpr int POP_ST02_01 = 4;
inline constexpr int POP_ST02_02 = 5;
inline constexpr int POP_ST03_01 = 6;
inline constexpr int POP_ST03_02 = 7;
inline constexpr int POP_ST04_01 = 8;
inline constexpr int POP_ST04_02 = 9;
inline constexpr int POP_ST04_03 = 10;
inline constexpr int POP_ST04_04 = 11;
inline constexpr int POP_ST04_05 = 12;
inline constexpr int POP_ST05_01 = 13;
inline constexpr int POP_ST06_01 = 14;
inline constexpr int POP_ST06_02 = 15;
inline constexpr int POP_ST07_01 = 16;
inline constexpr int POP_ST07_02 = 17;
inline constexpr int POP_ST08_01 = 18;
inline constexpr int POP_ST09_01 = 19;
inline constexpr int POP_ST09_02 = 20;
inline constexpr int POP_ZENMAI = 21;
inline constexpr int POP_SMARTCHARGE = 22;
inline constexpr int POP_ST09_03 = 23;
inline constexpr int POP_ST10_01 = 24;

// Story actions a line can raise; the scene showing the script performs them.
inline constexpr int ACTION_01_DURO01 = 1;  // culprit portraits duro_01 … duro_05
inline constexpr int ACTION_01_DURO02 = 2;
inline constexpr int ACTION_01_DURO03 = 3;
inline constexpr int ACTION_01_DURO04 = 4;
inline constexpr int ACTION_01_DURO05 = 5;
inline constexpr int ACTION_01_CHANGE_BG = 6;
inline constexpr int ACTION_01_DURO_HIDE = 7;
inline constexpr int ACTION_01_DURO_BLACK = 8;
inline constexpr int ACTION_01_PLAYER = 9;
inline constexpr int ACTION_01_DON = 10;
inline constexpr int ACTION_01_STOP_BGM = 11;
inline constexpr int ACTION_01_DURO_SHOW = 12;
inline constexpr int ACTION_01_BUTTLE_BGM = 13;
inline constexpr int ACTION_01_ENDING_BGM = 14;

// Background colours of BgData::color_id.
inline constexpr int BG_COLOR_CREAR = 0;  // see-through
inline constexpr int BG_COLOR_BLACK = 1;
inline constexpr int BG_COLOR_WHITE = 2;

// Each call builds a new record owned by the caller; an id without a
// script gives one with the id, the family's isStory and empty lists.
std::unique_ptr<StoryData> GetStory(int id);   // ids 0–18
std::unique_ptr<StoryData> GetButtle(int id);  // ids 19–29, 31, 32
std::unique_ptr<StoryData> GetPop(int id);     // ids 0–24

}  // namespace Util

namespace content::story {

enum class ScriptFamily { Story, Battle, Pop };

// Parses one script file and checks every script in it. A problem is
// written to the error log as "<fileName>: <JSON pointer>: <what>"; the
// script it belongs to is left out (its builder then gives an empty
// script), the others still load. A file that does not parse yields none.
std::map<int, StoryData> loadScriptCatalogue(std::string_view jsonText, std::string_view fileName,
                                             ScriptFamily family);

// The asset path each family is read from.
std::string_view scriptFilePath(ScriptFamily family);

}  // namespace content::story
