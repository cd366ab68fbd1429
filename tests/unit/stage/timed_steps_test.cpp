// Timed steps of rooms and of the stage controller, in stage 1: a step runs
// only if the player is still where it was scheduled, in the room and, for a
// close-up's step, with that close-up open the whole time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/progress.h"
#include "platform/store.h"
#include "stage/play_mode_obj.h"
#include "stage/room_controller.h"
#include "stage/stage_scene.h"
#include "stages/stage01/stage01_rooms.h"
#include "unit/core/spine_session.h"

namespace {

// Opens stage 1 in its first room with the two opening stories already watched, and keeps pointers
// to the controller and that room. The engine owns both objects, so the pointers hold only while
// the stage 1 scene is loaded.
class TimedSteps : public spine_test::SpineSession {
protected:
    void SetUp() override {
        launch();
        KeyValueStore::SetInt("STORY_WATCH_KEY_00", 1);
        KeyValueStore::SetInt("STORY_WATCH_KEY_01", 1);
        run({"wait 1", "load Stage01Scene", "wait 0.1"});
        stage = dynamic_cast<StageScene*>(engine().componentsNamed("Stage01Scene").at(0));
        ASSERT_NE(stage, nullptr);
        room = dynamic_cast<Stage01_01*>(stage->roomAt(0));
        ASSERT_NE(room, nullptr);
    }
public:
    // Public because the lambdas in the case tables are written outside the class and could not
    // call a protected member.
    void wait(double seconds) { run({"wait " + std::to_string(seconds)}); }

protected:
    StageScene* stage = nullptr;
    Stage01_01* room = nullptr;
};

// What the player does while a 1 s step of room 0 waits.
struct Meanwhile {
    // Label for SCOPED_TRACE, so that a failure names its case.
    const char* what;
    // Whether the close-up is open at the start and handed to the step as the view it depends on.
    bool withCloseUp;
    std::function<void(TimedSteps&, Stage01_01&, StageScene&)> act;
    // Whether the step is expected to run when its time comes.
    bool runs;
};

// What both kinds of step meet alike.
std::vector<Meanwhile> sharedCases() {
    return {
        {"stays", false, [](TimedSteps&, Stage01_01&, StageScene&) {}, true},
        {"stays with the close-up open", true, [](TimedSteps&, Stage01_01&, StageScene&) {}, true},
        {"leaves the room", false, [](TimedSteps&, Stage01_01&, StageScene& s) { s.SelectRight(); }, false},
        {"leaves and comes back", false,
         [](TimedSteps& t, Stage01_01&, StageScene& s) {
             // The player is back in room 0 long before the step is due, yet it must not run.
             // Comparing the position only at the moment the step is due would miss that.
             s.SelectRight();
             t.wait(0.1);
             s.SelectLeft();
         },
         false},
        {"closes the close-up", true, [](TimedSteps&, Stage01_01& r, StageScene&) { r.popView->setActive(false); }, false},
    };
}

}  // namespace

TEST_F(TimedSteps, RoomStepRunsOnlyWhereItWasScheduled) {
    std::vector<Meanwhile> cases = sharedCases();
    // Two cases for room steps only. A close-up that was closed and opened again cancels the step
    // although it is open when the step is due, while opening the menu does not count as leaving.
    cases.insert(cases.end(), {
        {"closes the close-up and opens it again", true,
         [](TimedSteps& t, Stage01_01& r, StageScene&) {
             r.popView->setActive(false);
             t.wait(0.1);
             r.popView->setActive(true);
         },
         false},
        {"opens and closes the menu", false,
         [](TimedSteps& t, Stage01_01&, StageScene& s) {
             s.ShowMenu();
             t.wait(0.1);
             s.HideMenu();
         },
         true},
    });
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        // Both objects start hidden in each case, so zou2 being active at the end can only come
        // from this case's DropZou02.
        room->zou->setActive(false);
        room->zou2->setActive(false);
        room->popView->setActive(c.withCloseUp);
        room->scheduleStep("DropZou02", 1.0, c.withCloseUp ? room->popView : nullptr);
        EXPECT_TRUE(room->stepPending());
        wait(0.3);
        c.act(*this, *room, *stage);
        // With the 0.3 s before the action this passes 1.3 s or more, beyond the 1 s delay, so a
        // step that has not run by now was dropped.
        wait(1.0);
        EXPECT_EQ(room->zou2->activeSelf(), c.runs);
        // A dropped step must be cleared as well, not stay pending.
        EXPECT_FALSE(room->stepPending());
        room->popView->setActive(false);
        // The case that leaves the room ends at position 1, and the next case has to schedule from
        // room 0 again.
        if (stage->position_id != 0) stage->SelectLeft();
    }
}

