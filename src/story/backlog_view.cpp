/*
 * Builds the story log as a stack of entries and opens it at the newest line. Show makes nodes
 * only for lines beyond those in entries_, placing each at contentHeight_, the running total that
 * must grow together with the list. It then sizes the content, scrolls and activates the node. The
 * close button, a tap outside and the back key all end in CloseBacklog.
 */
#include "story/backlog_view.h"

#include <algorithm>

#include "core/objects.h"
#include "platform/engine.h"
#include "platform/text_layout.h"

namespace {

constexpr float kEntryGap = 28;
constexpr float kSpeakerRow = 56;
constexpr platform::Color kAmber{0xF2 / 255.0f, 0xD3 / 255.0f, 0x6B / 255.0f, 1};

// The font's full-width characters are one em wide, Latin about 0.6.
float guessWidth(std::string_view s, float size) {
    float w = 0;
    for (unsigned char c : s) {
        // Counts UTF-8 characters, not bytes: continuation bytes match neither test and add
        // nothing. At size 40, one Latin letter and one three-byte kanji give 24 + 40 = 64.
        if (c < 0x80) w += 0.6f * size;
        else if ((c & 0xC0) != 0x80) w += size;
    }
    return w;
}

float paragraphHeight(const platform::Node& label) {
    const platform::Label& l = label.label();
    const auto lines = platform::layoutText(l.text, label.rect().sizeDelta.x,
                                            [&](std::string_view s) { return guessWidth(s, l.fontSize); });
    // An empty text still takes one line. Three lines at size 40 and spacing 1.5 give 180.
    return static_cast<float>(std::max<std::size_t>(lines.size(), 1)) * l.fontSize * l.lineSpacing;
}

}  // namespace

void BacklogView::bind(platform::Binder& b) {
    b.field("backlog_scroll", backlog_scroll);
    b.field("backlog_content", backlog_content);
    b.op("CloseBacklog", &BacklogView::CloseBacklog);
    b.op("TapOutside", &BacklogView::TapOutside);
}

void BacklogView::Show(const std::vector<BacklogLine>& lines) {
    // The log only grows within a scene: entries already built stay.
    for (std::size_t i = entries_.size(); i < lines.size(); ++i) {
        platform::Node* entry = engine().instantiate("story/backlog_entry", backlog_content);
        // Leaves the log unopened; entries finished before this stay, and the next call resumes
        // after them.
        if (!entry) return;
        platform::Node* speaker = entry->find("speaker");
        platform::Node* text = entry->find("line");
        const BacklogLine& l = lines[i];
        speaker->setText(l.speaker);
        speaker->setActive(!l.speaker.empty());
        text->setText(l.text);
        if (l.yellow) {
            speaker->editLabel().color = kAmber;
            text->editLabel().color = kAmber;
        }
        const float top = l.speaker.empty() ? 0 : kSpeakerRow;
        const float height = paragraphHeight(*text);
        platform::RectTransform r = text->rect();
        r.anchoredPosition.y = top;
        r.sizeDelta.y = height;
        text->setRect(r);
        platform::RectTransform er = entry->rect();
        er.anchoredPosition.y = contentHeight_;
        er.sizeDelta.y = top + height;
        entry->setRect(er);
        // With a speaker and a text 120 high, the next entry starts 56 + 120 + 28 = 204 further
        // on.
        contentHeight_ += top + height + kEntryGap;
        entries_.push_back(entry);
    }
    platform::RectTransform cr = backlog_content->rect();
    // Never smaller than the scroll area, even when the log is short.
    cr.sizeDelta.y = std::max(contentHeight_, backlog_scroll->rect().sizeDelta.y);
    backlog_content->setRect(cr);
    // 0 is the bottom end; it is set after the content has its new height, so that it refers to
    // that height.
    backlog_scroll->setVerticalNormalizedPosition(0);
    node().setActive(true);
}

void BacklogView::CloseBacklog() {
    if (!isOpen()) return;
    Util::PlayTap();
    node().setActive(false);
}

// Goes by way of the control bound to CloseBacklog instead of calling the method, so the key
// depends on that control being reachable by a tap.
bool BacklogView::onBack() { return engine().tapReachable(*this, platform::Engine::boundTo({"CloseBacklog"})); }

QUORRIN_COMPONENT(BacklogView)
