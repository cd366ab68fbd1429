// Damaged data files: a layout or stage file with a problem is refused whole,
// with the file (the included one, not its includer) and the JSON path named;
// a refused scene keeps the player where they are, with no cover left up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "stage/stage_data.h"
#include "unit/core/spine_session.h"

namespace fs = std::filesystem;

namespace {

// A component whose awake() counts, and which needs its field bound.
class RejectProbe : public platform::Component {
public:
    // "part" is looked up by name among the layout's nodes and "Poke" is the operation a tap can
    // name. A layout that uses this component without a node called part is one of the refused
    // cases below.
    void bind(platform::Binder& b) override {
        b.field("part", part);
        b.op("Poke", &RejectProbe::Poke);
    }
    void awake() override { ++awakes; }
    void Poke() {}
    platform::Node* part = nullptr;
    // Shared by all instances, so a test can tell whether some probe woke without holding a
    // pointer to it. SetUp puts it back to 0.
    static inline int awakes = 0;
};

}  // namespace

// Placed between the two unnamed namespace blocks so that the macro expands at global scope. The
// layouts below refer to the component by this name as text.
QUORRIN_COMPONENT(RejectProbe)

namespace {

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller loads the file.
    std::ofstream(p, std::ios::binary) << text;
}

// Wraps inner in the given number of parent nodes. Each level adds an object and an array, so
// nested(2, "{}") puts the empty node four brackets deep.
std::string nested(int levels, const std::string& inner) {
    std::string s = inner;
    for (int i = 0; i < levels; ++i) s = R"({"name": "n", "children": [)" + s + "]}";
    return s;
}

// Asset roots with a scratch folder in front, for files written by a test.
class ScratchAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorrin-reject-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind. The folder itself
        // is made later, by the first writeFile.
        fs::remove_all(dir);
        saved = platform::assets::roots();
        auto roots = saved;
        // The earlier roots stay in the list behind the scratch folder, so assets that a test does
        // not write can still be found.
        roots.insert(roots.begin(), dir);
        platform::assets::setRoots(roots);
        // logged() searches everything recorded so far, so a line left by an earlier test could
        // satisfy it.
        platform::log::clearRecorded();
        RejectProbe::awakes = 0;
    }
    void TearDown() override {
        // The roots are global state: they go back before the folder is deleted, so later tests
        // never search a folder that is gone.
        platform::assets::setRoots(saved);
        fs::remove_all(dir);
    }
    // Takes the same extensionless path that layout::build and "include" take: "t/bad" is written
    // to layouts/t/bad.json, the name that problems are reported under.
    void layout(const std::string& path, const std::string& text) { writeFile(dir / "layouts" / (path + ".json"), text); }
    static bool logged(const std::string& text) {
        for (const auto& l : platform::log::recorded())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path dir;
    std::vector<fs::path> saved;
};

// A root that satisfies the probe: it has the child named part that bind() asks for, and that
// child's tap names a bound operation.
const char* const kGoodRoot = R"({"name": "top", "component": "RejectProbe", "children": [{"name": "part", "tap": "Poke"}]})";

