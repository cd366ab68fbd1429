// The engine's frame, time, tree and input rules, driven without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/log.h"

using namespace platform;

namespace {

// Records what the engine does to it, so tests can check calls, times and lifetimes from outside.
// It sits on the root of the test/cover layout.
class ProbeController : public Component {
public:
    // These names tie the class to layouts: objects called button and cover fill the pointers, and
    // row[0], row[1] fill the vector. Operations are found by name too, from a layout's tap text
    // or from invoke.
    void bind(Binder& b) override {
        b.field("button", button);
        b.field("cover", cover);
        b.fields("row", rows);
        b.op("Press", &ProbeController::Press);
        b.op("Tick", &ProbeController::Tick);
    }
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void onDestroy() override { ++destroyed; }
    void Press(int id) { pressed.push_back(id); }
    void Tick() { ticks.push_back(engine().time()); }

    Node* button = nullptr;
    Node* cover = nullptr;
    std::vector<Node*> rows;
    std::vector<int> pressed;
    std::vector<double> ticks;
    int awakes = 0, starts = 0;
    // Static because the instance is already gone when a test wants to know whether it was
    // destroyed; SetUp resets it.
    static int destroyed;
};
int ProbeController::destroyed = 0;

}  // namespace

// Makes the class available to layouts by name, and stands outside the unnamed namespace, which is
// closed above and reopened below for it.
QUORRIN_COMPONENT(ProbeController)

namespace {

struct EngineTest : ::testing::Test {
    // The test data goes in front of the normal asset roots, which stay reachable behind it. The
    // roots outlive a single test, so TearDown has to put the saved list back; otherwise the check
    // of all shipped layouts would also walk the test data.
    void SetUp() override {
        savedRoots = assets::roots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), QUORRIN_TEST_DATA);
        assets::setRoots(roots);
        ProbeController::destroyed = 0;
    }
    void TearDown() override { assets::setRoots(savedRoots); }
    // Gives null if the layout cannot be built or its root has no ProbeController.
    ProbeController* build(Engine& e) {
        Node* root = e.instantiate("test/cover", nullptr);
        return root ? root->getComponent<ProbeController>() : nullptr;
    }
    void run(Engine& e, double seconds) {
        // Rounds to the nearest whole number of steps, since the division can come out a hair
        // below it and truncation would then lose a frame.
        for (int i = 0; i < std::lround(seconds / Engine::kStep); ++i) e.step();
    }
    std::vector<std::filesystem::path> savedRoots;
};

// Being a free function, it asks Engine::current() for the time. The vector behind the pointer
// must stay alive for as long as the routine can still run.
Routine waitThenRecord(std::vector<double>* out, double seconds) {
    co_await waitSeconds(seconds);
    out->push_back(Engine::current().time());
}

// The first mark is made by the inner routine at 0.5 s. This one resumes after it, waits one frame
// more and marks 0.5 s plus one step.
Routine outer(std::vector<double>* out) {
    co_await waitThenRecord(out, 0.5);
    co_await nextFrame();
    out->push_back(Engine::current().time());
}

}  // namespace

TEST_F(EngineTest, DelayedCallsFireOnTheirFrameAndGlobalOnesSurviveSceneSwitches) {
    Engine e({});
    auto* probe = build(e);
    ASSERT_NE(probe, nullptr);
    std::vector<std::string> fired;
    e.delayedCall(0.5, [&] { fired.push_back("global"); });
    e.delayedCall(&probe->node(), 0.5, [&] { fired.push_back("owned"); });
    run(e, 0.45);
    EXPECT_TRUE(fired.empty());
    e.loadScene("EmptyScene");  // the switch destroys the probe's object
    e.step();
    // This carries the clock past 0.5 s, when both calls were due, so the missing "owned" shows
    // that it went with its object and was not merely late.
    run(e, 0.1);
    EXPECT_EQ(fired, std::vector<std::string>{"global"});
}

