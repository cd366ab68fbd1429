/*
 * Builds stage scene names from a number: 3 gives "Stage03Scene", 11 gives "".
 */
#include "core/scene_names.h"

#include <cstdio>

namespace Util {

std::string StageSceneName(int stage) {
    if (stage < 1 || stage > STAGE_COUNT) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "Stage%02dScene", stage);
    return buf;
}

}  // namespace Util