TEST_F(ScratchAssets, ALayoutWithAProblemIsRefusedWholeNamingFileAndPath) {
    struct Case {
        std::string what, text, problem;
    };
    const std::string file = "layouts/t/bad.json: ";
    // The two depth limits are told apart by the last cases but one. 5000 brackets break the JSON
    // limit of 64, while 30 nested nodes make 62 levels (the outer object, 30 objects with 30
    // arrays, and the innermost node), which stays below 64 and so must be caught by the node
    // limit of 24.
    const std::vector<Case> cases = {
        {"name not a string", R"({"format": 1, "root": {"name": 5, "component": "RejectProbe", "children": [{"name": "part"}]}})",
         "/root/name: expected a string"},
        {"format as text", R"({"format": "1", "root": {}})", "/format: expected format 1"},
        {"root not an object", R"({"format": 1, "root": []})", "/root: expected an object"},
        {"unknown top-level key", R"({"format": 1, "rooot": {}, "root": {}})", "/rooot: unknown key"},
        {"unknown node key", R"({"format": 1, "root": {"children": [{"colour": "#FFFFFF"}]}})",
         "/root/children/0/colour: unknown key"},
        {"frame of strings", R"({"format": 1, "root": {"children": [{"frame": ["0", 0, 1, 1]}]}})",
         "/root/children/0/frame: expected 4 numbers"},
        {"frame far off any screen", R"({"format": 1, "root": {"frame": [0, 0, 1e30, 10]}})",
         "/root/frame: expected 4 numbers"},
        {"children not an array", R"({"format": 1, "root": {"children": {"name": "x"}}})",
         "/root/children: expected an array"},
        {"active as a number", R"({"format": 1, "root": {"active": 0}})", "/root/active: expected true or false"},
        {"text size as text", R"({"format": 1, "root": {"text": {"value": "a", "size": "44"}}})",
         "/root/text/size: expected a number"},
        {"huge text size", R"({"format": 1, "root": {"text": {"value": "a", "size": 900}}})",
         "/root/text/size: expected a size of 1 to 512"},
        {"text neither string nor object", R"({"format": 1, "root": {"text": 3}})",
         "/root/text: expected a string or an object"},
        {"image a number", R"({"format": 1, "root": {"image": 1}})", "/root/image: expected a picture path or an object"},
        {"scroll not an object", R"({"format": 1, "root": {"scroll": 1}})", "/root/scroll: expected an object"},
        {"canvas order as text", R"({"format": 1, "root": {"canvas": {"order": "top"}}})",
         "/root/canvas/order: expected a whole number"},
        {"component list of numbers", R"({"format": 1, "root": {"components": [3]}})",
         "/root/components/0: expected a string"},
        {"tap a number", R"({"format": 1, "root": {"tap": 7}})", "/root/tap: expected a string"},
        {"empty tap", R"({"format": 1, "root": {"tap": ""}})", "/root/tap: expected Operation"},
        {"include a number", R"({"format": 1, "root": {"include": 2}})", "/root/include: expected a string"},
        {"a bound field missing", R"({"format": 1, "root": {"component": "RejectProbe"}})",
         "/root: RejectProbe: no object named part"},
        {"thousands of levels of JSON", R"({"format": 1, "root": {"//": )" + std::string(5000, '[') +
                                            std::string(5000, ']') + "}}",
         "nested deeper than 64 levels"},
        {"nodes nested too deep", R"({"format": 1, "root": )" + nested(30, "{}") + "}",
         "nested deeper than 24 levels"},
        {"not JSON", R"({"format": 1, "root": {)", "invalid JSON"},
    };
    platform::Engine engine({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // checkText works on the text alone; the file name passed in serves to label the problems.
        const auto problems = platform::layout::checkText(c.text, "layouts/t/bad.json");
        bool named = false;
        // The problem must begin with the file name, but the expected text may stand anywhere in
        // it. One text may give several problems, so a match in one of them is enough.
        for (const auto& p : problems) named = named || (p.rfind(file, 0) == 0 && p.find(c.problem) != std::string::npos);
        EXPECT_TRUE(named) << (problems.empty() ? std::string("no problem") : problems.front());

        layout("t/bad", c.text);
        // Comparing the child count before and after shows that a refused build leaves no
        // half-made nodes attached to the scene root.
        const std::size_t before = engine.sceneRoot().children().size();
        EXPECT_EQ(platform::layout::build("t/bad", &engine.sceneRoot()), nullptr);
        EXPECT_EQ(engine.sceneRoot().children().size(), before);
        // The first case has a valid probe with its part, so a component woken before the whole
        // file was accepted would show here. The counter is not reset between cases, so an early
        // wake-up also shows in the later ones.
        EXPECT_EQ(RejectProbe::awakes, 0);
    }

    // A missing picture alone is drawn as nothing: the layout is used.
    layout("t/good", std::string(R"({"format": 1, "root": )") + kGoodRoot + "}");
    layout("t/picture", R"({"format": 1, "root": {"children": [{"include": "t/good"}, {"image": "Nowhere/none"}]}})");
    EXPECT_NE(platform::layout::build("t/picture", &engine.sceneRoot()), nullptr);
    // The one wake-up comes from the included t/good, so the missing picture did not stop its
    // sibling from being built.
    EXPECT_EQ(RejectProbe::awakes, 1);
    EXPECT_TRUE(logged("layouts/t/picture.json: /root/children/1/image: picture not found: Nowhere/none"));
}

TEST_F(ScratchAssets, AProblemInAnIncludedFileNamesThatFileAndRefusesTheIncluder) {
    platform::Engine engine({});
    layout("parts/inner", R"({"format": 1, "root": {"name": "inner", "children": [{"alpha": "half"}]}})");
    layout("t/outer", R"({"format": 1, "root": {"children": [{"name": "a"}, {"include": "parts/inner"}]}})");
    EXPECT_EQ(platform::layout::build("t/outer", &engine.sceneRoot()), nullptr);
    // The path counts from the included file's own root: children/0, although the include itself
    // is children/1 of t/outer.
    EXPECT_TRUE(logged("layouts/parts/inner.json: /root/children/0/alpha: expected a number")) << "inner not named";

    layout("t/outer2", R"({"format": 1, "root": {"children": [{"include": "parts/absent"}]}})");
    EXPECT_EQ(platform::layout::build("t/outer2", &engine.sceneRoot()), nullptr);
    // An absent file has no place inside it to point at, so the message adds where the include
    // stands.
    EXPECT_TRUE(logged("layouts/parts/absent.json: file not found (included at layouts/t/outer2.json: /root/children/0/include)"));

    layout("parts/broken", R"({"format": 1, "root": {)");
    layout("t/outer3", R"({"format": 1, "root": {"include": "parts/broken"}})");
    EXPECT_EQ(platform::layout::build("t/outer3", &engine.sceneRoot()), nullptr);
    EXPECT_TRUE(logged("layouts/parts/broken.json: invalid JSON"));
}

// Stage files: any wrong type anywhere is a reported problem (never an
// exception), and a file with a problem gives no rooms and no rules at all.
TEST(StageFiles, WrongTypesAnywhereRefuseTheWholeFile) {
    // Four valid room paths, shared by the cases that must get past the rooms check and fail in
    // the restore list.
    const std::string rooms = R"("rooms": ["a", "b", "c", "d"])";
    // A valid rule placed ahead of a bad one: the problem must then name index 1, and this rule
    // must be dropped along with the bad one.
    const std::string good = R"({"room": 0, "when": "held", "item": "item_04", "call": "F"})";
    struct Case {
        std::string text, problem;
    };
    // Numbers must be checked before they are narrowed. 4294967296 is 2 to the power 32, which cut
    // to 32 bits would become 0 and pass for a valid room; 1e300 fits no built-in integer type at
    // all.
    const std::vector<Case> cases = {
        {R"({"format": "1"})", "s.json: /format: expected format 1"},
        {R"({"format": 1, "rooms": [1, 2, 3, 4]})", "s.json: /rooms/0: expected a layout path"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [)" + good + R"(, {"room": 0, "when": 5, "item": "x", "call": "F"}]})",
         "s.json: /restore/1/when: expected obtained"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [)" + good + R"(, {"room": "0", "when": "held", "item": "x", "call": "F"}]})",
         "s.json: /restore/1/room: expected a room position 0 to 3"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 4294967296, "when": "held", "item": "x", "call": "F"}]})",
         "s.json: /restore/0/room: expected a room position 0 to 3"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 0, "when": "held", "item": 4, "call": "F"}]})",
         "s.json: /restore/0/item: an item test needs an item id"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 0, "when": "cleared", "stage": 1e300, "call": "F"}]})",
         "s.json: /restore/0/stage: expected a number"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 0, "when": "watched", "story": 99999999999, "call": "F"}]})",
         "s.json: /restore/0/story: expected a number 0 to 999"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 0, "when": "held", "item": "x", "call": []}]})",
         "s.json: /restore/0/call: expected the name of a room operation"},
        {R"({"format": 1, )" + rooms + R"(, "restore": [{"room": 0, "when": "held", "item": "x", "and": {"when": [1]}, "call": "F"}]})",
         "s.json: /restore/0/and/when: expected obtained"},
        {R"({"format": 1, )" + rooms + R"(, "restore": )" + std::string(3000, '[') + std::string(3000, ']') + "}",
         "s.json: /: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        // Cut to 120 characters because the deep nesting case is over 6000 characters long.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::vector<std::string> problems;
        StageData data;
        EXPECT_NO_THROW(data = parseStageData(c.text, "s.json", problems));
        // Stops the test here if nothing was reported, since the next line reads the first
        // problem.
        ASSERT_FALSE(problems.empty());
        // The result of rfind is 0 when the problem starts with the expected text, so the file
        // name and path must match from the first character.
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        // Most cases carry a valid rooms list, so an empty one shows that the good parts are
        // withheld too.
        EXPECT_TRUE(data.rooms.empty());
        EXPECT_TRUE(data.restore.empty());
    }
}