TEST_F(EngineTest, ScheduledOperationsRunByNameAndDieWithTheirObject) {
    Engine e({});
    auto* probe = build(e);
    probe->invoke("Tick", 1.0);
    probe->invoke("Tick", 2.0);
    EXPECT_TRUE(probe->isInvoking("Tick"));
    run(e, 1.0);
    // Two calls of the same operation were pending at once; only the one due at 1 s has run.
    ASSERT_EQ(probe->ticks.size(), 1u);
    EXPECT_NEAR(probe->ticks[0], 1.0, 1e-9);
    // Drops the call still due at 2 s. The run goes on to 3 s, so a surviving call would show up
    // as a second tick.
    probe->cancelInvoke("Tick");
    run(e, 2.0);
    EXPECT_EQ(probe->ticks.size(), 1u);

    probe->invoke("Tick", 0.2);
    e.destroy(&probe->node());
    run(e, 0.5);  // must not touch the freed component
    EXPECT_EQ(ProbeController::destroyed, 1);
}

TEST_F(EngineTest, RoutinesWaitInGameTimeAndAwaitSubRoutines) {
    Engine e({});
    auto* probe = build(e);
    std::vector<double> marks;
    probe->startRoutine(outer(&marks));
    run(e, 1.0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0], 0.5, 1e-9);
    EXPECT_NEAR(marks[1], 0.5 + Engine::kStep, 1e-9);

    std::vector<double> stopped;
    // A routine can end early in two ways: stopped by its id here, or lost with its owner's object
    // below. Both runs last twice the wait, so a routine that lived on would have left a mark.
    auto id = probe->startRoutine(waitThenRecord(&stopped, 0.5));
    EXPECT_TRUE(probe->isRunning(id));
    probe->stopRoutine(id);
    run(e, 1.0);
    EXPECT_TRUE(stopped.empty());

    probe->startRoutine(waitThenRecord(&stopped, 0.5));
    e.destroy(&probe->node());
    run(e, 1.0);
    EXPECT_TRUE(stopped.empty());
}

TEST_F(EngineTest, TweensEndExactlyOnTheirTargetAndFinishOnce) {
    Engine e({});
    auto* probe = build(e);
    std::vector<float> values;
    int done = 0;
    probe->tween(0, 1, 1.0, [&](float v) { values.push_back(v); }, [&] { ++done; });
    // Runs for twice the tween's length, so an overshoot or a second finish in the extra frames
    // would be caught.
    run(e, 2.0);
    ASSERT_FALSE(values.empty());
    // Compared exactly, not nearly: the last value must be the target itself, not wherever the
    // summed steps happen to end.
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(done, 1);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);

    Node* n = probe->button;
    probe->tweenLocalPosition(n, {300, 500}, 0.5);
    run(e, 0.6);
    EXPECT_EQ(n->localPosition(), (Vec2{300, 500}));
}

TEST_F(EngineTest, DestroyIsDeferredButHidesAtOnce) {
    Engine e({});
    auto* probe = build(e);
    Node* canvas = &probe->node();
    canvas->setTag("Menu");
    EXPECT_EQ(e.findWithTag("Menu"), canvas);
    // From here until the next step the object still exists, so the pointer stays usable, but
    // lookups by tag and by component name no longer find it. onDestroy runs only in that step.
    e.destroy(canvas);
    EXPECT_EQ(e.findWithTag("Menu"), nullptr);
    EXPECT_EQ(e.componentsNamed("ProbeController").size(), 0u);
    EXPECT_EQ(ProbeController::destroyed, 0);
    e.step();
    EXPECT_EQ(ProbeController::destroyed, 1);
    EXPECT_TRUE(e.sceneRoot().children().empty());
}

namespace {
// Destroys an object of its own subtree when it is destroyed itself, as
// controllers do with the objects they reference.
class ChildDestroyer : public Component {
public:
    void onDestroy() override { engine().destroy(child); }
    Node* child = nullptr;
};
}  // namespace
QUORRIN_COMPONENT(ChildDestroyer)

