// The play-mode bar and the stage overlays (hints, clear, remote control,
// wind-up) in a stand-in stage scene, driven headless through taps and game
// time. The scene's controller below does what a stage controller does with
// their events, in miniature: it records them and opens and closes the
// overlays by tag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/bgm_manager.h"
#include "audio/se_const.h"
#include "content/item_catalogue.h"
#include "core/config.h"
#include "core/game_manager.h"
#include "core/progress.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/headless/ads_headless.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/url.h"
#include "stage/clear_view.h"
#include "stage/hint_view.h"
#include "stage/play_mode_obj.h"
#include "stage/rimokon_view.h"
#include "stage/zenmai_view.h"
#include "unit/audio/audio_session.h"

namespace {

namespace fs = std::filesystem;
using platform::AdFormat;
using platform::Node;

// One event as the controller received it. Events without an argument are stored with id 0, and
// time is the engine's game time at that moment, so tests can measure delays between a tap and its
// event.
struct Raised {
    std::string event;
    int id;
    double time;
};

}  // namespace

// Taps reach the views, the views raise their static events, and this component records each one
// in raised before it opens or closes anything. Tests show overlays through ShowUIParts and then
// read raised to see what came back.
class OverlayTestController : public platform::Component {
public:
    // kTags, kTemplates and the bound bases are parallel: "Clear" is index 5, so it is built from
    // "stage/clear" under bases[5]. A change in the order of one must be made in all three.
    static constexpr const char* kTags[] = {"Menu", "Option", "Share", "Hint", "Item", "Clear", "Rimokon", "Zenmai"};
    // An empty name marks a tag for which this controller has no overlay to build.
    static constexpr const char* kTemplates[] = {"", "", "", "stage/hint", "", "stage/clear", "stage/rimokon", "stage/zenmai"};

    void bind(platform::Binder& b) override {
        b.field("PlayMode", playMode);
        b.fields("UIParts_Base", bases);
    }

    void awake() override {
        // Makes a handler that records the given name. The pointer is captured by value and refers
        // to a string literal, so it stays valid for as long as the handler is registered.
        auto note = [this](const char* name) { return [this, name] { record(name, 0); }; };
        tokens.push_back({&PlayModeObj::SelectRight, PlayModeObj::SelectRight.add(note("SelectRight"))});
        tokens.push_back({&PlayModeObj::SelectLeft, PlayModeObj::SelectLeft.add(note("SelectLeft"))});
        tokens.push_back({&PlayModeObj::ShowItemView, PlayModeObj::ShowItemView.add(note("ShowItemView"))});
        tokens.push_back({&PlayModeObj::ShowMenu, PlayModeObj::ShowMenu.add(note("ShowMenu"))});
        intTokens.push_back({&HintView::Hint_Select, HintView::Hint_Select.add([this](int id) {
                                 record("Hint_Select", id);
                                 // 999 is the hint view's close event. Other ids leave the overlay
                                 // open.
                                 if (id == 999) HideUIParts("Hint");
                             })});
        intTokens.push_back({&ClearView::Clear_Select, ClearView::Clear_Select.add([this](int id) { record("Clear_Select", id); })});
        intTokens.push_back({&RimokonView::Rimokon_Select, RimokonView::Rimokon_Select.add([this](int id) {
                                 // Recorded before hiding, and hidden for every id, so a switch
                                 // press closes the remote control just as its close button does.
                                 record("Rimokon_Select", id);
                                 HideUIParts("Rimokon");
                             })});
        intTokens.push_back({&ZenmaiView::Zenmai_Select, ZenmaiView::Zenmai_Select.add([this](int id) {
                                 record("Zenmai_Select", id);
                                 // Only the regular end, id 0, brings the bar back. An early close
                                 // sends 999 and just hides the overlay.
                                 if (id == 0 && playMode) playMode->ShowDefaultMode();
                                 HideUIParts("Zenmai");
                             })});
    }

    // The events are static and outlive the scene, so handlers left behind would call into a
    // destroyed controller when the next session raises them.
    void onDestroy() override {
        for (auto& [event, token] : tokens) event->remove(token);
        for (auto& [event, token] : intTokens) event->remove(token);
    }

    // Shows the overlay with this tag, building it on first use, and makes
    // its call-on-show; every other overlay but the menu is hidden.
    platform::Component* ShowUIParts(const std::string& tag) {
        int index = 0;
        for (int i = 0; i < 8; ++i)
            if (tag == kTags[i]) index = i;
        Node* found = nullptr;
        // The loop does not stop at a match, because the overlays after it still have to be
        // hidden.
        for (Node* o : uIObjs) {
            if (o->tag() == tag) {
                o->setActive(true);
                found = o;
            } else if (o->tag() != "Menu") {
                o->setActive(false);
            }
        }
        // Built once per scene and kept in uIObjs. Later calls find it there and only switch it on
        // again, so a test that shows an overlay twice works with the same object.
        if (!found) {
            found = engine().instantiate(kTemplates[index], bases.at(index));
            if (!found) return nullptr;
            uIObjs.push_back(found);
        }
        // Runs on every show, not only after building, so an overlay that is shown again refreshes
        // its list or starts its sequence over.
        if (auto* hint = found->getComponent<HintView>()) hint->ShowHintList();
        if (auto* clear = found->getComponent<ClearView>()) {
            if (clear9) clear->ShowClear09();
            else clear->Show();
        }
        if (auto* zenmai = found->getComponent<ZenmaiView>()) zenmai->ShowZenmaiView();
        // Returns the first component of the overlay's root node, which the fixture's show casts
        // to the expected view. The view therefore has to come first in its template.
        return found->components().empty() ? nullptr : found->components().front().get();
    }

