// The story player in a headless game: a stand-in stage scene holding the
// story view, driven through the view's tap area as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/story_catalogue.h"
#include "platform/app.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"
#include "platform/text_layout.h"
#include "story/story_view.h"
#include "story/text_controller.h"
#include "story/text_speed.h"

namespace fs = std::filesystem;
using platform::automation::Runner;

namespace {

// The scene controller of the test scene: listens to the story view's
// events as the stage controllers do.
class StoryTestController : public platform::Component {
public:
    void bind(platform::Binder& b) override { b.field("storyView", storyView); }
    void awake() override {
        finishToken = StoryView::StoryFinish.add([this](StoryData* sd) { finished.push_back(sd); });
        actionToken = StoryView::StoryAction.add([this](int id) {
            actions.emplace_back(storyView->m_currentLine, id);
        });
    }
    void onDestroy() override {
        StoryView::StoryFinish.remove(finishToken);
        StoryView::StoryAction.remove(actionToken);
    }

    StoryView* storyView = nullptr;
    std::vector<StoryData*> finished;
    std::vector<std::pair<int, int>> actions;  // (line, action id)

private:
    int finishToken = 0, actionToken = 0;
};

}  // namespace

QUORRIN_COMPONENT(StoryTestController)

namespace {

constexpr platform::Color kClear{1, 1, 1, 0}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1}, kYellow{1, 1, 0, 1};

int frames(double seconds) { return static_cast<int>(std::lround(seconds / platform::Engine::kStep)); }

std::shared_ptr<StoryData> pop(std::vector<std::string> lines, std::vector<TextBoxData> boxes = {},
                               std::vector<ImgData> thums = {}) {
    auto sd = std::make_shared<StoryData>();
    sd->id = 0;
    sd->isStory = false;
    sd->txts = std::move(lines);
    sd->txboxs = std::move(boxes);
    sd->thums = std::move(thums);
    return sd;
}

void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// 8-bit mono PCM at 1 kHz: the recording audio back end reads only the length.
void writeSilentWav(const fs::path& p, double seconds) {
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * 1000));
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    const std::string body = "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(1000, 4) + le(1000, 4) + le(1, 2) +
                             le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
    writeFile(p, "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body);
}

class StoryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("quorrin-story-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        // The typing sound, long enough to outlast any test line, so that
        // stopping it is seen.
        writeFile(dir / "assets/Audio/SEData.json", R"(["text"])");
        writeSilentWav(dir / "assets/Audio/SE/text.wav", 5.0);
        savedRoots = platform::assets::roots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), dir / "assets");
        roots.insert(roots.begin(), QUORRIN_TEST_DATA);
        platform::assets::setRoots(roots);
        logWasOn = platform::log::enabled();
        platform::log::setEnabled(true);
        session = std::make_unique<platform::HeadlessSession>((dir / "data").string(), "StoryTestScene");
        runner = std::make_unique<Runner>(session->engine());
        controller = session->engine().findComponent<StoryTestController>();
        ASSERT_NE(controller, nullptr);
        view = controller->storyView;
        ASSERT_NE(view, nullptr);
        typer = view->m_textController;
        ASSERT_NE(typer, nullptr);
        platform::log::clearRecorded();
    }
    void TearDown() override {
        runner.reset();
        session.reset();
        platform::assets::setRoots(savedRoots);
        platform::log::setEnabled(logWasOn);
        fs::remove_all(dir);
    }

    void play(std::shared_ptr<StoryData> sd) { view->LoadStory(std::move(sd)); }
    void step(int n = 1) { runner->steps(n); }
    void ok(const std::string& line) {
        auto r = runner->run(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.message;
    }
    // A tap through the tap area; the cover must not be in the way.
    void tap() { ok("tap StoryView.Tap"); }
    bool logged(const std::string& text) {
        for (const auto& l : platform::log::recorded())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool shown(const platform::Node* n) { return n->activeInHierarchy(); }
    const std::string& line() { return view->TextBox_text->text(); }
    int lineLength() { return platform::utf16Length(line()); }
    int visible() { return typer->visibleUnits(); }
    std::vector<platform::HeadlessAudioBackend::Play> soundingEffects() {
        std::vector<platform::HeadlessAudioBackend::Play> out;
        if (auto* b = dynamic_cast<platform::HeadlessAudioBackend*>(platform::audioBackend()))
            for (const auto& p : b->sounding())
                if (p.category == "se") out.push_back(p);
        return out;
    }

    fs::path dir;
    std::vector<fs::path> savedRoots;
    bool logWasOn = true;
    std::unique_ptr<platform::HeadlessSession> session;
    std::unique_ptr<Runner> runner;
    StoryTestController* controller = nullptr;
    StoryView* view = nullptr;
    TextController* typer = nullptr;
};

TEST_F(StoryViewTest, TheViewIsItsOwnCanvasAboveTheSceneAndStartsHidden) {
    platform::Node& n = view->node();
    ASSERT_TRUE(n.isCanvas());
    EXPECT_EQ(session->engine().drawPasses().back(), &n);  // drawn above the scene's canvases
    EXPECT_EQ(n.canvas().sortOrder, StoryView::kCanvasOrder);
    EXPECT_FALSE(shown(&n));
    ok("expect story none");
}

// Story and battle scripts open with a transition into their first span: the
// box stays hidden for the span's hold, counted from the start of the cover's
// 1.5 s fade-out, and the cover takes taps only while it fades.
struct Opening {
    const char* name;
    std::unique_ptr<StoryData> (*build)(int);
    int id;
    const char* logLine;
    platform::Color background;
    double hold;
};

TEST_F(StoryViewTest, ScriptsOpenWithATransitionAndShowTheBoxAtItsEnd) {
    const Opening cases[] = {
        {"story 0, black to clear", Util::GetStory, 0, "v1:0 v2:1 v3:1", kClear, 1.5},
        {"story 1 holds 2.5 s", Util::GetStory, 1, "v1:0 v2:1 v3:1", kClear, 2.5},
        {"story 10 starts white", Util::GetStory, 10, "v1:1 v2:2 v3:2", kBlack, 1.5},
        {"story 12 starts white", Util::GetStory, 12, "v1:0 v2:2 v3:2", kClear, 1.5},
        {"story 14 holds 0.5 s", Util::GetStory, 14, "v1:0 v2:1 v3:1", kClear, 0.5},
        {"battle 19 starts white", Util::GetButtle, 19, "v1:1 v2:2 v3:2", kBlack, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::log::clearRecorded();
        play(c.build(c.id));
        ok("expect story story:" + std::to_string(c.id));
        EXPECT_TRUE(logged("sid:" + std::to_string(c.id)));
        EXPECT_TRUE(logged(c.logLine));
        EXPECT_TRUE(view->inTransition());
        EXPECT_FALSE(shown(view->TextBox));
        EXPECT_EQ(view->StryBg->color(), c.background);
        EXPECT_EQ(view->cover->alpha(), 1.0f);
        EXPECT_TRUE(view->cover->blocksInput());

        step(frames(c.hold) - 1);
        EXPECT_FALSE(shown(view->TextBox));
        EXPECT_EQ(view->m_currentLine, 0);
        step();
        EXPECT_TRUE(shown(view->TextBox));
        EXPECT_FALSE(view->inTransition());
        EXPECT_EQ(view->m_currentLine, 1);
        EXPECT_NEAR(view->cover->alpha(), std::max(0.0, 1 - c.hold / 1.5), 0.02);
        EXPECT_EQ(view->cover->blocksInput(), c.hold < 1.5);
        ok("finish-story");
        ASSERT_FALSE(controller->finished.empty());
        EXPECT_EQ(controller->finished.back(), view->storyData.get());
    }
}

TEST_F(StoryViewTest, TapsDuringATransitionDoNotReachTheTapArea) {
    play(Util::GetStory(Util::STORY_ST01_01));
    step(frames(0.75));
    EXPECT_NEAR(view->cover->alpha(), 0.5, 0.02);
    auto r = runner->run("tap StoryView.Tap");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("covered by storyView/cover"), std::string::npos) << r.message;
    ok("tap-at StoryView.Tap");  // clicks anyway: the cover swallows it
    ok("tap-at StoryView.Tap");
    EXPECT_EQ(view->m_currentLine, 0);
    EXPECT_FALSE(shown(view->TextBox));
    step(frames(1.5) - frames(0.75) - 2);
    EXPECT_TRUE(shown(view->TextBox));
    EXPECT_FALSE(view->cover->blocksInput());
    // The first line types from its start: the swallowed taps skipped nothing.
    step(frames(0.35));
    EXPECT_EQ(visible(), 3);
}

TEST_F(StoryViewTest, Story0FadesToBlackAtLine3AndFadesInItsFirstThumbnail) {
    play(Util::GetStory(Util::STORY_ST01_01));
    step(frames(1.5));
    EXPECT_EQ(line(), view->storyData->txts[0]);
    EXPECT_FALSE(shown(view->thumnailView));
    for (int i = 0; i < 5; ++i) tap();  // complete 0, show 1, complete 1, show 2, complete 2
    EXPECT_EQ(view->m_currentLine, 3);

    platform::log::clearRecorded();
    tap();  // line 3 lies in the black span
    EXPECT_TRUE(view->inTransition());
    EXPECT_FALSE(shown(view->TextBox));
    EXPECT_FALSE(shown(view->thumnailView));
    EXPECT_EQ(view->cover->color(), kBlack);
    EXPECT_EQ(view->cover->alpha(), 0.0f);
    EXPECT_TRUE(view->cover->blocksInput());
    step(frames(0.75));
    EXPECT_NEAR(view->cover->alpha(), 0.5, 0.02);  // fading in over the clear scene
    EXPECT_EQ(view->StryBg->color(), kClear);
    EXPECT_FALSE(logged("v1:"));
    step(frames(0.75));
    EXPECT_TRUE(logged("v1:1 v2:1 v3:0"));
    EXPECT_EQ(view->StryBg->color(), kBlack);
    EXPECT_FALSE(shown(view->thumnailView));
    step(frames(1.5));
    EXPECT_TRUE(shown(view->TextBox));
    ASSERT_TRUE(shown(view->thumnailView));
    EXPECT_EQ(view->thumnailImg->picture().path, "Scenario/scenario_01");
    EXPECT_EQ(view->thumnailImg->color().a, 0.0f);
    EXPECT_EQ(line(), view->storyData->txts[3]);
    step(frames(0.25));
    EXPECT_NEAR(view->thumnailImg->color().a, 0.5f, 0.04f);
    step(frames(0.25));
    EXPECT_EQ(view->thumnailImg->color().a, 1.0f);

    tap();
    tap();  // line 4: the next picture in list order
    EXPECT_EQ(view->thumnailImg->picture().path, "Scenario/scenario_02");
    EXPECT_EQ(view->m_currentThum, 2);
    step(frames(0.5));
    tap();
    tap();  // line 5 stays in scenario_02's span: no new fade
    EXPECT_EQ(view->thumnailImg->color().a, 1.0f);
    EXPECT_EQ(view->m_currentThum, 2);

    // Back to clear at line 7: the cover already stands at black, so there is
    // no fade-in step, and the line has no thumbnail.
    while (view->m_currentLine < 7 || !typer->IsCompleteDisplayText()) tap();
    platform::log::clearRecorded();
    tap();
    EXPECT_TRUE(view->inTransition());
    EXPECT_TRUE(logged("v1:0 v2:1 v3:1"));
    EXPECT_EQ(view->StryBg->color(), kClear);
    step(frames(1.5));
    EXPECT_EQ(line(), view->storyData->txts[7]);
    EXPECT_FALSE(shown(view->thumnailView));
}

TEST_F(StoryViewTest, ATapWhileTypingCompletesTheLineAndTheNextTapShowsTheNext) {
    play(Util::GetPop(Util::POP_ST07_02));
    step(frames(0.25));
    EXPECT_EQ(visible(), 2);
    EXPECT_FALSE(typer->IsCompleteDisplayText());
    EXPECT_FALSE(shown(view->tap_mark));
    tap();
    EXPECT_TRUE(typer->IsCompleteDisplayText());
    EXPECT_EQ(visible(), lineLength());
    EXPECT_TRUE(shown(view->tap_mark));
    EXPECT_EQ(view->m_currentLine, 1);
    tap();
    EXPECT_EQ(view->m_currentLine, 2);
    EXPECT_EQ(line(), view->storyData->txts[1]);
    EXPECT_EQ(visible(), 0);
    EXPECT_FALSE(shown(view->tap_mark));
}

TEST_F(StoryViewTest, PopScriptsWithoutBackgroundSpansShowTheirFirstLineAtOnceOnClear) {
    // 10 and 12 share the ids that open story scripts from white.
    for (int id : {Util::POP_ST01_01, Util::POP_ST04_03, Util::POP_ST04_05, Util::POP_ZENMAI}) {
        SCOPED_TRACE(id);
        auto sd = Util::GetPop(id);
        ASSERT_TRUE(sd->colors.empty());
        const std::string first = sd->txts.at(0);
        play(std::move(sd));
        ok("expect story pop:" + std::to_string(id));
        EXPECT_FALSE(view->inTransition());
        EXPECT_TRUE(shown(view->TextBox));
        EXPECT_EQ(view->StryBg->color(), kClear);
        EXPECT_EQ(view->cover->color(), kClear);
        EXPECT_EQ(view->cover->alpha(), 0.0f);
        EXPECT_FALSE(view->cover->blocksInput());
        EXPECT_EQ(line(), first);
        EXPECT_EQ(view->m_currentLine, 1);
        ok("finish-story");
        ok("expect story none");
    }
    ASSERT_EQ(controller->finished.size(), 4u);
    EXPECT_EQ(controller->finished.back()->txts, std::vector<std::string>{"ブリキのおもちゃにゼンマイを取り付けた。"});
}

TEST_F(StoryViewTest, Story17ShowsOnlyTheRedDoorKeyFromTheItemPictures) {
    play(Util::GetStory(Util::STORY_ST09_03));
    step(frames(1.5));
    ASSERT_TRUE(shown(view->thumnailView));
    EXPECT_EQ(view->thumnailImg->picture().path, "Item/item_94");
    EXPECT_EQ(view->m_currentThum, 1);
    tap();
    tap();
    EXPECT_EQ(view->m_currentLine, 2);
    EXPECT_EQ(view->thumnailImg->picture().path, "Item/item_94");
    EXPECT_EQ(view->m_currentThum, 1);
    tap();
    tap();
    EXPECT_FALSE(shown(view->thumnailView));
    ok("finish-story");
    EXPECT_FALSE(logged("画像ファイルが見つかりません。"));
    EXPECT_EQ(view->m_currentThum, 0);
}

TEST_F(StoryViewTest, MoriSpeaksInYellowAndALineWithoutABoxEntryReturnsToWhiteNarration) {
    play(pop({"「遅かったな、シンジ」", "森は笑った。", "「……森」", "雨が窓を叩いている。"},
             {{1, 0, 0, "森ユウキ", 0}, {1, 2, 2, "間宮シンジ", 0}}));
    struct Expect {
        const char* name;
        platform::Color color;
        const char* picture;
        float height;
    };
    const Expect lines[] = {
        {"森ユウキ", kYellow, "ui/message_box_name", 480},
        {"", kWhite, "ui/message_box", 400},
        {"間宮シンジ", kWhite, "ui/message_box_name", 480},
        {"", kWhite, "ui/message_box", 400},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            tap();
            tap();
        }
        EXPECT_EQ(view->nameTxt->text(), lines[i].name);
        EXPECT_EQ(view->nameTxt->label().color, lines[i].color);
        EXPECT_EQ(view->TextBox_text->label().color, lines[i].color);
        EXPECT_EQ(view->TextBox->picture().path, lines[i].picture);
        EXPECT_EQ(session->engine().screenRect(*view->TextBox).h, lines[i].height);
    }
}