TEST_F(EngineTest, DestroyingReferencedChildrenFromOnDestroyIsSafe) {
    Engine e({});
    Node* parent = e.sceneRoot().createChild("parent");
    auto* d = e.attach<ChildDestroyer>(parent, "ChildDestroyer");
    d->child = parent->createChild("child");
    d->child->createChild("grandchild");
    Node* other = e.sceneRoot().createChild("other");
    // The child is asked for three times: as part of its parent's subtree, by the direct call
    // below, and from the parent's onDestroy. The unrelated object queued last must still be
    // destroyed after that.
    e.destroy(parent);
    e.destroy(d->child);
    e.destroy(other);
    e.step();  // under the sanitizers this catches a freed node left in the queue
    EXPECT_TRUE(e.sceneRoot().children().empty());
    // Only requests the switch. The objects made next still belong to the outgoing scene, so this
    // time onDestroy runs during a scene switch instead of an ordinary destroy.
    e.loadScene("EmptyScene");
    Node* again = e.sceneRoot().createChild("again");
    e.attach<ChildDestroyer>(again, "ChildDestroyer")->child = again->createChild("child");
    e.step();  // the scene switch destroys it
    // What is left is the object that EmptyScene itself brings.
    ASSERT_EQ(e.sceneRoot().children().size(), 1u);
    EXPECT_EQ(e.sceneRoot().children()[0]->name(), "empty");
}

TEST_F(EngineTest, ASceneTheGameDoesNotShipKeepsTheCurrentOne) {
    Engine e({});
    e.loadScene("EmptyScene");
    e.step();
    // Built after the first switch, so only a wrongly accepted second one could destroy it.
    auto* probe = build(e);
    e.loadScene("NoSuchScene");
    e.step();
    EXPECT_EQ(e.sceneName(), "EmptyScene");
    EXPECT_EQ(e.findComponent<ProbeController>(), probe);
    EXPECT_EQ(ProbeController::destroyed, 0);
    EXPECT_NE(std::find(log::recorded().begin(), log::recorded().end(), "scene not available: NoSuchScene"),
              log::recorded().end());
}

TEST_F(EngineTest, ObjectsKeptAcrossScenesSurviveSwitches) {
    Engine e({});
    auto* probe = build(e);
    e.keepAcrossScenes(probe->node());
    e.loadScene("EmptyScene");
    e.step();
    // Loading the scene that is already current is a full switch as well, so the object has to
    // survive two.
    e.loadScene("EmptyScene");
    e.step();
    EXPECT_EQ(e.findComponent<ProbeController>(), probe);
    EXPECT_EQ(ProbeController::destroyed, 0);
    // Surviving a switch must not run awake or start again.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->starts, 1);
}

TEST_F(EngineTest, TapsHitTheTopmostObjectAndCoversSwallowThem) {
    Engine e({});
    auto* probe = build(e);
    e.step();
    const Vec2 centre = e.screenRect(*probe->button).center();
    EXPECT_EQ(centre, (Vec2{300, 200}));  // 1080 x 1920 at scale 1
    e.queueClick(centre);
    e.step();
    // The 7 is the argument written in the layout's tap, passed on to Press. The list is not
    // cleared afterwards, so later clicks that are swallowed leave it at this single entry.
    EXPECT_EQ(probe->pressed, std::vector<int>{7});

    probe->cover->setActive(true);
    auto hit = e.hitTest(centre);
    // The two results differ on purpose: topmost is the object found under the point, target the
    // one that would receive the tap. A cover is found but passes nothing on.
    EXPECT_EQ(hit.topmost, probe->cover);
    EXPECT_EQ(hit.target, nullptr);
    e.queueClick(centre);
    e.step();
    EXPECT_EQ(probe->pressed, std::vector<int>{7});

    probe->cover->setActive(false);
    // Switched off on the root, not on the button, so this also shows that the setting reaches
    // objects further down.
    probe->node().setInteractable(false);
    e.queueClick(centre);
    e.step();
    EXPECT_EQ(probe->pressed, std::vector<int>{7});
}

TEST_F(EngineTest, ScrollViewsClipTheirContentAndMoveIt) {
    Engine e({});
    auto* probe = build(e);
    ASSERT_EQ(probe->rows.size(), 2u);
    const Vec2 firstRow = e.screenRect(*probe->rows[0]).center();
    EXPECT_EQ(e.hitTest(firstRow).target, probe->rows[0]);
    // The second row starts 1000 units down inside a 400-unit viewport: clipped.
    EXPECT_EQ(e.hitTest(e.screenRect(*probe->rows[1]).center()).target, nullptr);
    // A row's parent is the moving content; the scroll view is one level above that.
    Node* list = probe->rows[0]->parent()->parent();
    list->setVerticalNormalizedPosition(0);  // bottom
    // List top 1000, plus the row's offset 1000, less 800 scrolled, puts the row at 1200. That is
    // inside the viewport, which spans 1000 to 1400, so the tap below now reaches it.
    EXPECT_EQ(e.screenRect(*probe->rows[1]).y, 1000.0f + 1000.0f - 800.0f);
    EXPECT_EQ(e.hitTest(e.screenRect(*probe->rows[1]).center()).target, probe->rows[1]);
}