TEST_F(TimedSteps, StageStepRunsOnlyInTheRoomItBelongsTo) {
    const std::vector<Meanwhile> cases = sharedCases();
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        // A counter rather than a flag, so a step that ran twice would fail too. The lambda keeps
        // a reference to it, and the waits below outlast the 1 s step, so it is not called after
        // the counter is gone.
        int ran = 0;
        room->popView->setActive(c.withCloseUp);
        stage->stepInRoom(1.0, [&ran] { ++ran; }, c.withCloseUp ? room->popView : nullptr);
        wait(0.3);
        c.act(*this, *room, *stage);
        wait(1.0);
        EXPECT_EQ(ran, c.runs ? 1 : 0);
        room->popView->setActive(false);
        if (stage->position_id != 0) stage->SelectLeft();
    }
}

// Loading another scene must drop what is still waiting. The fixture's stage and room pointers
// belong to the old scene, so after the load only the local counter is read.
TEST_F(TimedSteps, StepsEndWithTheirScene) {
    int ran = 0;
    stage->stepInRoom(1.0, [&ran] { ++ran; });
    room->scheduleStep("DropZou02", 1.0);
    room->zou2->setActive(false);
    run({"load Stage02Scene", "wait 1.5"});
    EXPECT_EQ(ran, 0);
}

// A room step may ask for the default mode while an overlay covers the stage. The bar must then
// stay hidden, and the request must still take effect once the last overlay is closed.
TEST_F(TimedSteps, DefaultModeWaitsUntilTheOpenOverlayCloses) {
    struct Case {
        const char* what;
        // Runner commands that open the overlay and close it again. With options over the menu,
        // the close list also checks halfway that the bar stays hidden, because the menu is still
        // open underneath.
        std::vector<std::string> open, close;
    };
    const Case cases[] = {
        {"the menu", {"tap PlayModeObj.TapMenu"}, {"tap MenuView.CloseMenu"}},
        {"options over the menu", {"tap PlayModeObj.TapMenu", "tap MenuView.SelectOption"},
         {"tap OptionView.CloseOption", "expect hidden PlayModeObj", "tap MenuView.CloseMenu"}},
        {"the item list", {"tap PlayModeObj.TapItemView"}, {"tap ItemView.Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A close-up is open when its room's step asks for the default mode.
        stage->ShowPopMode();
        stage->ShowDefaultMode();
        // Starting point of every case: the arrows are shown, so their absence later is due to the
        // overlay.
        ASSERT_TRUE(engine().findComponent<PlayModeObj>()->IsMovePartsShow());
        for (const auto& line : c.open) run({line});
        // Scheduled after the overlay has opened and due 0.1 s before the wait ends, so the
        // request surely falls while the overlay is open.
        stage->stepInRoom(0.5, [this] { stage->ShowDefaultMode(); });
        wait(0.6);
        run({"expect hidden PlayModeObj"});
        EXPECT_TRUE(stage->overlayOpen());
        for (const auto& line : c.close) run({line});
        // The bar alone would not be enough: the arrow group must be back as well, which tells
        // default mode from pop mode.
        run({"wait 0.1", "expect visible PlayModeObj", "expect visible PlayModeObj.MoveParts"});
    }
}