TEST_F(StoryViewTest, AScriptWithNoLinesEndsOnItsFirstTap) {
    const std::pair<const char*, std::unique_ptr<StoryData>> cases[] = {
        {"story 19", Util::GetStory(19)}, {"battle 30", Util::GetButtle(Util::BUTTLE_CLEAR)}, {"pop 25", Util::GetPop(25)}};
    for (const auto& [name, script] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(script->txts.empty());
        controller->finished.clear();
        platform::log::clearRecorded();
        auto sd = std::make_shared<StoryData>(*script);
        play(sd);
        EXPECT_TRUE(shown(&view->node()));
        EXPECT_FALSE(view->inTransition());
        EXPECT_EQ(line(), "");
        // The empty line set at the start is complete only after its own frame.
        EXPECT_FALSE(typer->IsCompleteDisplayText());
        tap();
        EXPECT_EQ(controller->finished, std::vector<StoryData*>{sd.get()});
        EXPECT_FALSE(shown(&view->node()));
        EXPECT_FALSE(shown(view->TextBox));
        EXPECT_TRUE(logged("終了"));
        ok("expect story none");
    }
}

TEST_F(StoryViewTest, ActionsAreRaisedWhenTheirLineStartsAndTheEndIsReported) {
    play(Util::GetStory(Util::STORY_ST04_02));
    ok("expect story story:5");
    step(frames(1.5));
    EXPECT_TRUE(controller->actions.empty());
    tap();
    tap();  // line 1: its first box entry carries action 10
    EXPECT_EQ(controller->actions, (std::vector<std::pair<int, int>>{{1, Util::ACTION_01_DON}}));
    ok("finish-story");
    EXPECT_EQ(controller->actions.size(), 1u);
    ASSERT_EQ(controller->finished.size(), 1u);
    EXPECT_EQ(controller->finished[0]->id, 5);
    EXPECT_TRUE(controller->finished[0]->isStory);
    EXPECT_TRUE(logged("終了"));
    ok("expect story none");

    // The ending raises its whole chain of actions, each at its own line.
    controller->actions.clear();
    play(Util::GetStory(Util::STORY_ENDING));
    ok("finish-story");
    const std::vector<std::pair<int, int>> ending = {{4, 11}, {5, 12},  {6, 13}, {7, 1},   {8, 1},
                                                     {9, 1},  {14, 4},  {15, 1}, {19, 4},  {24, 1},
                                                     {25, 1}, {26, 7},  {27, 11}, {37, 14}};
    EXPECT_EQ(controller->actions, ending);
}

