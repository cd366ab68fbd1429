// A stage as data: the layouts of its four rooms and the restore rules that
// bring a room back from saved progress when it is built
// (assets/stages/stageNN/stage.json):
//
//   {"format": 1,
//    "rooms": ["stages/stage01/room1", ...],            four room layouts
//    "restore": [{"room": 0, "when": "obtained", "item": "item_11", "call": "GetMenkyo2"},
//                {"room": 2, "when": "cleared", "stage": 1, "call": "DuctOpen"}, ...]}
//
// "when" is one of obtained, neverObtained, held, usedUp (item), cleared
// (stage), watched (story); an optional "and" holds a second test of the same
// form that must hold too ({"when": "watched", "story": 30}); "call" names an
// operation of the room's controller. Rules run in file order.
#pragma once

#include <string>
#include <vector>

struct RestoreRule {
    enum class Test { Obtained, NeverObtained, Held, UsedUp, StageCleared, StoryWatched };
    int room = 0;
    Test test = Test::Obtained;
    std::string item;  // item tests
    int number = 0;    // stage or story number
    std::string call;
    std::vector<RestoreRule> also;  // further tests that must hold ("and")

    bool holds() const;
};

struct StageData {
    std::vector<std::string> rooms;
    std::vector<RestoreRule> restore;
};

// Parses a stage file; every problem is reported as "FILE: /json/path: what",
// and a file with any problem gives no rooms and no rules.
StageData parseStageData(const std::string& jsonText, const std::string& fileName,
                         std::vector<std::string>& problems);
// Loads assets/stages/stageNN/stage.json (problems go to the error log).
StageData loadStageData(int stage);