    void HideUIParts(const std::string& tag) {
        // Only switches the overlay off. It stays in uIObjs for the next show.
        for (Node* o : uIObjs)
            if (o->tag() == tag) o->setActive(false);
    }

    int count(const std::string& event, int id) const {
        return static_cast<int>(std::count_if(raised.begin(), raised.end(),
                                              [&](const Raised& r) { return r.event == event && r.id == id; }));
    }

    PlayModeObj* playMode = nullptr;
    std::vector<Node*> bases;
    // Overlays built so far, shown or hidden. The pointers are borrowed from the engine's scene.
    std::vector<Node*> uIObjs;
    std::vector<Raised> raised;
    // Picks the stage 9 form of the clear view. It is read while showing, so it must be set before
    // ShowUIParts("Clear").
    bool clear9 = false;

private:
    void record(const std::string& event, int id) { raised.push_back({event, id, engine().time()}); }

    // Each event is kept with the token its add returned, which is what remove needs. The two
    // lists differ only in the event's argument type.
    std::vector<std::pair<platform::Event<>*, int>> tokens;
    std::vector<std::pair<platform::Event<int>*, int>> intTokens;
};

QUORRIN_COMPONENT(OverlayTestController)

namespace {

// Runs one automation line and, when it fails, leaves the current function with the line and its
// message. ASSERT_TRUE returns without a value, so the macro fits only functions returning void.
// The do/while makes it a single statement after an if.
#define RUN(line)                                                              \
    do {                                                                       \
        const auto r_ = runner->run(line);                                     \
        ASSERT_TRUE(r_.ok) << "`" << (line) << "`: " << r_.message;            \
    } while (0)

constexpr const char* kEffects[] = {"tap", "clear", "door_unlock", "get"};

// Gives each test its own temporary folder with sound files and a save, and puts the global asset
// roots and log setting back afterwards. A test calls start before anything else, because there is
// no session or runner until then.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // tests within one program.
        dir = fs::temp_directory_path() /
              ("quorrin-overlays-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        // A few short clips so effects and music are recorded as played.
        const fs::path a = dir / "assets";
        std::string list = "[";
        for (const char* se : kEffects) {
            audio_test::writeWav(a / "Audio/SE" / (std::string(se) + ".wav"), 1.0);
            // Builds the JSON array by hand. The text is just "[" on the first pass, so its size
            // is 1 and no comma is added, giving ["tap", "clear", "door_unlock", "get"].
            list += std::string(list.size() > 1 ? ", " : "") + "\"" + se + "\"";
        }
        audio_test::writeText(a / "Audio/SEData.json", list + "]");
        audio_test::writeWav(a / "Audio/BGM/stage.wav", 30.0);

        savedRoots = platform::assets::roots();
        auto roots = savedRoots;
        // Both inserts go to the front, so the final order is the generated clips, the test data,
        // then the roots that were set before.
        roots.insert(roots.begin(), QUORRIN_TEST_DATA);
        roots.insert(roots.begin(), a);
        platform::assets::setRoots(roots);
        // Several tests read recorded log lines, so logging is switched on here and returned to
        // its earlier state in TearDown.
        savedLog = platform::log::enabled();
        platform::log::setEnabled(true);
        platform::log::clearRecorded();
    }

    void TearDown() override {
        // The runner refers to the session's engine and so goes first. The session ends before the
        // roots are restored and its folder is deleted.
        runner.reset();
        session.reset();
        platform::assets::setRoots(savedRoots);
        platform::log::setEnabled(savedLog);
        fs::remove_all(dir);
    }

    // May be called several times in one test. Each call starts a new engine on the same data
    // folder, so flags saved in an earlier run are still there, which the hint tests rely on.
    void start(int stage, platform::EngineOptions options = {}) {
        runner.reset();
        // Ended explicitly, because assigning the new session directly would create it while the
        // old one was still alive.
        session.reset();
        session = std::make_unique<platform::HeadlessSession>((dir / "data").string(), "OverlayTestScene", options);
        ASSERT_NE(GameManager::Instance(), nullptr);
        // The overlays take their hints, titles and flags from this number, so it is set before
        // one is shown.
        GameManager::Instance()->StageNumber(stage);
        runner = std::make_unique<platform::automation::Runner>(engine());
        runner->wait(0.1);  // the ads load
        // Drops whatever start-up itself recorded, so the counts in a test begin at zero.
        ads().clearShows();
        review().clearRequests();
        audio().clearPlays();
        platform::log::clearRecorded();
    }