TEST_F(EngineTest, CanvasScaleMatchesWidthOrHeight) {
    struct Case { int w, h; float match; float scale; };
    // Match 0 takes the scale from the width and match 1 from the height. On a 1536 x 2048 screen
    // the first gives 1536 / 1080 = 1.42 and the second 2048 / 1920 = 1.07.
    for (const Case& c : {Case{1080, 1920, 0, 1.0f}, Case{540, 960, 0, 0.5f}, Case{1536, 2048, 1, 2048.0f / 1920.0f},
                          Case{1536, 2048, 0, 1536.0f / 1080.0f}}) {
        EngineOptions o;
        o.width = c.w;
        o.height = c.h;
        Engine e(o);
        Node* canvas = e.sceneRoot().createChild("canvas");
        canvas->makeCanvas(CanvasScaler{{1080, 1920}, c.match, 0});
        EXPECT_NEAR(e.canvasScale(*canvas), c.scale, 1e-5) << c.w << "x" << c.h;
        Node* box = canvas->createChild("box");
        box->setRect(RectTransform::frame(0, 0, 1080, 100));
        EXPECT_NEAR(e.screenRect(*box).w, 1080 * c.scale, 1e-3);
    }
}

TEST(RectTransform, AnchorsPivotAndStretch) {
    const Rect parent{0, 0, 1000, 2000};
    RectTransform centred;
    centred.anchorMin = centred.anchorMax = {0.5f, 0.5f};
    centred.pivot = {0.5f, 0.5f};
    centred.sizeDelta = {200, 100};
    // The anchor is the middle of the parent, (500, 1000). A centred pivot moves the corner back
    // by half the size, to (400, 950).
    EXPECT_EQ(centred.resolve(parent), (Rect{400, 950, 200, 100}));
    // Stretch takes its margins as left, top, right, bottom: the width is 1000 - 10 - 30 = 960 and
    // the height 2000 - 20 - 40 = 1940.
    EXPECT_EQ(RectTransform::stretch(10, 20, 30, 40).resolve(parent), (Rect{10, 20, 960, 1940}));
    // A frame keeps its own size and only adds its offset to the parent's corner, even when it
    // reaches outside the 10 x 10 parent.
    EXPECT_EQ(RectTransform::frame(5, 6, 7, 8).resolve(Rect{100, 100, 10, 10}), (Rect{105, 106, 7, 8}));
}

TEST(LayoutCheck, ReportsEveryKindOfProblemWithFileAndPath) {
    // Each child carries one mistake, while the first three also supply the names that
    // ProbeController binds, so no missing-object problem joins the list. The raw string needs its
    // J delimiter because the text contains a parenthesis followed by a quote, which would end a
    // plain one.
    auto problems = layout::checkText(R"J({"format": 1, "root": {"component": "ProbeController", "children": [
        {"name": "button", "tap": "NoSuchOp(1)"},
        {"name": "cover", "tap": "Press"},
        {"name": "row[0]", "colour": "#fff"},
        {"name": "x", "image": "Item/no_such_picture"},
        {"name": "y", "tag": "NoSuchTag"},
        {"name": "z", "component": "NoSuchComponent"}]}})J", "layouts/bad.json");
    auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("layouts/bad.json: /root/children/0/tap: no enclosing component declares operation NoSuchOp"));
    EXPECT_TRUE(has("layouts/bad.json: /root/children/1/tap: Press takes 1 arguments"));
    EXPECT_TRUE(has("/root/children/2/colour: unknown key"));
    EXPECT_TRUE(has("/root/children/3/image: picture not found: Item/no_such_picture"));
    EXPECT_TRUE(has("/root/children/4/tag: unknown tag NoSuchTag"));
    EXPECT_TRUE(has("/root/children/5: unknown component NoSuchComponent"));
    // The exact count makes sure that one mistake does not set off further reports.
    EXPECT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);

    auto missing = layout::checkText(R"({"format": 1, "root": {"component": "ProbeController"}})", "layouts/empty.json");
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const std::string& p) {
        return p.find("ProbeController: no object named button") != std::string::npos;
    }));
    // A wrong format number and unreadable JSON must both come back as problems in the list, not
    // as an empty result.
    EXPECT_FALSE(layout::checkText(R"({"format": 2, "root": {}})", "layouts/old.json").empty());
    EXPECT_FALSE(layout::checkText("{not json", "layouts/broken.json").empty());
}