TEST_F(StoryViewTest, AMissingThumbnailIsLoggedAndTheScriptGoesOn) {
    play(pop({"何かが写っていたはずだ。", "……気のせいか。"}, {}, {{"no_such_picture", 0, 99}}));
    EXPECT_TRUE(logged("画像ファイルが見つかりません。:Scenario/no_such_picture"));
    EXPECT_TRUE(shown(view->thumnailView));
    EXPECT_FALSE(view->thumnailImg->hasImage());
    EXPECT_EQ(line(), "何かが写っていたはずだ。");
    tap();
    tap();
    EXPECT_EQ(line(), "……気のせいか。");
    ok("finish-story");
    EXPECT_EQ(controller->finished.size(), 1u);
}

TEST_F(StoryViewTest, TheTypewriterCountsUtf16UnitsOnGameTimeWithTheTypingSound) {
    // "𠮷" lies outside the BMP: two units, so the line is 7 units long.
    play(pop({"𠮷野家の牛丼"}));
    EXPECT_FLOAT_EQ(typer->timeUntilDisplay, 0.7f);
    EXPECT_FALSE(typer->IsCompleteDisplayText());  // strictly later than its start
    step(frames(0.05));
    EXPECT_EQ(visible(), 0);
    ok("expect not-played text");
    step(frames(0.1));
    EXPECT_EQ(visible(), 1);
    ok("expect played text");
    EXPECT_TRUE(typer->isTextSound);
    step(frames(0.3));
    EXPECT_EQ(visible(), 4);
    // The last unit comes out on the frame at 0.7 s, which is also the first
    // frame after the typing time: the typing sound stops there.
    step(frames(0.7) - frames(0.45) - 1);
    EXPECT_EQ(visible(), 6);
    EXPECT_FALSE(typer->IsCompleteDisplayText());
    EXPECT_TRUE(typer->isTextSound);
    ASSERT_EQ(soundingEffects().size(), 1u);
    EXPECT_EQ(soundingEffects()[0].clip, "text");
    step();
    EXPECT_EQ(visible(), 7);
    EXPECT_TRUE(typer->IsCompleteDisplayText());
    EXPECT_FALSE(typer->isTextSound);
    EXPECT_TRUE(soundingEffects().empty());
    tap();
    EXPECT_FALSE(shown(&view->node()));

    // Forcing the rest shows it on the next frame, not in the same one.
    play(pop({"長い一行がゆっくりと現れる。"}));
    step(frames(0.25));
    EXPECT_EQ(visible(), 2);
    typer->ForceCompleteDisplayText();
    EXPECT_EQ(visible(), 2);
    step();
    EXPECT_EQ(visible(), lineLength());
    EXPECT_TRUE(typer->IsCompleteDisplayText());
    EXPECT_FALSE(typer->isTextSound);
}

