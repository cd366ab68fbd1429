// Automation for the story player: "finish-story" plays the running script
// to its end as a player tapping through it would, and "expect story" names
// the script on screen.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/engine.h"
#include "story/story_view.h"

namespace {

using platform::automation::Result;
using platform::automation::Runner;

constexpr double kFinishLimitSeconds = 600;

std::vector<StoryView*> playingViews(platform::Engine& engine) {
    std::vector<StoryView*> out;
    for (platform::Component* c : engine.componentsNamed("StoryView"))
        if (auto* v = dynamic_cast<StoryView*>(c); v && v->isPlaying()) out.push_back(v);
    return out;
}

bool stillLive(platform::Engine& engine, const StoryView* view) {
    auto all = engine.componentsNamed("StoryView");
    return std::find(all.begin(), all.end(), view) != all.end();
}

std::string describe(const StoryData& sd) { return (sd.isStory ? "story:" : "pop:") + std::to_string(sd.id); }

Result finishStory(Runner& runner, const std::vector<std::string>& args) {
    if (!args.empty()) return Result::fail("finish-story takes no arguments");
    platform::Engine& engine = runner.engine();
    auto views = playingViews(engine);
    if (views.size() != 1) return Result::expected("one story playing", std::to_string(views.size()));
    StoryView* view = views.front();
    const StoryData* script = view->storyData.get();
    const std::string name = describe(*script);

    // The end is told by the event: a listener may load the next script at once.
    bool ended = false;
    const int token = StoryView::StoryFinish.add([&](StoryData* sd) {
        if (sd == script) ended = true;
    });
    const double deadline = engine.time() + kFinishLimitSeconds;
    Result result = Result::pass();
    while (!ended) {
        if (engine.time() >= deadline) {
            result = Result::expected(name + " to end within 600 s", "still playing at line " +
                                                                         std::to_string(view->m_currentLine));
            break;
        }
        if (!stillLive(engine, view)) {
            result = Result::expected(name + " to end", "its story view was destroyed");
            break;
        }
        platform::Node* area = runner.findBound(view, "Tap", {});
        if (area && engine.hitTest(engine.screenRect(*area).center()).topmost == area) {
            runner.click(area, false);
        } else {
            runner.steps(1);  // a transition covers the tap area: let it run
        }
    }
    StoryView::StoryFinish.remove(token);
    return result;
}

Result expectStory(Runner& runner, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("expect story needs story:ID, pop:ID or none");
    auto views = playingViews(runner.engine());
    std::string got = "none";
    if (views.size() == 1) got = describe(*views.front()->storyData);
    else if (views.size() > 1) got = std::to_string(views.size()) + " stories playing";
    if (got != args[0]) return Result::expected("story " + args[0], got);
    return Result::pass();
}

[[maybe_unused]] const bool registered = [] {
    platform::automation::registerCommand("finish-story", finishStory);
    platform::automation::registerExpectation("story", expectStory);
    return true;
}();

}  // namespace
