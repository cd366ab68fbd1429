// The title's questions read one sentence to a line in their dialog, on
// every screen size: no sentence wraps, so none breaks into an awkward tail.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/text_layout.h"
#include "stage/dialogs/check_dialog.h"
#include "unit/core/spine_session.h"
#include "unit/text/drawn_font.h"

namespace {

// Launches the headless game once per screen size and question, drives it until the check dialog
// is visible, then lays the message out again with a drawn font at its on-screen size. The lines
// that come out are compared with the text split at its own line breaks, so one extra wrap makes
// the two lists differ.
class ConfirmationDialog : public spine_test::SpineSession {};

TEST_F(ConfirmationDialog, EachSentenceOfTheTitlesQuestionsKeepsToOneLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"review request", {"set-flag ALL_CLEAR_KEY 1", "load TitleScene"}},
        {"delete before a new game", {"set-flag STORY_WATCH_KEY_00 1", "load TitleScene", "tap TitleManager.SelectNewGame"}},
    };
    for (const char* screen : {"1080x1920", "720x1280", "1242x2208"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + screen);
            TearDown();  // one engine at a time
            launch();
            run({"wait 1", std::string("screen ") + screen});
            for (const std::string& line : c.lines) run({line});
            run({"expect visible CheckDialog.Base"});
            auto* dialog = engine().findComponent<CheckDialog>();
            ASSERT_NE(dialog, nullptr);
            const platform::Node& message = *dialog->Message_Txt;
            const std::string& text = message.text();
            // The label's font size is scaled by the node's factor on this screen, then rounded
            // because DrawnFont takes whole pixels.
            const int px = static_cast<int>(std::lround(message.label().fontSize * engine().scaleOf(message)));
            DrawnFont font(px);
            ASSERT_NE(font.get(), nullptr);
            // The width comes from the on-screen rectangle, so it has the same scale as the font
            // that measures the text.
            const auto laid = platform::layoutText(text, engine().screenRect(message).w,
                                                   [&](std::string_view s) { return font.width(s); });
            std::vector<std::string> shown;
            for (const auto& l : laid) shown.push_back(text.substr(l.byteBegin, l.byteEnd - l.byteBegin));
            std::vector<std::string> sentences;
            for (std::size_t at = 0;;) {
                // After the last break find() gives npos, and npos - at is still at least the rest
                // of the text, so substr takes the tail before the loop stops. "A\nB" gives "A"
                // and "B".
                const std::size_t end = text.find('\n', at);
                sentences.push_back(text.substr(at, end - at));
                if (end == std::string::npos) break;
                at = end + 1;
            }
            EXPECT_EQ(shown, sentences);
        }
}

}  // namespace