// Looks for light text pixels (the paper-white lines) in a screen band.
int brightPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Uint8 r, g, b;
            const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            SDL_GetRGB(px, s->format, &r, &g, &b);
            if (r > 200 && g > 200 && b > 200) ++count;
        }
    return count;
}

TEST_F(StoryViewTest, AHalfTypedNamedLineRendersOnlyItsTypedPart) {
    play(Util::GetStory(Util::STORY_ST01_01));
    step(frames(1.5));
    tap();
    tap();  // line 1 of 間宮シンジ, over the room
    step(frames(0.45));
    ASSERT_EQ(visible(), 4);
    const char* outDir = std::getenv("QUORRIN_STORY_SHOTS");
    const fs::path file = (outDir ? fs::path(outDir) : dir) / "story_named_line.png";
    fs::create_directories(file.parent_path());
    ok("screenshot " + file.string());
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(shot, nullptr);
    // Box of 1040 x 480 from y 1250; its first text row from (80, 1390).
    EXPECT_GT(brightPixels(shot, 80, 1390, 80 + 4 * 44, 1440), 40);
    EXPECT_EQ(brightPixels(shot, 80 + 5 * 44, 1390, 1000, 1560), 0);
    EXPECT_GT(brightPixels(shot, 100, 1260, 420, 1340), 40);  // the name on its plate
    SDL_FreeSurface(shot);

    // Line 4 over black, with its thumbnail framed above the box.
    while (view->m_currentLine < 4 || !typer->IsCompleteDisplayText()) {
        tap();
        if (view->inTransition()) step(frames(3));
    }
    tap();
    step(frames(0.95));
    ASSERT_EQ(view->thumnailImg->picture().path, "Scenario/scenario_02");
    const fs::path dark = file.parent_path() / "story_thumbnail_line.png";
    ok("screenshot " + dark.string());
    SDL_Surface* raw2 = IMG_Load(dark.string().c_str());
    ASSERT_NE(raw2, nullptr);
    shot = SDL_ConvertSurfaceFormat(raw2, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw2);
    ASSERT_NE(shot, nullptr);
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[100 * (shot->pitch / 4) + 540], shot->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);  // the black background above the frame
    EXPECT_EQ(brightPixels(shot, 80 + 10 * 44, 1390, 1000, 1560), 0);
    SDL_FreeSurface(shot);
}

}  // namespace

