#include "story/story_view.h"

#include <utility>

#include "audio/sound_control.h"
#include "core/objects.h"
#include "core/progress.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/text_layout.h"
#include "story/text_controller.h"

platform::Event<StoryData*> StoryView::StoryFinish;
platform::Event<int> StoryView::StoryAction;

namespace {

constexpr int kNarrationBox = 0;
constexpr double kCoverFadeSeconds = 1.5;
constexpr double kThumnailFadeSeconds = 0.5;
constexpr double kAutoPauseSeconds = 1.0;
constexpr double kAutoPausePerUnit = 0.05;
constexpr platform::Color kModeOn{0xF2 / 255.0f, 0xD3 / 255.0f, 0x6B / 255.0f, 1};   // amber
constexpr platform::Color kModeOff{0xED / 255.0f, 0xE6 / 255.0f, 0xD6 / 255.0f, 1};  // paper
const char* const kYellowSpeaker = "森ユウキ";

// Thumbnail pictures live under "Scenario/"; the one item shown in a story
// (the red-door key) is the inventory's own picture.
std::string thumnailPath(const std::string& name) {
    return (name == "item_94" ? "Item/" : "Scenario/") + name;
}

template <class Span>
const Span* firstSpanAt(const std::vector<Span>& spans, int line, int* index = nullptr) {
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].start_index <= line && line <= spans[i].end_index) {
            if (index) *index = static_cast<int>(i);
            return &spans[i];
        }
    return nullptr;
}

