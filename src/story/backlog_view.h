// The log (ログ) over the story: every line shown since the scene started,
// with its speaker, newest at the bottom. It only shows what was read: it
// never changes which line plays or what the script does next.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

struct BacklogLine {
    std::string speaker;  // the name plate when the line was shown; empty for narration
    std::string text;
    bool yellow = false;  // 森ユウキ's lines, coloured as the story colours them
};

class BacklogView : public platform::Component {
public:
    platform::Node* backlog_scroll = nullptr;
    platform::Node* backlog_content = nullptr;

    void bind(platform::Binder& b) override;
    // Esc and the back key close it as the close button does.
    bool onBack() override;

    // Shows the log of `lines` scrolled to the newest one.
    void Show(const std::vector<BacklogLine>& lines);
    void CloseBacklog();
    // A tap around the panel closes it too.
    void TapOutside() { CloseBacklog(); }
    bool isOpen() const { return node().activeSelf(); }
    // The entries built so far, oldest first: "speaker" and "line" labels.
    const std::vector<platform::Node*>& entries() const { return entries_; }

private:
    std::vector<platform::Node*> entries_;
    float contentHeight_ = 0;
};