    platform::Engine& engine() { return session->engine(); }
    // Looked up on each call, since every start replaces the scene and with it the controller.
    OverlayTestController& ctl() { return *engine().findComponent<OverlayTestController>(); }
    PlayModeObj& bar() { return *ctl().playMode; }
    platform::HeadlessAdClient& ads() { return *dynamic_cast<platform::HeadlessAdClient*>(&engine().ads()); }
    platform::HeadlessReviewService& review() { return *dynamic_cast<platform::HeadlessReviewService*>(&engine().review()); }
    platform::HeadlessAudioBackend& audio() { return *dynamic_cast<platform::HeadlessAudioBackend*>(platform::audioBackend()); }

    template <class T>
    T& show(const std::string& tag) {
        auto* c = dynamic_cast<T*>(ctl().ShowUIParts(tag));
        EXPECT_NE(c, nullptr) << tag;
        return *c;
    }

    // Counts how often a sound effect was started since the last clearPlays. Music is left out by
    // its category.
    int played(const std::string& clip) {
        return static_cast<int>(std::count_if(audio().plays().begin(), audio().plays().end(), [&](const auto& p) {
            return p.category == "se" && p.clip == clip;
        }));
    }
    // Start times are on the same clock as engine().time(), so the two can be subtracted.
    std::vector<double> playTimes(const std::string& clip) {
        std::vector<double> out;
        for (const auto& p : audio().plays())
            if (p.category == "se" && p.clip == clip) out.push_back(p.startTime);
        return out;
    }
    int shows(AdFormat f) {
        return static_cast<int>(std::count(ads().shows().begin(), ads().shows().end(), f));
    }
    // Matches a whole recorded line, not a part of one.
    bool logged(const std::string& line) {
        const auto& lines = platform::log::recorded();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Saves a screenshot where QUORRIN_SHOT_DIR says (for looking at), else
    // into the temporary folder; either way the file must come out.
    void screenshot(const std::string& name) {
        const char* env = std::getenv("QUORRIN_SHOT_DIR");
        // A variable that is set but empty counts as unset, so the file then goes into the test's
        // own folder and is deleted with it.
        const fs::path file = (env && *env ? fs::path(env) : dir) / name;
        RUN("screenshot " + file.string());
        // file_size throws if the file does not exist, so a screenshot that was never written
        // fails here too.
        EXPECT_GT(fs::file_size(file), 10000u) << file;
    }

    fs::path dir;
    std::vector<fs::path> savedRoots;
    bool savedLog = false;
    // Declared before runner, so that even without TearDown the runner would be destroyed first.
    std::unique_ptr<platform::HeadlessSession> session;
    std::unique_ptr<platform::automation::Runner> runner;
};

// --- Play-mode bar ------------------------------------------------------------

TEST_F(OverlayTest, PlayModeArrowsFollowTheRoomPosition) {
    start(1);
    struct Case {
        int position;
        bool left, right;
    };
    // Positions outside 0..3 leave the arrows as the last room left them.
    const Case cases[] = {{0, false, true}, {1, true, true}, {2, true, true}, {3, true, false}, {7, true, false},
                          {0, false, true}, {-1, false, true}};
    // The checks below use activeInHierarchy, which is true only if the parents are active too, so
    // the bar and its arrow group have to be shown first.
    bar().ShowDefaultMode();
    // The order of the cases matters. Position 7 follows room 3 and must keep left on and right
    // off, and -1 follows room 0 and must keep the opposite.
    for (const Case& c : cases) {
        bar().LoadMoveParts(c.position);
        EXPECT_EQ(bar().MoveParts_Left->activeInHierarchy(), c.left) << c.position;
        EXPECT_EQ(bar().MoveParts_Right->activeInHierarchy(), c.right) << c.position;
    }
}

TEST_F(OverlayTest, PlayModeLooksAndTheArrowGroupFlag) {
    start(1);
    bar().LoadMoveParts(3);
    struct Step {
        const char* call;
        bool barShown, groupFlag, buttonsShown;
    };
    // Hiding is tried after default and after pop mode, once with the group flag on and once off.
    // Only together do the two show that it keeps the flag rather than setting a fixed value.
    const Step steps[] = {
        {"default", true, true, true},
        {"hide", false, true, true},  // hiding the bar keeps what default mode set
        {"pop", true, false, false},
        {"hide", false, false, false},
        {"default", true, true, true},
    };
    for (const Step& s : steps) {
        const std::string call = s.call;
        if (call == "default") bar().ShowDefaultMode();
        if (call == "pop") bar().ShowPopMode();
        if (call == "hide") bar().HideAllParts();
        EXPECT_EQ(bar().node().activeInHierarchy(), s.barShown) << call;
        EXPECT_EQ(bar().IsMovePartsShow(), s.groupFlag) << call;
        for (Node* b : bar().menuBtns) {
            // activeSelf is the button's own switch. With the bar hidden, activeInHierarchy would
            // be false whatever the mode had set.
            EXPECT_EQ(b->activeSelf(), s.buttonsShown) << call;
        }
    }
    // The modes never touch the single arrows: still room 3's.
    EXPECT_TRUE(bar().MoveParts_Left->activeInHierarchy());
    EXPECT_FALSE(bar().MoveParts_Right->activeInHierarchy());
    EXPECT_EQ(bar().menuBtns.size(), 2u);
}

TEST_F(OverlayTest, PlayModeTapsRaiseTheirEventsAfterTheTapSound) {
    start(1);
    bar().ShowDefaultMode();
    // Room 1 has neighbours on both sides, so both arrows can be tapped.
    bar().LoadMoveParts(1);
    bar().SetTitle(Util::GetStageTitle(3));
    RUN("expect text PlayModeObj.Title \"" + Util::GetStageTitle(3) + "\"");
    screenshot("play_mode.png");
    struct Case {
        const char* op;
        const char* event;
    };
    const Case cases[] = {{"TapRight", "SelectRight"}, {"TapLeft", "SelectLeft"},
                          {"TapItemView", "ShowItemView"}, {"TapMenu", "ShowMenu"}};
    for (const Case& c : cases) {
        audio().clearPlays();
        ctl().raised.clear();
        RUN(std::string("tap PlayModeObj.") + c.op);
        ASSERT_EQ(ctl().raised.size(), 1u) << c.op;
        EXPECT_EQ(ctl().raised[0].event, c.event);
        EXPECT_EQ(played("tap"), 1) << c.op;
    }
    // Pop mode: the arrows and buttons are gone, the title stays.
    bar().ShowPopMode();
    // Calls the runner directly, because a refused tap is the result wanted here and RUN would end
    // the test on it.
    for (const Case& c : cases) EXPECT_FALSE(runner->run(std::string("tap PlayModeObj.") + c.op).ok) << c.op;
    RUN("expect visible PlayModeObj.Title");
    screenshot("play_mode_pop.png");
}

// --- Hint view ----------------------------------------------------------------

struct RowLook {
    // What the player sees of one hint row: the white button colour, whether it takes taps, and
    // whether the video mark is shown.
    bool white, tappable, mark;
    bool operator==(const RowLook&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails, so a wrong row reads as
// "{gray locked video}" instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const RowLook& r) {
    return o << "{" << (r.white ? "white" : "gray") << (r.tappable ? " tappable" : " locked")
             << (r.mark ? " video}" : " no-video}");
}

// Reads the three rows as they are now, so tests can compare the whole list in one go.
std::vector<RowLook> rows(const HintView& v) {
    std::vector<RowLook> out;
    for (int i = 0; i < 3; ++i) {
        const Node* b = v.hintBtns.at(i);
        out.push_back({b->color() == v.white_color, b->interactable(), v.hintvideoIcons.at(i)->activeInHierarchy()});
        // The first row is left out, as the tint rule is checked only for rows 2 and 3, and only
        // while their mark is switched on.
        if (v.hintvideoIcons.at(i)->activeSelf() && i > 0) {
            EXPECT_EQ(v.hintvideoIcons.at(i)->color(), b->color()) << "mark " << i << " is tinted with its button";
        }
    }
    return out;
}

// The three looks of a row: readable at once, available for a video, and waiting for the hint
// before it. A locked row shows its video mark too.
constexpr RowLook kFree{true, true, false}, kOffered{true, true, true}, kLocked{false, false, true};

// Walks through all three hints of a stage with nothing watched. Reading one hint makes the next
// available, so the rows go from free, locked, locked to free, offered, locked, then free, free,
// offered, and end all free.
TEST_F(OverlayTest, HintListUnlocksInOrderThroughRewardedVideos) {
    start(5);
    auto& v = show<HintView>("Hint");
    ASSERT_TRUE(v.node().activeInHierarchy());
    EXPECT_EQ(engine().findWithTag("Hint"), &v.node());
    EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, kLocked, kLocked}));
    EXPECT_EQ(v.gray_color, (platform::Color{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1}));
    screenshot("hint_list_fresh.png");
    // A locked row cannot be tapped: the list panel takes the tap.
    EXPECT_FALSE(runner->run("tap HintView.SelectHint(2)").ok);
    // A plain tap on a locked row is refused, so tap-at sends the touch to its place on the
    // screen. The confirmation must stay closed.
    RUN("tap-at HintView.SelectHint(2)");
    RUN("expect hidden HintView.view02");

    // Hint 1 is free and opens at once.
    RUN("tap HintView.SelectHint(1)");
    RUN("expect visible HintView.view03");
    RUN("expect text HintView.detail_title \"ヒント1\"");
    RUN("expect text HintView.detail_desc \"" + Util::GetHint(5, 1) + "\"");
    RUN("expect flag HINT_WATCH_KEY_05_01 1");
    RUN("expect log \"desc:" + Util::GetHint(5, 1) + " st:5\"");
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
    // Opening hint 1 saved its flag, and that alone turns row 2 from locked to offered. Row 3
    // still waits for hint 2.
    EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, kOffered, kLocked}));
    screenshot("hint_detail.png");
    RUN("tap HintView.HideHintDetail");
    RUN("expect hidden HintView.view03");

    // Hint 2 asks for a video first; the reward opens it.
    RUN("tap HintView.SelectHint(2)");
    RUN("expect visible HintView.view02");
    RUN("expect hidden HintView.view03");
    screenshot("hint_confirm.png");
    RUN("tap HintView.CheckSelect(1)");
    // The confirmation closes with the choice, while the hint itself opens only when the reward
    // arrives during the 0.2 s wait below.
    RUN("expect hidden HintView.view02");
    RUN("expect reward-shown");
    RUN("expect flag HINT_WATCH_KEY_05_02 0");  // not before the reward
    RUN("wait 0.2");
    RUN("expect log \"FinishReward:true rt:HINT\"");
    RUN("expect visible HintView.view03");
    RUN("expect text HintView.detail_title \"ヒント2\"");
    RUN("expect text HintView.detail_desc \"" + Util::GetHint(5, 2) + "\"");
    RUN("expect flag HINT_WATCH_KEY_05_02 1");
    EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, {true, true, false}, kOffered}));
    RUN("tap HintView.HideHintDetail");

    // Reading a hint again asks for nothing.
    ads().clearShows();
    RUN("tap HintView.SelectHint(2)");
    RUN("expect hidden HintView.view02");
    RUN("expect visible HintView.view03");
    RUN("wait 0.2");
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
    RUN("tap HintView.HideHintDetail");

    // Hint 3 the same way; then every row is free.
    RUN("tap HintView.SelectHint(3)");
    RUN("tap HintView.CheckSelect(1)");
    RUN("wait 0.2");
    RUN("expect text HintView.detail_title \"ヒント3\"");
    EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, {true, true, false}, {true, true, false}}));
}