class RefusedScene : public spine_test::ShadowedAssetsSession {
protected:
    RefusedScene() : ShadowedAssetsSession("refused") {}
    // The damaged scene is written after the base set-up and before the test calls launch().
    void SetUp() override {
        ShadowedAssetsSession::SetUp();
        // Shadows the shipped stage 1 scene with a damaged one.
        writeFile(scratch / "layouts/scenes/Stage01Scene.json", R"({"format": 1, "root": {"name": 1}})");
    }
};

// The stage select's own cover and the title's tap cover both come down
// when the chosen scene cannot be built, so the next tap is the player's.
TEST_F(RefusedScene, ARefusedSceneKeepsTheCurrentOneAndLowersItsCovers) {
    launch();
    // The cover is first expected visible, so that finding it hidden later means it was lowered
    // and not that it never came up. The second tap then tries the same stage again from the scene
    // that was kept.
    run({"wait 1", "load StageSelectScene", "wait 0.6", "tap StageSelectManager.SelectStage(1)",
         "expect visible StageSelectManager.cover", "wait 0.4", "expect scene StageSelectScene",
         "expect hidden StageSelectManager.cover", "tap StageSelectManager.SelectStage(1)", "wait 0.4",
         "expect scene StageSelectScene"});
    // At least two lines, one for each tap: the second tap really reached the loader and was not
    // swallowed.
    EXPECT_GE(countLines("scene could not be built: Stage01Scene"), 2);
    EXPECT_GE(countLines("layouts/scenes/Stage01Scene.json: /root/name: expected a string"), 1);

    run({"load TitleScene", "wait 0.5", "tap TitleManager.SelectNewGame", "wait 0.4", "expect scene TitleScene",
         "tap TitleManager.SelectNewGame", "wait 0.4", "expect scene TitleScene"});

    // A scene that does not exist at all is refused the same way.
    run({"load StageSelectScene", "wait 0.6"});
    // Called directly, since no button leads to this name. The Back tap that follows must still
    // reach the title, which shows that the kept scene works and is not merely current.
    engine().loadScene("NoSuchScene");
    run({"wait 0.1", "expect scene StageSelectScene", "tap StageSelectManager.SelectBack", "wait 0.4",
         "expect scene TitleScene"});
}

