// Stage data files: the parser's checks, and every shipped stage's rules
// naming operations its rooms really have.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app.h"
#include "platform/assets.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/store.h"
#include "stage/room_controller.h"
#include "stage/stage_data.h"
#include "stage/stage_scene.h"

// Each malformed file must give exactly one problem, made of the file name, the JSON path and the
// reason. The first case has the wrong format and also no rooms, so a bad format must not be
// followed by a second complaint about the rooms.
TEST(StageData, ReportsEveryProblemWithFileAndPath) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"format": 2})", "s.json: /format: expected format 1"},
        {R"({"format": 1, "rooms": ["a", "b"]})", "s.json: /rooms: expected four room layouts"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 0, "when": "seen", "item": "x", "call": "F"}]})",
         "s.json: /restore/0/when: expected obtained, neverObtained, held, usedUp, cleared or watched"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 0, "when": "neverObtained", "item": "x", "and": {"when": "watched"}, "call": "F"}]})",
         "s.json: /restore/0/and/story: expected a number"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 0, "when": "held", "item": "x", "and": 3, "call": "F"}]})",
         "s.json: /restore/0/and: expected an object"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 4, "when": "held", "item": "x", "call": "F"}]})",
         "s.json: /restore/0/room: expected a room position 0 to 3"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 1, "when": "usedUp", "call": "F"}]})",
         "s.json: /restore/0/item: an item test needs an item id"},
        {R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [{"room": 1, "when": "cleared", "stage": 1}]})",
         "s.json: /restore/0/call: expected the name of a room operation"},
        {"{broken", "s.json: /: invalid JSON"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        parseStageData(c.json, "s.json", problems);
        // ASSERT rather than EXPECT, because the next line reads problems[0], which does not exist
        // when the list is empty.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        // rfind with start position 0 finds the expected text only at the very beginning, so this
        // is a "starts with" test. Any detail the parser adds after it, such as on broken JSON,
        // does not matter.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
    std::vector<std::string> problems;
    // Three rules that must all be accepted and kept in file order, which is why the checks below
    // can go by index. The last one nests a second condition under "and".
    auto good = parseStageData(R"({"format": 1, "rooms": ["a","b","c","d"], "restore": [
        {"room": 2, "when": "cleared", "stage": 1, "call": "DuctOpen"},
        {"room": 0, "when": "watched", "story": 13, "call": "X"},
        {"room": 0, "when": "neverObtained", "item": "item_11", "and": {"when": "watched", "story": 30}, "call": "Y"}]})",
        "s.json", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(good.restore.size(), 3u);
    EXPECT_EQ(good.restore[2].test, RestoreRule::Test::NeverObtained);
    EXPECT_EQ(good.restore[2].item, "item_11");
    // The nested "and" object becomes an entry of the rule's own also list, not a fourth rule. Its
    // story 30 lands in number, the same field that holds the stage 1 of a cleared test.
    ASSERT_EQ(good.restore[2].also.size(), 1u);
    EXPECT_EQ(good.restore[2].also[0].test, RestoreRule::Test::StoryWatched);
    EXPECT_EQ(good.restore[2].also[0].number, 30);
    EXPECT_EQ(good.restore[0].test, RestoreRule::Test::StageCleared);
    EXPECT_EQ(good.restore[0].number, 1);
    EXPECT_EQ(good.restore[1].test, RestoreRule::Test::StoryWatched);
}

// Checks data against code: the rules are parsed from each stage's file, the stage is then really
// started, and each of its four rooms is asked whether it knows the operations named for it.
TEST(StageData, EveryRuleOfEveryStageCallsAnOperationOfItsRoom) {
    const auto dir = std::filesystem::temp_directory_path() / "quorrin-stage-data-test";
    std::filesystem::remove_all(dir);
    int checkedStages = 0;
    for (int stage = 1; stage <= 10; ++stage) {
        char path[64];
        std::snprintf(path, sizeof path, "stages/stage%02d/stage.json", stage);
        // Stages without a data file are skipped and not counted, so checkedStages holds only
        // those really tested.
        if (!platform::assets::find(path)) continue;
        std::vector<std::string> problems;
        StageData data = parseStageData(*platform::assets::readText(path), path, problems);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
        // Created inside the loop, so each stage gets its own engine, which ends with the pass
        // before the next one starts.
        platform::HeadlessSession session(dir.string(), "SplashScene");
        // Past the opening stories, so every room can be walked into.
        KeyValueStore::SetInt("STORY_WATCH_KEY_00", 1);
        KeyValueStore::SetInt("STORY_WATCH_KEY_01", 1);
        platform::automation::Runner runner(session.engine());
        runner.wait(1.0);  // through the splash to the title
        char scene[32];
        // The same name loads the scene and finds its controller: stage 3 gives "Stage03Scene" for
        // both.
        std::snprintf(scene, sizeof scene, "Stage%02dScene", stage);
        ASSERT_TRUE(runner.run(std::string("load ") + scene).ok);
        runner.wait(0.1);  // its creation runs before its first frame
        auto* controller = dynamic_cast<StageScene*>(session.engine().componentsNamed(scene).at(0));
        ASSERT_NE(controller, nullptr);
        for (int position = 0; position < 4; ++position) {
            // Position 0 needs no move, so three calls reach rooms 1, 2 and 3, each asked for only
            // after it has been entered.
            if (position > 0) controller->SelectRight();
            RoomController* room = controller->roomAt(position);
            ASSERT_NE(room, nullptr) << scene << " room " << position;
            for (const RestoreRule& rule : data.restore) {
                // The parser accepts only positions 0 to 3, so every accepted rule meets its room
                // in one of the four passes.
                if (rule.room == position) {
                    EXPECT_TRUE(room->hasOperation(rule.call)) << scene << ": " << rule.call;
                }
            }
        }
        ++checkedStages;
    }
    // Without this the test would pass having checked nothing, for example when the asset folder
    // is not found and all ten stages are skipped.
    EXPECT_GE(checkedStages, 1);
    std::filesystem::remove_all(dir);
}