TEST_F(OverlayTest, HintWithoutAPlayableVideoShowsTheNoticeAndUnlocksNothing) {
    struct Case {
        const char* why;
        bool online;
        bool videoLoaded;
    };
    // Two different reasons for having no video, with the same outcome expected: the notice
    // appears, no video is shown and no flag is saved.
    const Case cases[] = {{"offline", false, true}, {"no video loaded", true, false}};
    for (const Case& c : cases) {
        start(2);
        // With hint 1 watched, row 2 is offered and can be tapped. The second case runs on the
        // same save, so it also depends on the first having left hint 2 locked.
        Util::saveWatchedHint(2, 1);
        auto& v = show<HintView>("Hint");
        if (!c.videoLoaded) {
            // Use the loaded video up without a reward; its reload fails.
            ads().setRewardEarned(false);
            // Both switches are set before the tap. The video loaded at start is then used up
            // without a reward, and the reload that follows fails, so nothing is ready for the
            // attempt under test.
            ads().setLoadsSucceed(AdFormat::Rewarded, false);
            RUN("tap HintView.SelectHint(2)");
            RUN("tap HintView.CheckSelect(1)");
            RUN("wait 0.2");
            // Confirms that the preparation worked and no video is ready.
            ASSERT_FALSE(GameManager::Instance()->CheckReward()) << c.why;
            RUN("expect hidden HintView.view03");  // a video without reward opens nothing
            ads().clearShows();
        }
        engine().setNetworkReachable(c.online);
        RUN("tap HintView.SelectHint(2)");
        RUN("tap HintView.CheckSelect(1)");
        RUN("expect hidden HintView.view02");
        RUN("expect visible HintView.hint_loading");
        if (c.online) screenshot("hint_loading.png");
        RUN("wait 0.5");
        EXPECT_EQ(shows(AdFormat::Rewarded), 0) << c.why;
        RUN("expect hidden HintView.view03");
        RUN("expect flag HINT_WATCH_KEY_02_02 0");
        // Row 2 is still offered, so the player can try again later.
        EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, kOffered, kLocked})) << c.why;
        RUN("tap HintView.HideHintLoading");
        RUN("expect hidden HintView.hint_loading");
        RUN("expect visible HintView.view01");
    }
}