// The screen size option takes what a display can have, and says so.
TEST(ScreenOption, SizesOutsideWhatADisplayCanHaveAreRefusedWithAMessage) {
    // Finds the game from the running test program: two steps up and then "quorrin", so a test at
    // build/tests/unit looks for build/quorrin.
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quorrin";
    ASSERT_TRUE(fs::exists(game)) << game;
    const fs::path data = fs::temp_directory_path() / ("quorrin-screen-" + std::to_string(::getpid()));
    struct Case {
        std::string size;
        int exitCode;
        std::string message;
    };
    // Two kinds of refusal: 99999 can be read as a number and fails the range, while
    // 99999999999999, which does not fit 32 bits, is reported as a malformed size. 8193 is one
    // past the upper limit, and 10 is below the lower one.
    const Case cases[] = {
        {"99999x99999", 2, "each side must be 64 to 8192 pixels"},
        {"8193x100", 2, "each side must be 64 to 8192 pixels"},
        {"1080x10", 2, "each side must be 64 to 8192 pixels"},
        {"-5x10", 2, "--screen expects WxH"},
        {"1080x1920x3", 2, "--screen expects WxH"},
        {"99999999999999x2", 2, "--screen expects WxH"},
        {"wide", 2, "--screen expects WxH"},
        {"1536x2048", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The dummy drivers let the game run without a display or sound device, and 2>&1 brings
        // its error output into the pipe read below.
        const std::string cmd = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + game.string() +
                                "' --headless --quit-after-first-frame --data-dir '" + data.string() + "' --screen '" +
                                c.size + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        // pclose waits for the game and returns a wait status, not the exit code, which
        // WEXITSTATUS takes out of it. Reading to the end first keeps the game from blocking on a
        // full pipe.
        const int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;  // "" is found in any output
    }
    fs::remove_all(data);
}

}  // namespace
