/*
 * Runs test scripts against the game. Each line is split into words, matched to a built-in command
 * or to one a game module registered, and answered with a Result that passes or says what was
 * wrong. Commands that act hand input to the engine, or push SDL events when there is a window,
 * and most then advance time so the game can take it before the next line. Paths such as
 * Class.field[i] are walked through the live components' field tables, which tap and expect both
 * build on. The registration tables are shared by every Runner in the process, so modules must
 * register before a script uses their words.
 */
#include "platform/automation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/headless/ads_headless.h"
#include "platform/headless/audio_headless.h"
#include "platform/log.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window_loop.h"
#include "platform/store.h"

namespace platform::automation {
namespace {

// The table is a static inside the function, built on the first call, so a module may register
// from its own static initialiser whatever order the files are initialised in. The other tables
// below work the same way.
std::map<std::string, Handler>& commands() {
    static std::map<std::string, Handler> m;
    return m;
}
std::map<std::string, Handler>& expectations() {
    static std::map<std::string, Handler> m;
    return m;
}
std::map<std::string, std::function<bool(const std::string&)>>& nameChecks() {
    static std::map<std::string, std::function<bool(const std::string&)>> m;
    return m;
}
// Fails when a registered check of that kind rejects the name.
Result checkName(const std::string& kind, const std::string& name, const std::string& what) {
    // A kind for which nobody registered a check accepts any name, so the expectations still work
    // when no game module is linked in to vouch for names.
    auto it = nameChecks().find(kind);
    if (it == nameChecks().end() || it->second(name)) return Result::pass();
    return Result::fail(name + " is no " + what);
}
std::vector<std::function<void()>>& clearHooks() {
    static std::vector<std::function<void()>> v;
    return v;
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The whole string must be a number: for "1.5s" stod uses 3 of 4 characters and the answer is
// false. Empty or non-numeric text makes stod throw, which also ends as false. Use out only after
// true, since a partial match has already written to it.
bool parseNumber(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Same whole-string rule as parseNumber: "12a" and "1.5" are refused, and a value too large for
// int makes stoi throw and gives false.
bool parseInt(const std::string& s, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// "Name(1,2)" -> Name, {1, 2}
bool parseCall(const std::string& s, std::string& name, std::vector<int>& args) {
    auto open = s.find('(');
    name = s.substr(0, open);
    args.clear();
    // Without parentheses the whole string is the name and args stays empty, so "OnStart" and
    // "OnStart()" parse alike.
    if (open == std::string::npos) return !name.empty();
    // This must come before the substr below. For "Name(" the length size - open - 2 would wrap
    // around to a huge value, and the unclosed call would pass as one without arguments.
    if (s.back() != ')') return false;
    std::stringstream in(s.substr(open + 1, s.size() - open - 2));
    std::string part;
    while (std::getline(in, part, ',')) {
        int v;
        // Drops blanks after a comma, so "F(1, 2)" gives {1, 2}. A blank or empty part ends up as
        // "" and parseInt refuses it.
        part.erase(0, part.find_first_not_of(' '));
        if (!parseInt(part, v)) return false;
        args.push_back(v);
    }
    return !name.empty();
}

// These casts give null when another back end is in use. Expectations turn that into a failure,
// while clear-log just skips the recorder.
HeadlessAudioBackend* headlessAudio() { return dynamic_cast<HeadlessAudioBackend*>(audioBackend()); }
HeadlessAdClient* headlessAds(Engine& e) { return dynamic_cast<HeadlessAdClient*>(&e.ads()); }
HeadlessReviewService* headlessReview(Engine& e) { return dynamic_cast<HeadlessReviewService*>(&e.review()); }

}  // namespace

// Registering a name again replaces the earlier handler.
void registerCommand(std::string_view name, Handler h) { commands()[std::string(name)] = std::move(h); }
void registerExpectation(std::string_view name, Handler h) { expectations()[std::string(name)] = std::move(h); }
void registerNameCheck(std::string_view kind, std::function<bool(const std::string&)> known) {
    nameChecks()[std::string(kind)] = std::move(known);
}
void registerClearHook(std::function<void()> fn) { clearHooks().push_back(std::move(fn)); }

// Keeps a reference, so the engine must outlive the Runner.
Runner::Runner(Engine& engine) : engine_(engine) {}

// Quotes and '#' have a meaning only at the start of a word: a#b stays one word, while a # after a
// blank ends the line. A quoted word may hold blanks or be empty, and "" still counts as an
// argument. '\r' is a blank so that scripts with Windows line ends work. On an unterminated string
// the partial word is still returned, so callers must look at error first.
std::vector<std::string> Runner::tokenize(const std::string& line, std::string* error) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
        if (line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') { closed = true; break; }
                // A backslash makes \n a newline and any other character itself, which is how a
                // quote or a backslash gets into a string. As the last character of the line it
                // has nothing to escape and is kept.
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    tok += n == 'n' ? '\n' : n;
                } else {
                    tok += c;
                }
            }
            if (!closed && error) *error = "unterminated string";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

std::string Runner::describe(const Node* n) {
    if (!n) return "nothing";
    std::string path = n->name();
    // Stops below the two topmost levels, which would only lengthen messages: for root > A > B > n
    // the result is "B/n". A node that itself sits that high is given by its bare name.
    for (const Node* p = n->parent(); p && p->parent() && p->parent()->parent(); p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// With an advance function set, the whole span is passed on as one length in seconds and the loop
// decides how to step through it. Otherwise exactly n engine steps run here, and none when n is
// zero or less.
void Runner::steps(int n) {
    if (advance_) advance_(n * Engine::kStep);
    else
        for (int i = 0; i < n; ++i) engine_.step();
}

// The step that takes a queued click or scene switch; on the wall clock a
// few frames of slack, since the loop steps on the 60 Hz grid.
void Runner::stepOnce() {
    if (advance_) advance_(3 * Engine::kStep);
    else engine_.step();
}

// Rounds to the nearest step, since truncating could lose one when the division lands just under a
// whole number. At 60 Hz, 1.5 seconds is 90 steps, and less than half a step waits for none.
void Runner::wait(double seconds) { steps(static_cast<int>(std::lround(seconds / Engine::kStep))); }

namespace {

struct PathStep {
    std::string name;
    int index = -1;  // -1: no index given
};

// "A.b[2].c" gives className "A" and the steps {b, 2} and {c, -1}. This checks the form alone;
// whether class and fields exist is left to checkPath and resolve.
Result splitPath(const std::string& path, std::string& className, std::vector<PathStep>& steps) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    std::string part;
    while (std::getline(in, part, '.')) parts.push_back(part);
    if (parts.empty() || parts[0].empty()) return Result::fail("empty path");
    className = parts[0];
    steps.clear();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        PathStep step{parts[i]};
        // back() is reached only after a '[' was found, so the name can't be empty here. Something
        // like "b[2" isn't taken as an index: it stays a plain name and is refused later as an
        // unknown field.
        if (auto b = step.name.find('['); b != std::string::npos && step.name.back() == ']') {
            // For "b[2]" the bracket is at 1 and the size 4, so substr(2, 1) yields "2". Negative
            // numbers are refused because -1 already means that no index was given.
            if (!parseInt(step.name.substr(b + 1, step.name.size() - b - 2), step.index) || step.index < 0)
                return Result::fail("bad index in " + parts[i]);
            step.name = step.name.substr(0, b);
        }
        steps.push_back(step);
    }
    return Result::pass();
}

// A step against the fields a class declares: the field exists, and takes
// an index exactly when it is an array.
Result checkStep(const std::string& typeName, const PathStep& step, bool isArray) {
    if (isArray && step.index < 0) return Result::fail(typeName + "." + step.name + " is an array: give an index");
    if (!isArray && step.index >= 0) return Result::fail(typeName + "." + step.name + " is not an array");
    return Result::pass();
}

}  // namespace

// Tells a misspelt path from one whose object just isn't there now. With a live instance it walks
// the real field tables, taking the first instance whether shown or not, since names and bounds
// are all it judges. Without one it falls back on the fields the class declared in the registry.
Result Runner::checkPath(const std::string& path) {
    std::string className;
    std::vector<PathStep> steps;
    if (auto r = splitPath(path, className, steps); !r.ok) return r;
    const auto* declared = ComponentRegistry::fieldsOf(className);
    if (!declared) return Result::fail(className + " is no component class");
    auto live = engine_.componentsNamed(className);
    Component* comp = live.empty() ? nullptr : live.front();
    if (!comp) {
        // Nothing live to walk: only the first step can be checked.
        if (steps.empty()) return Result::pass();
        auto it = declared->find(steps[0].name);
        if (it == declared->end()) return Result::fail(className + " binds no field " + steps[0].name);
        return checkStep(className, steps[0], it->second);
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PathStep& step = steps[i];
        const auto& table = comp->fieldTable();
        auto it = table.find(step.name);
        if (it == table.end()) return Result::fail(comp->typeName() + " binds no field " + step.name);
        if (auto r = checkStep(comp->typeName(), step, it->second.isArray); !r.ok) return r;
        // Runs before node() below, so an index past the end is reported and not looked up. An
        // array of 3 takes 0 to 2. Arrays that give no count skip this test.
        if (it->second.isArray && it->second.count && step.index >= it->second.count())
            return Result::fail(comp->typeName() + "." + step.name + "[" + std::to_string(step.index) +
                                "] is outside the bound array of " + std::to_string(it->second.count()));
        Node* n = it->second.node(step.index);
        if (!n) return Result::pass();  // not built yet: nothing further to walk
        // A component is needed only to go further. The last step may name a plain object, because
        // visible, hidden and text work on the node alone.
        if (i + 1 < steps.size()) {
            comp = n->components().empty() ? nullptr : n->components().front().get();
            if (!comp) return Result::fail(describe(n) + " (" + step.name + ") is an object, not a component");
        }
    }
    return Result::pass();
}

// Walks from a live instance of the class through its bound fields to a node and that node's first
// component. notLive is set in two cases, no instance and an unset field; every other failure
// leaves it false, so callers can treat it as a wrong or ambiguous path.
Result Runner::resolve(const std::string& path, Target& out, bool* notLive) {
    if (notLive) *notLive = false;
    std::string className;
    std::vector<PathStep> steps;
    if (auto r = splitPath(path, className, steps); !r.ok) return r;
    auto all = engine_.componentsNamed(className);
    if (all.empty()) {
        if (notLive) *notLive = true;
        return Result::expected("a live " + className, "none");
    }
    Component* comp = all.front();
    // A single instance is used even when hidden, so that its state can be asked for. Among
    // several, exactly one must be active in the hierarchy; with none or more than one shown the
    // path is ambiguous and fails.
    if (all.size() > 1) {
        std::vector<Component*> shown;
        for (Component* c : all)
            if (c->node().activeInHierarchy()) shown.push_back(c);
        if (shown.size() != 1)
            return Result::expected("one shown " + className, std::to_string(shown.size()) + " of " + std::to_string(all.size()));
        comp = shown.front();
    }
    // out is moved along step by step, so after a failure further down it holds the last node
    // reached. Read it only when the result is ok.
    out = Target{comp, &comp->node()};
    std::string prev = className;
    for (const PathStep& step : steps) {
        // The previous step ended on a node without components, so there is no field table to look
        // the next name up in.
        if (!out.component) return Result::fail(prev + " is an object, not a component");
        const auto& table = out.component->fieldTable();
        auto it = table.find(step.name);
        if (it == table.end()) return Result::expected(out.component->typeName() + " field " + step.name, "no such field");
        if (auto r = checkStep(out.component->typeName(), step, it->second.isArray); !r.ok) return r;
        Node* n = it->second.node(step.index);
        if (!n) {
            if (notLive) *notLive = true;
            return Result::expected(path, "an unset field");
        }
        Component* next = n->components().empty() ? nullptr : n->components().front().get();
        out = Target{next, n};
        prev = step.name;
    }
    return Result::pass();
}

// Compares the binding stored with each node and calls nothing. Arguments must match exactly, so
// F(2) finds neither F nor F(1). Hidden nodes are passed over, which is why tap reports a missing
// "shown object".
Node* Runner::findBound(Component* owner, const std::string& op, const std::vector<int>& args) {
    Node* found = nullptr;
    engine_.forEachLive([&](Node& n) {
        // The walk over live nodes isn't cut short from here; once a match is found the remaining
        // visits return at once, so the first one wins.
        if (found || !n.activeInHierarchy()) return;
        const TapBinding& b = n.tapBinding();
        if (b.owner == owner && b.operation == op && b.args == args && n.onTap()) found = &n;
    });
    return found;
}

Result Runner::click(Node* node, bool force) {
    const Vec2 p = engine_.screenRect(*node).center();
    // Without force, the topmost object at the centre must be the node itself; a child lying over
    // that point counts as a cover too. With force the same point is clicked unchecked, and the
    // click is queued by position, not by node.
    if (!force) {
        ClickResult hit = engine_.hitTest(p);
        if (hit.topmost != node) return Result::expected("a tap on " + describe(node), "covered by " + describe(hit.topmost));
    }
    engine_.queueClick(p);
    // Lets the game take the queued click, so the next script line sees its effect. Passing means
    // that the click was sent and time moved on, not that the operation did what it should.
    stepOnce();
    return Result::pass();
}

Result Runner::tap(const std::string& spec, bool force) {
    // PATH.Operation(args): the operation is the part after the last '.' outside parentheses.
    auto paren = spec.find('(');
    // Looks for the dot no further right than the parenthesis, so a dot among the arguments can't
    // split the path. In "Stage01_04.LockerInputUp(2)" the path is "Stage01_04" and the rest goes
    // to parseCall.
    auto dot = spec.rfind('.', paren == std::string::npos ? std::string::npos : paren);
    if (dot == std::string::npos) return Result::fail("expected PATH.Operation, got " + spec);
    std::string op;
    std::vector<int> args;
    if (!parseCall(spec.substr(dot + 1), op, args)) return Result::fail("bad operation in " + spec);
    Target t;
    if (auto r = resolve(spec.substr(0, dot), t); !r.ok) return r;
    if (!t.component) return Result::fail(spec.substr(0, dot) + " is not a component");
    Node* node = findBound(t.component, op, args);
    if (!node) return Result::expected("a shown object bound to " + spec, "none");
    return click(node, force);
}

Result Runner::expect(const std::vector<std::string>& a) {
    if (a.empty()) return Result::fail("expect what?");
    const std::string& what = a[0];
    // Counts the words after the expectation's name. With a wrong count a built-in doesn't match,
    // and the line falls through to the registered expectations and then to "unknown expectation".
    auto need = [&](std::size_t n) { return a.size() == n + 1; };
    if (what == "scene" && need(1)) {
        if (engine_.sceneName() != a[1]) return Result::expected("scene " + a[1], engine_.sceneName());
        return Result::pass();
    }
    if ((what == "visible" || what == "hidden") && need(1)) {
        Target t;
        bool notLive = false;
        // When no instance is live, resolve stops before it looks at the fields, so checkPath has
        // to judge the rest of the path. Without it a misspelt field would pass as hidden.
        if (auto r = resolve(a[1], t, &notLive); !r.ok) {
            // A well-formed path to an object not built yet, or gone, is hidden.
            if (what == "hidden" && notLive) return checkPath(a[1]);
            return r;
        }
        const bool shown = t.node->activeInHierarchy();
        if (shown != (what == "visible")) return Result::expected(a[1] + " " + what, shown ? "visible" : "hidden");
        return Result::pass();
    }
    if (what == "flag" && need(2)) {
        int v;
        if (!parseInt(a[2], v)) return Result::fail("flag value must be an integer");
        if (auto r = checkName("flag", a[1], "progress key"); !r.ok) return r;
        // A key that was not set reads as 0, so "flag KEY 0" also holds for progress not made yet.
        const int got = KeyValueStore::GetInt(a[1], 0);
        if (got != v) return Result::expected(a[1] + " = " + a[2], std::to_string(got));
        return Result::pass();
    }
    if (what == "text" && need(2)) {
        Target t;
        if (auto r = resolve(a[1], t); !r.ok) return r;
        if (t.node->text() != a[2]) return Result::expected(quote(a[2]), quote(t.node->text()));
        return Result::pass();
    }
    if (what == "inside-safe-area" && need(0)) return insideSafeArea();
    if (what == "typed" && need(2)) {
        Target t;
        if (auto r = resolve(a[1], t); !r.ok) return r;
        int units;
        if (!parseInt(a[2], units)) return Result::fail("expect typed needs a count of characters, got " + a[2]);
        const int shown = t.node->label().visibleUnits;
        if (shown != units) return Result::expected(a[2] + " characters typed", std::to_string(shown));
        return Result::pass();
    }
    if ((what == "played" || what == "not-played") && need(1)) {
        if (auto r = checkName("sound", a[1], "sound effect"); !r.ok) return r;
        auto* audio = headlessAudio();
        if (!audio) return Result::fail("no recording audio back end");
        bool played = false;
        // Counts sound effects alone; a clip of the same name played under another category
        // doesn't match. Plays add up until clear-log, so clear first to test a single action.
        for (const auto& p : audio->plays())
            if (p.category == "se" && p.clip == a[1]) played = true;
        if (played != (what == "played")) return Result::expected(a[1] + " " + what, played ? "played" : "not played");
        return Result::pass();
    }
    if ((what == "url" || what == "url-contains" || what == "url-lacks") && need(1)) {
        const auto& urls = engine_.openedURLs();
        // Judges the last link opened. With none opened even url-lacks fails, so it can't pass
        // just because nothing happened.
        if (urls.empty()) return Result::expected("an opened link", "none");
        const std::string& u = urls.back();
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        const bool ok = what == "url" ? u.rfind(a[1], 0) == 0
                      : what == "url-contains" ? u.find(a[1]) != std::string::npos
                                                : u.find(a[1]) == std::string::npos;
        if (!ok) return Result::expected(what + " " + quote(a[1]), quote(u));
        return Result::pass();
    }
    if (what == "review-requested" && need(0)) {
        auto* r = headlessReview(engine_);
        if (!r || r->requests() == 0) return Result::expected("a review request", "none");
        return Result::pass();
    }
    if ((what == "interstitial-shown" || what == "reward-shown") && need(0)) {
        auto* ads = headlessAds(engine_);
        if (!ads) return Result::fail("no recording ad client");
        const AdFormat f = what == "reward-shown" ? AdFormat::Rewarded : AdFormat::Interstitial;
        const auto& shows = ads->shows();
        if (std::find(shows.begin(), shows.end(), f) == shows.end()) return Result::expected(what, "no such ad shown");
        return Result::pass();
    }
    if (what == "viewport" && need(4)) {
        int v[4];
        for (int i = 0; i < 4; ++i)
            if (!parseInt(a[i + 1], v[i])) return Result::fail("viewport takes four integers: X Y W H");
        const Rect got = engine_.viewport();
        // Cuts each value to whole pixels and compares the texts, so a viewport at y 60.5 matches
        // a wanted 60. The same text goes into the failure message.
        auto text = [](float x, float y, float w, float h) {
            return std::to_string(int(x)) + " " + std::to_string(int(y)) + " " + std::to_string(int(w)) + " " +
                   std::to_string(int(h));
        };
        const std::string want = text(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
        if (text(got.x, got.y, got.w, got.h) != want) return Result::expected("viewport " + want, text(got.x, got.y, got.w, got.h));
        return Result::pass();
    }
    if (what == "app" && need(1)) {
        if (a[1] != "background" && a[1] != "foreground") return Result::expected("app background or foreground", a[1]);
        const bool away = engine_.inBackground();
        const AudioBackend* audio = audioBackend();
        // Sound and app state must agree before the state itself is compared: sound still playing
        // in the background fails even when the script expected background. Without an audio back
        // end this is skipped.
        if (audio && audio->paused() != away)
            return Result::fail(std::string("the sound is ") + (audio->paused() ? "paused" : "playing") + " with the app in the " +
                                (away ? "background" : "foreground"));
        if (away != (a[1] == "background")) return Result::expected("app " + a[1], away ? "background" : "foreground");
        return Result::pass();
    }
    if (what == "log" && need(1)) {
        for (const auto& l : log::recorded())
            if (l.find(a[1]) != std::string::npos) return Result::pass();
        return Result::expected("a log line containing " + quote(a[1]), std::to_string(log::recorded().size()) + " lines without it");
    }
    if (auto it = expectations().find(what); it != expectations().end())
        return it->second(*this, std::vector<std::string>(a.begin() + 1, a.end()));
    return Result::fail("unknown expectation: " + what);
}

namespace {

// Key names of the `key` command and what a player presses for them.
bool keyNamed(const std::string& name, SDL_Keycode& key, Uint16& modifiers) {
    // ctrl is listed although pressKey refuses it, so that the script gets the hint about hold and
    // release and not an unknown key message.
    static const std::map<std::string, std::pair<SDL_Keycode, Uint16>> keys = {
        {"space", {SDLK_SPACE, KMOD_NONE}},   {"enter", {SDLK_RETURN, KMOD_NONE}},
        {"keypad-enter", {SDLK_KP_ENTER, KMOD_NONE}}, {"escape", {SDLK_ESCAPE, KMOD_NONE}},
        {"back", {SDLK_AC_BACK, KMOD_NONE}},  {"f11", {SDLK_F11, KMOD_NONE}},
        {"alt+enter", {SDLK_RETURN, KMOD_LALT}}, {"up", {SDLK_UP, KMOD_NONE}},
        {"ctrl", {SDLK_LCTRL, KMOD_NONE}},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    key = it->second.first;
    modifiers = it->second.second;
    return true;
}

}  // namespace

// A key press: in the window it is a real SDL key event through the loop;
// headless the same key means the same engine request.
Result Runner::pressKey(const std::string& name) {
    SDL_Keycode key;
    Uint16 modifiers;
    if (!keyNamed(name, key, modifiers))
        return Result::expected("a key: space, enter, keypad-enter, escape, back, up, f11 or alt+enter", name);
    if (key == SDLK_LCTRL) return Result::fail("ctrl is held and released: hold ctrl, release ctrl");
    if (!engine_.options().headless) {
        SDL_Event ev{};
        // SDL_PushEvent copies the event into SDL's queue, so a local one will do. The braces zero
        // the fields that aren't set here.
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = modifiers;
        SDL_PushEvent(&ev);
        stepOnce();
        return Result::pass();
    }
    // Reading keys are asked about first, and a key they claim doesn't reach keyAction below.
    // Either way the request is just queued, and stepOnce lets the engine take it.
    if (auto reading = readingKey(key, true)) {
        engine_.queueReadingKey(*reading);
        stepOnce();
        return Result::pass();
    }
    switch (keyAction(key, modifiers)) {
    case KeyAction::Advance: engine_.queueAdvance(); break;
    case KeyAction::Back: engine_.queueBack(); break;
    case KeyAction::ToggleFullscreen: return Result::fail("full screen needs the window: key " + name + " is for window scripts");
    case KeyAction::None: break;
    }
    stepOnce();
    return Result::pass();
}

// Every shown button and text within the safe area, by its layout rectangle
// (what a scroll view clips counts only as far as it shows).
Result Runner::insideSafeArea() {
    // From the insets themselves, not from the engine's own answer.
    const Insets& in = engine_.options().safeArea;
    const Rect v = engine_.viewport();
    const Vec2 screen = engine_.windowSize();
    // Moves the safe area from window to viewport coordinates. With a window 1920 wide, a viewport
    // at x 100 and 1720 wide, and a left inset of 132, x0 is 32, the right edge min(1720, 1820) =
    // 1720 and the width 1688. An inset of 50 would fall within the bar beside the picture and
    // give x0 = 0.
    const float x0 = std::max(0.0f, in.left - v.x), y0 = std::max(0.0f, in.top - v.y);
    const Rect safe{x0, y0, std::min(v.w, screen.x - in.right - v.x) - x0, std::min(v.h, screen.y - in.bottom - v.y) - y0};
    constexpr float kSlack = 0.5f;  // rounding of the scale
    int checked = 0;
    Result result = Result::pass();
    // A std::function, because the walk calls itself by name. clip is null until a scroll view is
    // passed.
    std::function<void(Node&, const Rect*)> walk = [&](Node& n, const Rect* clip) {
        // An inactive node ends its whole subtree, so activeSelf is enough: the ancestors were
        // tested on the way down. After the first failure the rest of the walk is skipped, and
        // that message is kept.
        if (!result.ok || n.destroyed() || !n.activeSelf()) return;
        Rect r = engine_.screenRect(n);
        if (clip) {
            // Keeps the part inside the scroll view: a row at y 900 and 200 high in a view ending
            // at 1000 counts as 100 high. A row wholly outside is dropped together with its
            // children.
            const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
            const float x1 = std::min(r.x + r.w, clip->x + clip->w), y1 = std::min(r.y + r.h, clip->y + clip->h);
            if (x1 <= x0 || y1 <= y0) return;  // scrolled out of sight
            r = {x0, y0, x1 - x0, y1 - y0};
        }
        if ((n.onTap() || !n.text().empty()) && r.w > 0 && r.h > 0) {
            ++checked;
            if (r.x < safe.x - kSlack || r.y < safe.y - kSlack || r.x + r.w > safe.x + safe.w + kSlack ||
                r.y + r.h > safe.y + safe.h + kSlack) {
                char box[96];
                std::snprintf(box, sizeof box, "%.0f,%.0f %.0fx%.0f outside %.0f,%.0f %.0fx%.0f", r.x, r.y, r.w, r.h, safe.x,
                              safe.y, safe.w, safe.h);
                result = Result::expected("every button and text inside the safe area", describe(&n) + " at " + box);
                return;
            }
        }
        // r is already cut to the outer clip, so nested scroll views narrow it further. Nodes that
        // don't scroll hand on the clip they got, not their own bounds. The pointer stays valid
        // because childClip lives until the children are walked.
        Rect childClip = r;
        for (auto& child : n.children()) walk(*child, n.isScrollView() ? &childClip : clip);
    };
    for (Node* root : {&engine_.sceneRoot(), &engine_.persistentRoot()})
        for (auto& top : root->children()) walk(*top, nullptr);
    // An empty screen would otherwise pass without anything having been tested.
    if (result.ok && checked == 0) return Result::expected("buttons or texts to check", "none shown");
    return result;
}

// The app sent to the background or brought back: in the window the event a
// phone's SDL sends, through the loop; headless the same engine call.
Result Runner::lifecycle(const std::string& where) {
    if (where == "kill") {
        // As a phone ends a backgrounded app: at once, no destructor, no
        // close, so only what already reached the disk is there next launch.
        std::fflush(nullptr);
        // _Exit need not flush C streams, hence the fflush before it. The status is 0, so the
        // process reports success and later lines of the script don't run.
        std::_Exit(0);
    }
    if (where != "background" && where != "foreground")
        return Result::expected("app background, foreground or kill", where);
    const bool away = where == "background";
    if (!engine_.options().headless) {
        SDL_Event ev{};
        ev.type = away ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
        SDL_PushEvent(&ev);
        stepOnce();
        return Result::pass();
    }
    // Headless, the engine is told directly and no step is taken, unlike in the window, where the
    // event has to pass through the loop first.
    if (away) engine_.enterBackground();
    else engine_.enterForeground();
    return Result::pass();
}

// Ctrl held down or let go: the same key events as pressKey.
Result Runner::holdKey(const std::string& name, bool down) {
    if (name != "ctrl") return Result::expected("a key to hold: ctrl", name);
    if (!engine_.options().headless) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.sym = SDLK_LCTRL;
        SDL_PushEvent(&ev);
    } else {
        // Needs readingKey to give a value for left ctrl both down and up, as the result is used
        // without a test.
        engine_.queueReadingKey(*readingKey(SDLK_LCTRL, down));
    }
    stepOnce();
    return Result::pass();
}

// One notch of the mouse wheel at the middle of the picture.
Result Runner::turnWheel(const std::string& way) {
    if (way != "up" && way != "down") return Result::expected("wheel up or wheel down", way);
    const int notch = way == "up" ? 1 : -1;
    if (!engine_.options().headless) {
        const Rect v = engine_.viewport();
        // The event below is given just the notch, so the pointer has to be over the picture
        // beforehand. A null window means the one that has mouse focus.
        SDL_WarpMouseInWindow(nullptr, int(v.x + v.w / 2), int(v.y + v.h / 2));
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.y = notch;
        SDL_PushEvent(&ev);
    } else {
        const Vec2 size = engine_.screenSize();
        // One notch up is +80 and one down -80, applied at the middle of the screen.
        engine_.turnWheel({size.x / 2, size.y / 2}, notch * 80.0f);
    }
    stepOnce();
    return Result::pass();
}

// An empty line or a bare comment passes without moving time.
Result Runner::run(const std::string& line) {
    std::string error;
    auto tok = tokenize(line, &error);
    // Must come before the words are used, because tokenize returns the unfinished word as well.
    if (!error.empty()) return Result::fail(error);
    if (tok.empty()) return Result::pass();
    const std::string& cmd = tok[0];
    std::vector<std::string> args(tok.begin() + 1, tok.end());
    if (cmd == "wait" && args.size() == 1) {
        double s;
        if (!parseNumber(args[0], s) || s < 0) return Result::fail("wait needs seconds");
        wait(s);
        return Result::pass();
    }
    if ((cmd == "tap" || cmd == "tap-at") && args.size() == 1) return tap(args[0], cmd == "tap-at");
    if (cmd == "load" && args.size() == 1) {
        engine_.loadScene(args[0]);
        stepOnce();
        return Result::pass();
    }
    if (cmd == "set-flag" && args.size() == 2) {
        int v;
        if (!parseInt(args[1], v)) return Result::fail("flag value must be an integer");
        KeyValueStore::SetInt(args[0], v);
        return Result::pass();
    }
    if (cmd == "clear-log" && args.empty()) {
        // Empties the recorders so that later expectations judge what happens from here on. Game
        // modules' hooks run last. Progress flags are left alone.
        log::clearRecorded();
        engine_.clearRecorded();
        if (auto* audio = headlessAudio()) audio->clearPlays();
        if (auto* ads = headlessAds(engine_)) ads->clearShows();
        if (auto* r = headlessReview(engine_)) r->clearRequests();
        for (auto& fn : clearHooks()) fn();
        return Result::pass();
    }
    if (cmd == "key" && args.size() == 1) return pressKey(args[0]);
    if (cmd == "app" && args.size() == 1) return lifecycle(args[0]);
    if ((cmd == "hold" || cmd == "release") && args.size() == 1) return holdKey(args[0], cmd == "hold");
    if (cmd == "wheel" && args.size() == 1) return turnWheel(args[0]);
    if (cmd == "screen" && args.size() == 1) {
        int w = 0, h = 0;
        char rest = 0;
        // The %c catches anything after the height: "800x600" fills 2 fields and passes,
        // "800x600p" fills 3 and is refused.
        if (std::sscanf(args[0].c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0)
            return Result::fail("screen expects WxH, got " + args[0]);
        engine_.setScreenSize(w, h);
        stepOnce();
        return Result::pass();
    }
    if (cmd == "safe-area" && args.size() == 1) {
        Insets insets;
        if (!parseInsets(args[0], insets)) return Result::fail("safe-area expects TOP,BOTTOM,LEFT,RIGHT in pixels, got " + args[0]);
        engine_.setSafeArea(insets);
        stepOnce();
        return Result::pass();
    }
    if (cmd == "screenshot" && args.size() == 1) {
        if (!saveScreenshot(engine_, args[0])) return Result::expected("a screenshot in " + args[0], "an error");
        return Result::pass();
    }
    if (cmd == "expect") return expect(args);
    // Built-in words are tried first, so a module can't replace them. A built-in with the wrong
    // number of arguments also gets here and, unless a module registered that word, is reported as
    // unknown.
    if (auto it = commands().find(cmd); it != commands().end()) return it->second(*this, args);
    return Result::fail("unknown command: " + line);
}

Result Runner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Result::fail(path + ": cannot read script");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        Result r = run(line);
        // Stops at the first failure; whatever earlier lines did to the game stays done.
        if (!r.ok) return Result::fail(path + ":" + std::to_string(number) + ": " + r.message);
    }
    return Result::pass();
}

}  // namespace platform::automation