TEST_F(OverlayTest, HintConfirmationCancelAndRewardResultsThatOpenNothing) {
    start(4);
    Util::saveWatchedHint(4, 1);
    auto& v = show<HintView>("Hint");
    RUN("tap HintView.SelectHint(2)");
    // 0 is the refusal and 1 the consent. Refusing closes the confirmation without the loading
    // notice and without a video.
    RUN("tap HintView.CheckSelect(0)");
    RUN("expect hidden HintView.view02");
    RUN("expect hidden HintView.hint_loading");
    RUN("wait 0.2");
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);

    struct Case {
        bool success;
        REWARD_TYPE type;
        bool opens;
    };
    // The successful hint reward comes last because it saves the flag and opens the detail view.
    // Before it, neither a failed video nor a reward of another type may do so.
    const Case cases[] = {{false, REWARD_TYPE::HINT, false}, {true, REWARD_TYPE::SKIP, false}, {true, REWARD_TYPE::HINT, true}};
    for (const Case& c : cases) {
        // Set by hand, because these cases call FinishReward directly instead of choosing a row,
        // and the view needs to know which hint the reward is for.
        v.hint_id = 2;
        v.FinishReward(c.success, c.type);
        EXPECT_TRUE(logged(std::string("FinishReward:") + (c.success ? "true" : "false") +
                           (c.type == REWARD_TYPE::HINT ? " rt:HINT" : " rt:SKIP")));
        EXPECT_EQ(v.view03->activeInHierarchy(), c.opens) << c.success;
        EXPECT_EQ(Util::isWatchedHint(4, 2), c.opens) << c.success;
    }
}

