// Scene names, used verbatim as the scene identifiers of the layouts.
#pragma once

#include <string>

namespace Util {

inline constexpr char SPLASH_SCENE[] = "SplashScene";
inline constexpr char TITLE_SCENE[] = "TitleScene";
inline constexpr char STAGE_SELECT_SCENE[] = "StageSelectScene";
inline constexpr char BUTTLE_SCENE[] = "ButtleScene";
inline constexpr char ENDING_SCENE[] = "EndingScene";

inline constexpr int STAGE_COUNT = 10;

// "Stage01Scene" ... "Stage10Scene"; "" outside 1..10.
std::string StageSceneName(int stage);

}  // namespace Util