platform::Color withAlpha(platform::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void StoryView::bind(platform::Binder& b) {
    b.field("TextBox", TextBox);
    b.field("TextBox_text", TextBox_text);
    b.field("StryBg", StryBg);
    b.field("thumnailView", thumnailView);
    b.field("thumnailImg", thumnailImg);
    b.field("cover", cover);
    b.field("nameTxt", nameTxt);
    b.field("tap_mark", tap_mark);
    b.field("reading_bar", reading_bar);
    b.field("auto_label", auto_label);
    b.field("skip_label", skip_label);
    b.field("backlog", backlog);
    b.fields("msgbox_sps", msgbox_sps);
    b.op("Tap", &StoryView::Tap);
    b.op("OpenBacklog", &StoryView::OpenBacklog);
    b.op("ToggleAuto", &StoryView::ToggleAuto);
    b.op("ToggleSkip", &StoryView::ToggleSkip);
}

void StoryView::awake() {
    m_textController = node().getComponent<TextController>();
    if (!m_textController) {
        platform::log::error("StoryView: no TextController on " + node().name());
    } else if (!m_textController->_uiText) {
        m_textController->_uiText = TextBox_text;
    }
    liftToOwnCanvas();
    applyScreenMatch();
    readingKeyToken_ = platform::Engine::ReadingKeyPressed.add([this](platform::Engine::ReadingKey k) { readingKey(k); });
}

void StoryView::onDestroy() { platform::Engine::ReadingKeyPressed.remove(readingKeyToken_); }

// The view is a canvas of its own above every scene canvas and overlay,
// wherever a scene layout includes it.
void StoryView::liftToOwnCanvas() {
    if (!node().isCanvas()) node().makeCanvas();
    node().canvas().sortOrder = kCanvasOrder;
}

// The same width/height rule as the scene canvases: tall phones match the
// width, tablets and 16:9 screens the height, so the box stays on screen.
void StoryView::applyScreenMatch() {
    if (!node().isCanvas()) return;
    const platform::Vec2 size = engine().screenSize();
    const float ratio = size.y / size.x;
    const float match = static_cast<double>(ratio) <= 1.77 ? 1.0f : 0.0f;
    if (std::as_const(node()).canvas().matchWidthOrHeight != match) node().canvas().matchWidthOrHeight = match;
}

void StoryView::update() {
    // The mark appears once the line is fully shown and a tap would move on.
    const bool ready = TextBox->activeSelf() && !inTransition() && m_textController &&
                       m_textController->IsCompleteDisplayText() && !m_textController->currentText.empty();
    tap_mark->setActive(ready);
    if (!m_textController || !storyData) return;
    m_textController->quiet = skipping();
    if (skipping()) skipStep();
    else if (autoOn_) autoStep();
    showModeLabels();
}

bool StoryView::readyForTap() const {
    return TextBox->activeSelf() && !inTransition() && !cover->blocksInput() && !(backlog && backlog->isOpen());
}

void StoryView::showBox(bool on) {
    TextBox->setActive(on);
    reading_bar->setActive(on);
}

bool StoryView::skipping() const { return (skipLatched_ || (skipHeld_ && !holdSpent_)) && isPlaying(); }

double StoryView::autoPauseSeconds(int units) { return kAutoPauseSeconds + kAutoPausePerUnit * units; }

// One step of a skip per frame: the line shows whole, then the next read
// line follows. Everything the lines do still happens, only faster.
void StoryView::skipStep() {
    engine().requestFrames();
    if (!readyForTap()) return;
    if (!m_textController->IsCompleteDisplayText()) {
        m_textController->ForceCompleteDisplayText();
        return;
    }
    // The last line stays for the player: what follows the script is theirs to start.
    if (m_currentLine >= static_cast<int>(storyData->txts.size())) {
        stopSkip();
        return;
    }
    SoundControl::Instance()->StopSE();  // the skipped line's sounds are cut short
    if (!Util::isReadLine(storyData->isStory, storyData->id, m_currentLine)) stopSkip();  // lands on it, typed as usual
    advance();
}

void StoryView::autoStep() {
    if (!readyForTap() || !m_textController->IsCompleteDisplayText()) {
        stopRoutine(autoRoutine_);
        return;
    }
    if (autoRoutine_ == 0 || !isRunning(autoRoutine_))
        autoRoutine_ = startRoutine(AutoWait(autoPauseSeconds(platform::utf16Length(m_textController->currentText))));
}

platform::Routine StoryView::AutoWait(double seconds) {
    co_await platform::waitSeconds(seconds);
    autoRoutine_ = 0;
    advance();
}

void StoryView::stopSkip() {
    skipLatched_ = false;
    if (skipHeld_) holdSpent_ = true;
    m_textController->quiet = false;
}

void StoryView::stopReadingModes() {
    stopSkip();
    autoOn_ = false;
    stopRoutine(autoRoutine_);
}

void StoryView::showModeLabels() {
    auto paint = [](platform::Node* label, bool on) {
        const platform::Color& c = on ? kModeOn : kModeOff;
        if (label->label().color != c) label->editLabel().color = c;
    };
    paint(auto_label, autoOn_);
    paint(skip_label, skipping());
}

void StoryView::readingKey(platform::Engine::ReadingKey k) {
    using K = platform::Engine::ReadingKey;
    if (k == K::History) {
        // As the log button would, when a tap could reach it.
        if (isPlaying() && !backlog->isOpen()) engine().tapReachable(*this, platform::Engine::boundTo({"OpenBacklog"}));
    } else {
        skipHeld_ = k == K::SkipHeld;
        holdSpent_ = false;
        if (skipHeld_) engine().requestFrames();
    }
}

void StoryView::OpenBacklog() {
    if (!storyData || backlog->isOpen()) return;
    Util::PlayTap();
    stopReadingModes();
    backlog->Show(log_);
}

void StoryView::ToggleAuto() {
    Util::PlayTap();
    const bool on = !autoOn_;
    stopReadingModes();
    autoOn_ = on;
}

void StoryView::ToggleSkip() {
    Util::PlayTap();
    const bool on = !skipLatched_;
    stopReadingModes();
    skipLatched_ = on;
    if (on) engine().requestFrames();
}

bool StoryView::isPlaying() const { return storyData && node().activeInHierarchy(); }

bool StoryView::inTransition() const { return transitionRoutine_ != 0 && isRunning(transitionRoutine_); }

const platform::Color& StoryView::colorOf(int colorId) const {
    switch (colorId) {
    case 0: return clearcolor;
    case 2: return whitecolor;
    default: return blackcolor;
    }
}

void StoryView::LoadStory(std::shared_ptr<StoryData> sd) {
    if (!sd) return;
    stopRoutine(transitionRoutine_);
    stopTween(coverTween_);
    stopTween(thumnailTween_);
    applyScreenMatch();
    node().setActive(true);
    storyData = std::move(sd);
    SceneStart();
}

void StoryView::SceneStart() {
    StryBg->setColor(blackcolor);
    cover->setColor(blackcolor);
    const int id = storyData->id;
    const int initial = (id == 10 || id == 12 || id == 19) ? 2 : 1;
    m_currentBg = m_beforeBg = m_currentCoverBg = initial;
    if (!storyData->isStory) {
        StryBg->setColor(clearcolor);
        cover->setColor(clearcolor);
        cover->setAlpha(0);
        cover->setBlocksInput(false);
        showBox(true);
    } else {
        // Story and battle scripts open with a transition, which shows the box.
        showBox(false);
    }
    m_textController->SetNextLine("");
    platform::log::debug("sid:" + std::to_string(id));
    m_currentLine = 0;
    nameTxt->setText("");
    setBoxPicture(kNarrationBox);
    RequestNextLine();
}

void StoryView::RequestNextLine() {
    const StoryData& sd = *storyData;
    const int line = m_currentLine;
    if (line >= static_cast<int>(sd.txts.size())) return;

    if (const BgData* bg = firstSpanAt(sd.colors, line); bg && bg->color_id != m_currentBg) {
        showBox(false);
        bgdata = *bg;
        m_currentBg = bg->color_id;
        stopRoutine(transitionRoutine_);
        transitionRoutine_ = startRoutine(BgTransition());
        return;  // the routine's closing tap asks for this line again
    }

    int thumIndex = -1;
    if (firstSpanAt(sd.thums, line, &thumIndex)) {
        if (!thumnailView->activeSelf() || thumIndex == m_currentThum) ShowThumnail();
    } else {
        thumnailView->setActive(false);
    }

    const TextBoxData* box = nullptr;
    for (const TextBoxData& t : sd.txboxs)
        if (t.start_index == line) {
            box = &t;
            break;
        }
    if (box) {
        nameTxt->setText(box->name);
        setBoxPicture(box->sp_id);
        if (box->action_id > 0) StoryAction(box->action_id);
        setSpeakerColor(box->name == kYellowSpeaker ? yellowcolor : whitecolor);
    } else if (!sd.txboxs.empty()) {
        setSpeakerColor(whitecolor);
        nameTxt->setText("");
        setBoxPicture(kNarrationBox);
    }

    m_textController->SetNextLine(sd.txts[line]);
    log_.push_back({nameTxt->text(), sd.txts[line], nameTxt->label().color == yellowcolor});
    if (!Util::isReadLine(sd.isStory, sd.id, line)) Util::saveReadLine(sd.isStory, sd.id, line);
    ++m_currentLine;
}

void StoryView::ShowThumnail() {
    const auto& thums = storyData->thums;
    if (m_currentThum < 0 || m_currentThum >= static_cast<int>(thums.size())) return;
    thumnailView->setActive(true);
    stopTween(thumnailTween_);
    if (skipping()) {
        thumnailImg->setColor(whitecolor);  // a skip shows it at once
    } else {
        thumnailImg->setColor(withAlpha(whitecolor, 0));
        thumnailTween_ = tween(0, 1, kThumnailFadeSeconds,
                               [this](float a) { thumnailImg->setColor(withAlpha(thumnailImg->color(), a)); });
    }
    if (auto picture = GetSprite(thumnailPath(thums[m_currentThum].img_name))) {
        thumnailImg->setPicture(*picture);
    } else {
        thumnailImg->setImageEnabled(false);  // no picture: the frame stays empty
    }
    ++m_currentThum;
}

std::optional<std::string> StoryView::GetSprite(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (!platform::assets::find(path, {".svg", ".png"})) {
        platform::log::error("画像ファイルが見つかりません。:" + path);
        return std::nullopt;
    }
    return path;
}

platform::Routine StoryView::BgTransition() {
    // A skip reaches the same colours and counters in one frame.
    const bool hurried = skipping();
    thumnailView->setActive(false);
    showBox(false);
    cover->setBlocksInput(true);
    cover->setColor(StryBg->color());

    // Fade the cover in first when it does not already show the colour
    // the last transition ended on.
    if (m_beforeBg != m_currentCoverBg && bgdata.isFade && hurried) {
        cover->setColor(colorOf(m_currentBg));
        m_currentCoverBg = m_currentBg;
    } else if (m_beforeBg != m_currentCoverBg && bgdata.isFade) {
        cover->setColor(colorOf(m_currentBg));
        cover->setAlpha(0);
        stopTween(coverTween_);
        coverTween_ = tween(0, 1, kCoverFadeSeconds, [this](float a) { cover->setAlpha(a); });
        co_await platform::waitSeconds(kCoverFadeSeconds);
        m_currentCoverBg = m_currentBg;
    }

    platform::log::debug("v1:" + std::to_string(m_currentBg) + " v2:" + std::to_string(m_currentCoverBg) +
                         " v3:" + std::to_string(m_beforeBg));
    cover->setAlpha(1);
    StryBg->setColor(colorOf(m_currentBg));
    stopTween(coverTween_);
    if (hurried) {
        cover->setAlpha(0);
        cover->setBlocksInput(false);
        co_await platform::nextFrame();
    } else {
        coverTween_ = tween(1, 0, kCoverFadeSeconds, [this](float a) { cover->setAlpha(a); },
                            [this] { cover->setBlocksInput(false); });
        // Counted from the start of the fade: a short hold lets the line
        // appear while the cover is still fading.
        co_await platform::waitSeconds(bgdata.time);
    }

    showBox(true);
    thumnailView->setActive(true);
    m_beforeBg = m_currentBg;
    transitionRoutine_ = 0;
    advance();
}

bool StoryView::onAdvance() { return engine().tapReachable(*this, platform::Engine::boundTo({"Tap"})); }

void StoryView::Tap() {
    if (autoOn_ || skipping()) {
        stopReadingModes();
        return;
    }
    advance();
}

void StoryView::advance() {
    if (!storyData) return;
    if (!m_textController->IsCompleteDisplayText()) {
        m_textController->ForceCompleteDisplayText();
        return;
    }
    if (m_currentLine < static_cast<int>(storyData->txts.size())) {
        RequestNextLine();
        return;
    }
    m_currentThum = 0;
    m_currentLine = 0;
    m_textController->SetNextLine("");
    showBox(false);
    platform::log::debug("終了");
    node().setActive(false);
    // A listener may load the next script, which replaces storyData: the
    // finished one stays alive until every listener has had it.
    const std::shared_ptr<StoryData> finished = storyData;
    StoryFinish(finished.get());
    // Auto carries on only into a script that follows at once.
    if (storyData == finished) stopReadingModes();
}

void StoryView::setBoxPicture(int spId) {
    if (spId < 0 || spId >= static_cast<int>(msgbox_sps.size())) return;
    const platform::Node* source = msgbox_sps[spId];
    TextBox->setPicture(source->picture().path);
    // The two boxes differ in height; the box grows upward from its bottom edge.
    platform::RectTransform r = TextBox->rect();
    if (r.sizeDelta.y != source->rect().sizeDelta.y) {
        r.sizeDelta.y = source->rect().sizeDelta.y;
        TextBox->setRect(r);
    }
}

void StoryView::setSpeakerColor(const platform::Color& c) {
    if (nameTxt->label().color != c) nameTxt->editLabel().color = c;
    if (TextBox_text->label().color != c) TextBox_text->editLabel().color = c;
}

QUORRIN_COMPONENT(StoryView)