TEST_F(OverlayTest, HintsArePerStage) {
    start(1);
    show<HintView>("Hint");
    RUN("tap HintView.SelectHint(1)");
    RUN("tap HintView.HideHintDetail");
    RUN("tap HintView.SelectHint(2)");
    RUN("tap HintView.CheckSelect(1)");
    RUN("wait 0.2");
    RUN("expect flag HINT_WATCH_KEY_01_02 1");

    start(2);  // a new scene of the next stage, same store
    auto& v = show<HintView>("Hint");
    // The flags carry the stage number, so what was read in stage 1 frees nothing here.
    EXPECT_EQ(rows(v), (std::vector<RowLook>{kFree, kLocked, kLocked}));
    RUN("expect flag HINT_WATCH_KEY_02_01 0");
    RUN("expect flag HINT_WATCH_KEY_02_02 0");
}

TEST_F(OverlayTest, ClosingTheHintsRaisesTheCloseEventAndDropsLaterRewards) {
    start(3);
    show<HintView>("Hint");
    RUN("tap HintView.CloseHint");
    EXPECT_EQ(ctl().count("Hint_Select", 999), 1);
    EXPECT_EQ(played("tap"), 1);
    // The overlay still exists in the controller's list but is switched off, and the lookup by tag
    // does not return it.
    EXPECT_EQ(engine().findWithTag("Hint"), nullptr);
    // A reward that arrives with the overlay closed goes nowhere.
    GameManager::Instance()->FinishReward();
    // The manager found no one waiting for the reward and logged that instead of passing it on.
    EXPECT_TRUE(logged("FinishReward　なし"));
    EXPECT_FALSE(Util::isWatchedHint(3, 1));
}

TEST_F(OverlayTest, HintVideoAtTheDevelopersDeskUnlocksAtOnce) {
    platform::EngineOptions dev;
    dev.dev = true;
    start(6, dev);
    Util::saveWatchedHint(6, 1);
    show<HintView>("Hint");
    RUN("tap HintView.SelectHint(2)");
    RUN("tap HintView.CheckSelect(1)");
    // Checked without any wait after the consent: with the dev option the hint opens within the
    // tap, and the count below shows that no video was played.
    RUN("expect visible HintView.view03");
    RUN("expect flag HINT_WATCH_KEY_06_02 1");
    RUN("wait 0.2");
    EXPECT_EQ(shows(AdFormat::Rewarded), 0);
}

// --- Clear view ---------------------------------------------------------------

TEST_F(OverlayTest, ClearStopsTheMusicPlaysTheJingleAndSwapsTheBannerForTheRectangle) {
    start(4);
    BgmManager::Instance()->Play(SEConst::BGM_stage);
    RUN("wait 0.5");
    // The music and the banner must be there first, otherwise their absence later would prove
    // nothing.
    ASSERT_TRUE(BgmManager::Instance()->isSounding());
    ASSERT_TRUE(ads().isShowing(AdFormat::Banner));
    auto& v = show<ClearView>("Clear");
    // No wait between showing and this check, so the music has to stop within the call itself.
    EXPECT_FALSE(BgmManager::Instance()->isSounding());
    EXPECT_EQ(BgmManager::Instance()->currentTrack(), "");
    EXPECT_EQ(played("clear"), 1);
    // The swap of the two ads is checked only after a short wait, unlike the music.
    RUN("wait 0.2");
    EXPECT_FALSE(ads().isShowing(AdFormat::Banner));
    EXPECT_TRUE(ads().isShowing(AdFormat::MediumRectangle));
    RUN("expect text ClearView.stage_title \"ステージ4　" + Util::GetStageTitle(4) + "\"");
    RUN("expect visible ClearView.nextBtn");
    RUN("expect visible ClearView.selectBtn");
    EXPECT_FALSE(v.isLoading);
    screenshot("clear.png");
}

TEST_F(OverlayTest, ClearAsksForAReviewTwoSecondsLaterOnlyAfterStagesThreeAndEight) {
    struct Case {
        int stage;
        bool dev;
        bool asks;
    };
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, false, true}, {4, false, false}, {5, false, false},
                          {6, false, false}, {7, false, false}, {8, false, true}, {3, true, false}, {8, true, false}};
    for (const Case& c : cases) {
        platform::EngineOptions options;
        options.dev = c.dev;
        start(c.stage, options);
        show<ClearView>("Clear");
        // 1.95 s and then 2.05 s after showing lie on either side of the two seconds: nothing
        // before, one request after.
        runner->wait(1.95);
        EXPECT_EQ(review().requests(), 0) << c.stage;
        runner->wait(0.1);
        EXPECT_EQ(review().requests(), c.asks ? 1 : 0) << "stage " << c.stage << (c.dev ? " dev" : "");
        // The log line depends on the stage alone. With the dev option it is still written for
        // stages 3 and 8, although no request is made.
        EXPECT_EQ(logged("レビュー依頼"), c.stage == 3 || c.stage == 8) << c.stage;
        runner->wait(5);
        // Five more seconds must not bring a second request.
        EXPECT_EQ(review().requests(), c.asks ? 1 : 0) << c.stage;
    }
}

