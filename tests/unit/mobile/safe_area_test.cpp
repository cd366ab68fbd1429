// The safe area: how insets are read from the command line, and how a
// canvas lays its buttons and texts out inside them while its backdrop
// still covers the whole picture.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"

using platform::Engine;
using platform::EngineOptions;
using platform::Insets;
using platform::Node;
using platform::Rect;
using platform::RectTransform;

// Checks the two halves of safe area handling: turning a text of four counts into insets, and
// laying out a canvas within them. The counts are top, bottom and then the two sides, as the
// expected rectangles in the second test show. That test builds a small scene for each screen and
// compares the engine's rectangles, in picture pixels, with a safe area worked out by hand.
TEST(SafeArea, InsetsAreFourSmallPixelCounts) {
    struct Case {
        const char* text;
        bool ok;
        Insets insets;
    };
    // The limit is 4096 inclusive. Signs, exponents, spaces, empty fields, a trailing comma and
    // numbers too large are all refused, as is any count of fields but four.
    const Case cases[] = {
        {"132,102,0,0", true, {132, 102, 0, 0}}, {"0,0,0,0", true, {}},       {"1,2,3,4", true, {1, 2, 3, 4}},
        {"4096,0,0,0", true, {4096, 0, 0, 0}},   {"4097,0,0,0", false, {}},   {"", false, {}},
        {"1,2,3", false, {}},                    {"1,2,3,4,5", false, {}},    {"1,,2,3", false, {}},
        {"-1,0,0,0", false, {}},                 {"1e3,0,0,0", false, {}},    {" 1,2,3,4", false, {}},
        {"99999999999,0,0,0", false, {}},        {"1,2,3,4,", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from sevens to show two things: a refused text leaves the value as it was, and an
        // accepted "0,0,0,0" really writes its zeros.
        Insets got{7, 7, 7, 7};
        EXPECT_EQ(platform::parseInsets(c.text, got), c.ok) << c.text;
        const Insets wanted = c.ok ? c.insets : Insets{7, 7, 7, 7};
        EXPECT_EQ(got, wanted) << c.text;
    }
}

namespace {
// Allows half a pixel on each side, since scaled edges need not fall on whole pixels.
bool inside(const Rect& r, const Rect& area) {
    return r.x >= area.x - 0.5f && r.y >= area.y - 0.5f && r.x + r.w <= area.x + area.w + 0.5f &&
           r.y + r.h <= area.y + area.h + 0.5f;
}
}  // namespace

TEST(SafeArea, ButtonsAndTextsStayInsideWhileTheBackdropCoversThePicture) {
    struct Case {
        int w, h;
        bool letterbox;
        Insets insets;
        Rect safe;  // picture pixels
    };
    // Second row: 1920 - 132 - 102 leaves a height of 1686 starting at 132. Fifth row: a 1170 wide
    // picture is 2080 high, so the bars in a 2532 high window are 226 each and swallow both
    // insets. In the last row the picture fills the window, so there are no bars and the side
    // insets count in full.
    const Case cases[] = {
        {1080, 1920, false, {}, {0, 0, 1080, 1920}},
        {1080, 1920, false, {132, 102, 0, 0}, {0, 132, 1080, 1686}},
        {1170, 2532, false, {141, 102, 0, 0}, {0, 141, 1170, 2289}},
        {2532, 1170, false, {0, 63, 141, 141}, {141, 0, 2250, 1107}},
        // Bars above and below a tall window: insets inside them change nothing.
        {1170, 2532, true, {141, 102, 0, 0}, {0, 0, 1170, 2080}},
        {1080, 1920, true, {0, 0, 40, 40}, {40, 0, 1000, 1920}},
    };
    for (const Case& c : cases) {
        EngineOptions o;
        o.width = c.w;
        o.height = c.h;
        o.letterbox = c.letterbox;
        o.safeArea = c.insets;
        Engine e(o);
        auto canvas = std::make_unique<Node>("canvas");
        canvas->makeCanvas();
        // Gets no rectangle and no tap, only a colour, and is expected to cover the whole
        // viewport.
        auto backdrop = std::make_unique<Node>("backdrop");
        backdrop->setColor({0, 0, 0.2f, 1});
        auto title = std::make_unique<Node>("title");
        title->setRect(RectTransform::frame(0, 0, 1080, 200));
        title->setText("Quorrin");
        auto button = std::make_unique<Node>("button");
        // Becomes a bar along the bottom edge: y anchors of 1 are the bottom, the width follows
        // the parent, and the pivot makes the 300 units of height grow upwards.
        RectTransform bottom = RectTransform::stretch(0, 0, 0, 0);
        bottom.anchorMin = {0, 1};
        bottom.anchorMax = {1, 1};
        bottom.pivot = {0, 1};
        bottom.sizeDelta = {0, 300};
        button->setRect(bottom);
        // An empty handler is enough to make the node a target for the hit test below.
        button->setOnTap([] {});
        // Ownership moves to the canvas and then to the scene root; these plain pointers stay
        // valid as long as the engine lives.
        Node* b = canvas->addChild(std::move(backdrop));
        Node* t = canvas->addChild(std::move(title));
        Node* k = canvas->addChild(std::move(button));
        e.sceneRoot().addChild(std::move(canvas));

        const Rect v = e.viewport();
        EXPECT_EQ(e.safeArea(), c.safe) << c.w << "x" << c.h;
        EXPECT_EQ(e.screenRect(*b), (Rect{0, 0, v.w, v.h})) << c.w << "x" << c.h;
        EXPECT_TRUE(inside(e.screenRect(*t), c.safe)) << c.w << "x" << c.h;
        EXPECT_TRUE(inside(e.screenRect(*k), c.safe)) << c.w << "x" << c.h;
        // The bar reaches the safe area's bottom, and a tap there lands on it.
        const Rect kr = e.screenRect(*k);
        EXPECT_NEAR(kr.y + kr.h, c.safe.y + c.safe.h, 0.5f) << c.w << "x" << c.h;
        // Two pixels above the bottom edge is just inside the bar. The backdrop covers that point
        // as well, so the hit must go to the button.
        EXPECT_EQ(e.hitTest({kr.x + kr.w / 2, kr.y + kr.h - 2}).target, k) << c.w << "x" << c.h;
    }
}
