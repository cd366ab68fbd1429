// Automation for the story player: "finish-story" plays the running script
// to its end as a player tapping through it would, "expect story" names
// the script on screen, "expect backlog-count" and "backlog-entry" read the
// open log as the player sees it, "expect reading" names the reading mode
// and "expect picture" the picture a node shows.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/engine.h"
#include "story/story_view.h"

namespace {

using platform::automation::Result;
using platform::automation::Runner;

// Measured on the engine's clock, not in real time. The failure text in finishStory spells out 600
// too and has to change with it.
constexpr double kFinishLimitSeconds = 600;

// Idle story views are left out, so the size of the result tells callers whether there is none,
// one or an ambiguous number.
std::vector<StoryView*> playingViews(platform::Engine& engine) {
    std::vector<StoryView*> out;
    for (platform::Component* c : engine.componentsNamed("StoryView"))
        if (auto* v = dynamic_cast<StoryView*>(c); v && v->isPlaying()) out.push_back(v);
    return out;
}

// Compares addresses only and never reads through view, so it can be asked about a view that has
// already been destroyed.
bool stillLive(platform::Engine& engine, const StoryView* view) {
    auto all = engine.componentsNamed("StoryView");
    return std::find(all.begin(), all.end(), view) != all.end();
}

// Gives the form that expect story takes as its argument, such as story:16 or pop:24; the prefix
// keeps equal ids of the two kinds apart.
std::string describe(const StoryData& sd) { return (sd.isStory ? "story:" : "pop:") + std::to_string(sd.id); }

Result finishStory(Runner& runner, const std::vector<std::string>& args) {
    if (!args.empty()) return Result::fail("finish-story takes no arguments");
    platform::Engine& engine = runner.engine();
    auto views = playingViews(engine);
    // With none or several playing there is no telling which one to finish, so both cases fail and
    // report the count.
    if (views.size() != 1) return Result::expected("one story playing", std::to_string(views.size()));
    StoryView* view = views.front();
    // Kept as a bare address to recognise this script in the finish event. The name is copied now,
    // because later messages may be needed when the view is gone.
    const StoryData* script = view->storyData.get();
    const std::string name = describe(*script);

    // The end is told by the event: a listener may load the next script at once.
    bool ended = false;
    // The listener holds references to locals of this function, so it must be removed before
    // returning. That is why the loop below leaves with break and not with return.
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
        // Has to come before findBound, which is handed the view: a click or step in the previous
        // round may have destroyed it.
        if (!stillLive(engine, view)) {
            result = Result::expected(name + " to end", "its story view was destroyed");
            break;
        }
        platform::Node* area = runner.findBound(view, "Tap", {});
        // Clicks only when the tap area is the topmost thing at its own centre, as a player's tap
        // would need. Anything lying over it makes the loop advance the engine by one step and
        // look again.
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
    // No story playing reads as "none", which a test can expect. Several give a count instead, so
    // they match neither "none" nor a single id.
    std::string got = "none";
    if (views.size() == 1) got = describe(*views.front()->storyData);
    else if (views.size() > 1) got = std::to_string(views.size()) + " stories playing";
    if (got != args[0]) return Result::expected("story " + args[0], got);
    return Result::pass();
}

// Prefers a view that is active on screen. With none active, a sole view is still returned, but
// among several inactive ones there is no choice to make and the result is null. Unlike
// playingViews it does not ask for a running script.
StoryView* theView(Runner& runner) {
    auto views = runner.engine().componentsNamed("StoryView");
    for (platform::Component* c : views)
        if (c->node().activeInHierarchy()) return dynamic_cast<StoryView*>(c);
    return views.size() == 1 ? dynamic_cast<StoryView*>(views.front()) : nullptr;
}

// The entries of the open log, oldest first.
Result openEntries(Runner& runner, std::vector<platform::Node*>& out) {
    StoryView* view = theView(runner);
    // Tested from left to right, each part guarding the next. Closing the log deactivates its
    // node, so a log that was built and then closed counts as not open.
    if (!view || !view->backlog || !view->backlog->node().activeInHierarchy()) return Result::expected("the log open", "none");
    out = view->backlog->entries();
    return Result::pass();
}

Result expectBacklogCount(Runner& runner, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("expect backlog-count N");
    std::vector<platform::Node*> entries;
    if (auto r = openEntries(runner, entries); !r.ok) return r;
    // Compared as text, so the argument must be written plainly: 3 matches three entries, 03 does
    // not.
    if (std::to_string(entries.size()) != args[0]) return Result::expected(args[0] + " entries", std::to_string(entries.size()));
    return Result::pass();
}

// I counts from 0 at the oldest, or from -1 at the newest.
Result expectBacklogEntry(Runner& runner, const std::vector<std::string>& args) {
    if (args.size() != 3) return Result::fail("expect backlog-entry I \"SPEAKER\" \"TEXT\"");
    std::vector<platform::Node*> entries;
    if (auto r = openEntries(runner, entries); !r.ok) return r;
    int i = 0;
    try {
        // std::stoi throws on text that is no number and on one too large for an int; both end in
        // the same message.
        i = std::stoi(args[0]);
    } catch (...) {
        return Result::fail("backlog-entry needs an index");
    }
    // With 5 entries, -1 becomes 4, the newest, and -5 becomes 0. -6 becomes -1 and is refused
    // below, as is 5.
    if (i < 0) i += static_cast<int>(entries.size());
    if (i < 0 || i >= static_cast<int>(entries.size()))
        return Result::expected("entry " + args[0], std::to_string(entries.size()) + " entries");
    platform::Node* speaker = entries[i]->find("speaker");
    platform::Node* line = entries[i]->find("line");
    // Narration has its speaker label switched off, so it is expected with an empty SPEAKER.
    const std::string shownSpeaker = speaker->activeInHierarchy() ? speaker->text() : "";
    if (shownSpeaker != args[1] || line->text() != args[2])
        return Result::expected("\"" + args[1] + "\" \"" + args[2] + "\"", "\"" + shownSpeaker + "\" \"" + line->text() + "\"");
    return Result::pass();
}

Result expectReading(Runner& runner, const std::vector<std::string>& args) {
    if (args.size() != 1) return Result::fail("expect reading auto, skip or off");
    StoryView* view = theView(runner);
    if (!view) return Result::expected("a story view", "none");
    // Skipping is asked first, so it is what gets reported if auto is on as well.
    const std::string got = view->skipping() ? "skip" : view->autoOn() ? "auto" : "off";
    if (got != args[0]) return Result::expected("reading " + args[0], got);
    return Result::pass();
}

// The picture a node shows: its asset path, or none.
Result expectPicture(Runner& runner, const std::vector<std::string>& args) {
    if (args.size() != 2) return Result::fail("expect picture PATH NAME (or none)");
    platform::automation::Target t;
    if (auto r = runner.resolve(args[0], t); !r.ok) return r;
    // A node without an image and one whose picture has an empty path both read as "none".
    const std::string got = t.node->hasImage() && !t.node->picture().path.empty() ? t.node->picture().path : "none";
    if (got != args[1]) return Result::expected("picture " + args[1], got);
    return Result::pass();
}

// The constant exists only so that its initialiser runs the registrations at start-up; nothing
// reads its value. Expectations are the words that follow "expect", while finish-story is a
// command of its own.
[[maybe_unused]] const bool registered = [] {
    platform::automation::registerExpectation("picture", expectPicture);
    platform::automation::registerExpectation("backlog-count", expectBacklogCount);
    platform::automation::registerExpectation("backlog-entry", expectBacklogEntry);
    platform::automation::registerExpectation("reading", expectReading);
    platform::automation::registerCommand("finish-story", finishStory);
    platform::automation::registerExpectation("story", expectStory);
    return true;
}();

}  // namespace