TEST_F(OverlayTest, ClearButtonsTakeOnePressWithItsInterstitial) {
    struct Case {
        const char* first;
        const char* second;
        int event;
        INTR_TYPE type;
    };
    // The last case presses two different buttons. The first press decides both the event and the
    // interstitial type, and the second is ignored.
    const Case cases[] = {{"SelectNext", "SelectNext", ClearView::kNextStage, INTR_TYPE::CLEAR_NEXT},
                          {"SelectStage", "SelectStage", ClearView::kStageSelect, INTR_TYPE::CLEAR_SELECT},
                          {"SelectNext", "SelectStage", ClearView::kNextStage, INTR_TYPE::CLEAR_NEXT}};
    for (const Case& c : cases) {
        start(2);
        auto& v = show<ClearView>("Clear");
        RUN("wait 0.2");
        ASSERT_TRUE(engine().ads().isLoaded(AdFormat::Interstitial));
        audio().clearPlays();
        RUN(std::string("tap ClearView.") + c.first);
        const double tapped = engine().time();
        RUN(std::string("tap ClearView.") + c.second);  // a quick second tap
        EXPECT_TRUE(v.isLoading);
        // One tap sound for two taps shows that the second was not handled at all, not merely that
        // its event was dropped.
        EXPECT_EQ(played("tap"), 1) << c.first;
        EXPECT_EQ(GameManager::Instance()->ads()->lastInterstitialType, c.type) << c.first;
        // Together with the next wait this reaches 1.45 s, well past the half second, so a late
        // second event would be caught by the size check.
        runner->wait(0.45);
        EXPECT_TRUE(ctl().raised.empty()) << "not before half a second";
        runner->wait(1.0);
        EXPECT_EQ(shows(AdFormat::Interstitial), 1) << c.first;
        ASSERT_EQ(ctl().raised.size(), 1u) << c.first;
        EXPECT_EQ(ctl().raised[0].event, "Clear_Select");
        EXPECT_EQ(ctl().raised[0].id, c.event);
        EXPECT_NEAR(ctl().raised[0].time - tapped, 0.5, 0.02) << c.first;
        EXPECT_TRUE(ads().isShowing(AdFormat::Banner));
        EXPECT_FALSE(ads().isShowing(AdFormat::MediumRectangle));
    }
}

TEST_F(OverlayTest, ClearShareLinksNameTheStage) {
    EXPECT_EQ(ClearView::ClearMessage(4), "ミステリー脱出ゲーム「Quorrin」\nのステージ4をクリアしたよ！");
    start(4);
    show<ClearView>("Clear");
    const GameConfig& config = GameConfig::get();
    const std::string stage4 = platform::urlEscape("のステージ4をクリアしたよ！");
    struct Case {
        int v;
        std::string prefix;
    };
    // The LINE case is last on purpose: the two escape checks after the loop look at the address
    // opened most recently.
    const Case cases[] = {{1, config.twitterEndpoint + "text="}, {2, config.lineEndpoint}};
    for (const Case& c : cases) {
        RUN("tap ClearView.OpenWeb(" + std::to_string(c.v) + ")");
        RUN("expect url \"" + c.prefix + "\"");
        RUN("expect url-contains \"" + stage4 + "\"");
        RUN("expect url-contains \"" + platform::urlEscape(config.store.android) + "\"");
    }
    RUN("expect url-contains \"%0A\"");  // LINE: the line break escaped,
    RUN("expect url-lacks \"+\"");       // and blanks as %20
    // Counted before calling with 3, a value that stands for no service, so an unchanged count
    // shows that nothing was opened.
    const std::size_t opened = engine().openedURLs().size();
    engine().findComponent<ClearView>()->OpenWeb(3);
    EXPECT_EQ(engine().openedURLs().size(), opened);
}

TEST_F(OverlayTest, StageNineClearHasNoButtonsAndMovesOnToStageOne) {
    start(9);
    // Set after start, which creates a new controller, and before the clear view is shown.
    ctl().clear9 = true;
    BgmManager::Instance()->Play(SEConst::BGM_stage);
    RUN("wait 0.5");
    show<ClearView>("Clear");
    RUN("expect hidden ClearView.nextBtn");
    RUN("expect hidden ClearView.selectBtn");
    EXPECT_FALSE(BgmManager::Instance()->isSounding());
    RUN("wait 0.1");
    EXPECT_TRUE(ads().isShowing(AdFormat::MediumRectangle));
    EXPECT_FALSE(ads().isShowing(AdFormat::Banner));
    screenshot("clear_stage9.png");
    const std::vector<double> jingle = playTimes("clear");
    ASSERT_EQ(jingle.size(), 1u);
    double switchedAt = -1;
    // Steps one frame at a time, at most 300, so the moment of the scene change is known to the
    // frame. switchedAt stays at -1 if the change never comes, which the check after the loop
    // reports.
    for (int i = 0; i < 5 * 60 && switchedAt < 0; ++i) {
        engine().step();
        if (engine().sceneName() == "Stage01Scene") switchedAt = engine().time();
    }
    ASSERT_GT(switchedAt, 0) << "stage 1 never loaded";
    // Measured from the start of the jingle, not from the end of the waits above, so those waits
    // do not shift the result.
    EXPECT_NEAR(switchedAt - jingle[0], 3.3, 0.04);
    EXPECT_EQ(review().requests(), 0);
}