// What a script leaves on screen and in the player's counters.
struct Shown {
    platform::Color background, coverColor;
    float coverAlpha;
    bool coverBlocks, boxShown, thumbShown;
    std::string thumbPicture;
    float thumbAlpha;
    int line, thum, bg, beforeBg, coverBg;
    std::string name, text;
    bool operator==(const Shown&) const = default;
};

TEST_F(StoryViewTest, ASkipOfReadLinesEndsWhereReadingEndsAndATapStopsIt) {
    auto snapshot = [&] {
        return Shown{view->StryBg->color(), view->cover->color(), view->cover->alpha(), view->cover->blocksInput(),
                     shown(view->TextBox), shown(view->thumnailView), view->thumnailImg->picture().path,
                     view->thumnailImg->color().a, view->m_currentLine, view->m_currentThum, view->m_currentBg,
                     view->m_beforeBg, view->m_currentCoverBg, view->nameTxt->text(), line()};
    };
    auto toLastLine = [&] {
        for (int guard = 0; guard < 2000 && (view->m_currentLine < 10 || !typer->IsCompleteDisplayText()); ++guard) {
            if (view->inTransition() || view->cover->blocksInput()) step();
            else tap();
        }
        step(frames(2));  // the last fades settle
    };
    play(Util::GetStory(Util::STORY_ST01_01));
    toLastLine();
    const Shown read = snapshot();
    EXPECT_EQ(read.line, 10);

    play(Util::GetStory(Util::STORY_ST01_01));
    step(frames(1.5));
    ok("tap StoryView.ToggleSkip");
    ok("expect reading skip");
    step(2);
    EXPECT_GT(view->m_currentLine, 1);
    EXPECT_LT(view->m_currentLine, 10);
    ok("tap StoryView.Tap");  // any tap stops it, and only stops it
    ok("expect reading off");
    const int stoppedAt = view->m_currentLine;
    step(frames(3));
    EXPECT_EQ(view->m_currentLine, stoppedAt);
    EXPECT_FALSE(typer->quiet);

    ok("tap StoryView.ToggleSkip");
    step(frames(1.5));
    ok("expect reading off");  // on the last line, which the player ends
    EXPECT_EQ(snapshot(), read);
    EXPECT_TRUE(controller->finished.empty());  // neither reading nor the skip ended it
}

TEST(TextSpeedTest, SpeedsCycleAndScaleThePace) {
    using TextSpeed::Speed;
    struct Case {
        Speed speed;
        float scale;
        Speed next;
        const char* caption;
    };
    const Case cases[] = {
        {Speed::Slow, 1.5f, Speed::Normal, "文字速度：おそい"},
        {Speed::Normal, 1.0f, Speed::Fast, "文字速度：ふつう"},
        {Speed::Fast, 0.4f, Speed::Instant, "文字速度：はやい"},
        {Speed::Instant, 0.0f, Speed::Slow, "文字速度：瞬間"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextSpeed::scale(c.speed), c.scale);
        EXPECT_EQ(TextSpeed::next(c.speed), c.next);
        EXPECT_EQ(TextSpeed::caption(c.speed), c.caption);
    }
    // Auto's pause grows with the line.
    EXPECT_DOUBLE_EQ(StoryView::autoPauseSeconds(0), 1.0);
    EXPECT_DOUBLE_EQ(StoryView::autoPauseSeconds(20), 2.0);
    EXPECT_LT(StoryView::autoPauseSeconds(10), StoryView::autoPauseSeconds(30));
}