TEST_F(EngineTest, IncludesTakeOverridesForTheirInnerObjects) {
    Engine e({});
    Node* root = layout::build("test/includer", &e.sceneRoot());
    ASSERT_NE(root, nullptr);
    auto* probe = root->getComponent<ProbeController>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(root->name(), "included");
    EXPECT_EQ(probe->button->text(), "overridden");
    e.queueClick(e.screenRect(*probe->button).center());
    e.step();
    // 9 instead of the 7 that test/cover gives by itself: the including layout has replaced the
    // tap as well as the text.
    EXPECT_EQ(probe->pressed, std::vector<int>{9});
    auto problems = layout::checkText(R"J({"format": 1, "root": {"include": "test/cover", "override": {"nowhere": {"active": false}}}})J",
                                      "layouts/bad_override.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/root/override/nowhere: no object at this path"), std::string::npos);
}

TEST(LayoutCheck, EveryShippedLayoutIsValid) {
    int checked = 0;
    for (const auto& root : assets::roots()) {
        const auto dir = root / "layouts";
        // Not every asset root has layouts.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".json" || entry.path().filename() == "tags.json") continue;
            // Turns a file into the name that layouts are loaded by: test/cover.json below the
            // layouts folder becomes "test/cover".
            auto rel = std::filesystem::relative(entry.path(), dir).replace_extension("").generic_string();
            EXPECT_EQ(layout::check(rel), std::vector<std::string>{}) << rel;
            ++checked;
        }
    }
    // Without this, roots that hold no layouts at all would let the test pass with nothing
    // checked.
    EXPECT_GT(checked, 0);
}

TEST(EngineCanvases, NestedCanvasesScaleAndStackByTheirOrder) {
    EngineOptions o;
    o.width = 540;
    o.height = 960;
    Engine e(o);
    Node* holder = e.sceneRoot().createChild("scene");  // a controller's object, not a canvas
    Node* top = holder->createChild("overlays");
    top->makeCanvas(CanvasScaler{{1080, 1920}, 0, 10});
    Node* bottom = holder->createChild("rooms");
    bottom->makeCanvas(CanvasScaler{{1080, 1920}, 0, 0});
    int pressed = 0;
    Node* cover = top->createChild("cover");
    // 1080 x 960 units at half scale cover 540 x 480 pixels, the upper half of the screen. A tap
    // at y = 100 therefore meets the cover, while one at y = 700 passes below it to the door.
    cover->setRect(RectTransform::frame(0, 0, 1080, 960));
    cover->setBlocksInput(true);
    Node* door = bottom->createChild("door");
    door->setRect(RectTransform::frame(0, 0, 1080, 1920));
    door->setOnTap([&] { ++pressed; });

    EXPECT_EQ(e.screenRect(*door), (Rect{0, 0, 540, 960}));  // half scale, full screen
    auto passes = e.drawPasses();
    ASSERT_EQ(passes.size(), 3u);
    // The last pass is drawn on top, so the canvas with order 10 must come last although it was
    // created first.
    EXPECT_EQ(passes.back(), top);
    EXPECT_EQ(e.hitTest({100, 100}).topmost, cover);  // the later tree position loses to the higher order
    EXPECT_EQ(e.hitTest({100, 700}).target, door);
    top->setActive(false);
    EXPECT_EQ(e.hitTest({100, 100}).target, door);
    // The holder is no canvas, yet switching it off must reach the door through the canvas in
    // between.
    holder->setInteractable(false);
    EXPECT_EQ(e.hitTest({100, 100}).target, nullptr);
}