// --- Remote control -----------------------------------------------------------

TEST_F(OverlayTest, RemoteControlReportsItsSwitchAndClose) {
    start(3);
    struct Case {
        const char* op;
        int id;
    };
    const Case cases[] = {{"SelectSwitch(0)", 0}, {"SelectSwitch(1)", 1}, {"CloseRimokon", 999}};
    bool shot = false;
    for (const Case& c : cases) {
        // Shown anew on each pass, because the controller hid it after the previous event. The
        // first pass builds it and the other two reuse it.
        auto& v = show<RimokonView>("Rimokon");
        if (!shot) {
            screenshot("rimokon.png");
            shot = true;
        }
        audio().clearPlays();
        ctl().raised.clear();
        RUN(std::string("tap RimokonView.") + c.op);
        ASSERT_EQ(ctl().raised.size(), 1u) << c.op;
        EXPECT_EQ(ctl().raised[0].event, "Rimokon_Select");
        EXPECT_EQ(ctl().raised[0].id, c.id) << c.op;
        EXPECT_EQ(played("tap"), 1) << c.op;
        EXPECT_FALSE(v.node().activeInHierarchy()) << "the controller closed it";
    }
}

// --- Wind-up ------------------------------------------------------------------

TEST_F(OverlayTest, WindUpShowsThreePicturesAndEndsOnce) {
    start(7);
    // The bar is hidden so that seeing it at the end proves the final event brought it back.
    bar().HideAllParts();
    auto& v = show<ZenmaiView>("Zenmai");
    const double t0 = engine().time();
    EXPECT_EQ(engine().findWithTag("Zenmai"), &v.node());
    EXPECT_EQ(runner->findBound(&v, "CloseZenmai", {}), nullptr) << "no close control";
    ASSERT_EQ(v.zenmaiImgs.size(), 3u);
    struct Sample {
        double at;
        int picture;  // -1: none, overlay hidden
    };
    // The samples lie just before and just after each change: the first picture lasts until 2 s,
    // the second until 3 s and the third until 4 s. The one at 8 s shows that nothing starts
    // again.
    const Sample samples[] = {{0.5, 0}, {1.95, 0}, {2.05, 1}, {2.95, 1}, {3.05, 2}, {3.95, 2}, {4.05, -1}, {8.0, -1}};
    for (const Sample& s : samples) {
        // Waits only for what is left until the sample time counted from t0, so small errors do
        // not add up: from 0.5 s to 1.95 s it is 1.45 s.
        runner->wait(s.at - (engine().time() - t0));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v.zenmaiImgs[i]->activeInHierarchy(), i == s.picture) << "picture " << i << " at " << s.at;
        EXPECT_EQ(v.node().activeSelf(), s.picture >= 0) << s.at;
        if (s.at == 0.5) screenshot("zenmai_1.png");
        if (s.at == 2.05) screenshot("zenmai_2.png");
        if (s.at == 3.05) screenshot("zenmai_3.png");
    }
    const auto unlock = playTimes("door_unlock");
    ASSERT_EQ(unlock.size(), 1u);
    // The unlocking sound belongs to the change to the third picture at 3 s, one second before the
    // end event.
    EXPECT_NEAR(unlock[0] - t0, 3.0, 0.02);
    ASSERT_EQ(ctl().raised.size(), 1u);
    EXPECT_EQ(ctl().raised[0].event, "Zenmai_Select");
    EXPECT_EQ(ctl().raised[0].id, 0);
    EXPECT_NEAR(ctl().raised[0].time - t0, 4.0, 0.02);
    EXPECT_TRUE(bar().node().activeInHierarchy()) << "back to default mode";
}

TEST_F(OverlayTest, WindUpShownAgainMidwayStartsOverAndStillEndsOnce) {
    start(7);
    auto& v = show<ZenmaiView>("Zenmai");
    runner->wait(2.5);  // picture 1
    // Shows the same overlay object again while its first run is still going. That run would have
    // ended 1.5 s from now, so a single end event, 4 s after the restart, proves it was dropped.
    ctl().ShowUIParts("Zenmai");
    const double restart = engine().time();
    EXPECT_TRUE(v.zenmaiImgs[0]->activeInHierarchy());
    EXPECT_FALSE(v.zenmaiImgs[1]->activeInHierarchy());
    runner->wait(6);
    EXPECT_EQ(ctl().count("Zenmai_Select", 0), 1);
    ASSERT_EQ(ctl().raised.size(), 1u);
    EXPECT_NEAR(ctl().raised[0].time - restart, 4.0, 0.02);

    // Closing early reports 999 and hides the overlay.
    ctl().ShowUIParts("Zenmai");
    // Removes the end event of the earlier run, so the size check below counts only what closing
    // raises.
    ctl().raised.clear();
    // Called directly, as the overlay has no control for the player to close it with.
    v.CloseZenmai();
    EXPECT_FALSE(v.node().activeSelf());
    // Longer than the 4 s sequence, so an end event left over from the closed run would show up.
    runner->wait(6);
    ASSERT_EQ(ctl().raised.size(), 1u) << "nothing more after closing";
    EXPECT_EQ(ctl().raised[0].id, 999);
}

}  // namespace
