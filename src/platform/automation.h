// Automation scripts: one command a line, '#' starts a comment. The same
// commands form a small C++ API for tests (Runner::run("tap ...")).
//
//   wait 1.5                        advance game time in 60 Hz steps
//   tap TitleManager.OnStart        click the shown object bound to that operation
//   tap Stage01_04.LockerInputUp(2) ... with those arguments (fails when covered)
//   tap-at PATH.Operation(N)        click there even when covered
//   load SCENE | set-flag KEY V | clear-log | screenshot FILE.png
//   key space|enter|escape|back|up|... | screen WxH (a resize)
//   app background|foreground       the phone takes the app off the screen or back
//   app kill                        the process ends at once, as a phone kills an app
//   safe-area T,B,L,R               screen edges a notch or home indicator covers, in pixels
//   hold ctrl | release ctrl | wheel up | wheel down
//   expect scene NAME | visible PATH | hidden PATH | flag KEY V | text PATH "TEXT"
//   expect played NAME | not-played NAME | url "PREFIX" | url-contains "T" | url-lacks "T"
//   expect review-requested | interstitial-shown | reward-shown | log "TEXT"
//   expect viewport X Y W H         the game picture inside the screen, in pixels
//   expect app background|foreground  where the app is (sound paused with it)
//   expect inside-safe-area         every shown button and text lies inside it
//   expect typed PATH N             a typing label shows N characters so far (-1: no limit)
//
// PATH is a live component's class name with optional .field or .field[i]
// steps. Game modules add their own commands (tap-item, finish-story,
// expect bgm ...) with registerCommand / registerExpectation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class Node;
class Component;
}

namespace platform::automation {

struct Result {
    bool ok = true;
    std::string message;  // "expected ..., got ..." on failure
    static Result pass() { return {}; }
    static Result fail(std::string m) { return {false, std::move(m)}; }
    static Result expected(const std::string& what, const std::string& got) {
        return fail("expected " + what + ", got " + got);
    }
};

struct Target {
    Component* component = nullptr;
    Node* node = nullptr;
};

class Runner;
using Handler = std::function<Result(Runner&, const std::vector<std::string>& args)>;

// "tap-item" -> handler(args after the command word)
void registerCommand(std::string_view name, Handler h);
// "expect bgm" -> registerExpectation("bgm", handler(args after "bgm"))
void registerExpectation(std::string_view name, Handler h);
// Names an expectation takes that a game module can vouch for: "flag"
// (progress keys) and "sound" (effect names). A name the check rejects fails
// the expectation, so a misspelt key can never pass as "absent, reads 0".
void registerNameCheck(std::string_view kind, std::function<bool(const std::string&)> known);
// Called by clear-log, for recorders kept by game modules.
void registerClearHook(std::function<void()> fn);

class Runner {
public:
    explicit Runner(Engine& engine);

    Result run(const std::string& line);
    // Runs a whole file; the first failure reads "FILE:LINE: message".
    Result runFile(const std::string& path);

    // Where game time comes from. By default each step is taken at once
    // (headless); the window build passes its real loop, so waits last that
    // long on the wall clock and the game moves only as the loop moves it.
    void setAdvance(std::function<void(double seconds)> advance) { advance_ = std::move(advance); }

    // Building blocks for commands.
    Engine& engine() { return engine_; }
    void wait(double seconds);
    void steps(int n);
    // Finds the live object a path names. `notLive` (when given) tells a
    // path that names nothing live now (no instance, an unset field) from
    // one that is wrong.
    Result resolve(const std::string& path, Target& out, bool* notLive = nullptr);
    // Fails when a path cannot name anything in this program: a class that
    // is no component, a field its class does not bind, an index outside
    // the bound array, a step into an object that has no component.
    Result checkPath(const std::string& path);
    // Clicks the centre of a node through the normal input path; fails when
    // another object takes that point (the message names it) unless force.
    Result click(Node* node, bool force);
    // The shown object whose tap calls owner.operation(args).
    Node* findBound(Component* owner, const std::string& operation, const std::vector<int>& args);

    static std::vector<std::string> tokenize(const std::string& line, std::string* error);
    static std::string describe(const Node* n);

private:
    Result tap(const std::string& spec, bool force);
    Result expect(const std::vector<std::string>& args);
    Result pressKey(const std::string& name);
    Result lifecycle(const std::string& where);
    Result insideSafeArea();
    Result holdKey(const std::string& name, bool down);
    Result turnWheel(const std::string& way);
    void stepOnce();
    Engine& engine_;
    std::function<void(double)> advance_;
};

}  // namespace platform::automation
