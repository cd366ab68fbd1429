// The screen-shape rule of the UI scaler and its use by the controllers.
#include <gtest/gtest.h>

#include "core/scene_flow.h"
#include "spine_session.h"

TEST(CoreScreenRule, MatchesHeightUpToRatio177InSinglePrecision) {
    struct Case {
        float w, h;
        bool vertically;
    };
    const Case cases[] = {
        {1080, 1920, false},  // 9:16 phone, 1.777...: width
        {1536, 2048, true},   // 3:4 tablet: height
        {100, 177, true},     // exactly 1.77 as a float is below 1.77 as a double
        {1000, 1770, true},
        {1080, 2340, false},  // tall phone
        {1000, 1771, false},
        {1920, 1080, true},   // landscape
    };
    for (const Case& c : cases) EXPECT_EQ(Util::isVertically(c.w, c.h), c.vertically) << c.w << "x" << c.h;
    // The float ratio 1.77f lies below the double 1.77: the comparison
    // really is made after widening.
    EXPECT_LT(static_cast<double>(177.0f / 100.0f), 1.77);
}

namespace {
using spine_test::SpineSession;

class CoreScreenMatch : public SpineSession {};
}  // namespace

TEST_F(CoreScreenMatch, TitleAndStageSelectSetTheirCanvasMatch) {
    struct Case {
        int w, h;
        float match;
    };
    for (const Case& c : {Case{1080, 1920, 0}, Case{1536, 2048, 1}, Case{1080, 2340, 0}}) {
        platform::EngineOptions o;
        o.width = c.w;
        o.height = c.h;
        launch("SplashScene", o);
        run({"wait 0.6", "expect scene TitleScene"});
        platform::Node* canvas = engine().sceneRoot().children().front().get();
        EXPECT_EQ(canvas->canvas().matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        run({"load StageSelectScene"});
        canvas = engine().sceneRoot().children().front().get();
        EXPECT_EQ(canvas->canvas().matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        TearDown();
    }
}
