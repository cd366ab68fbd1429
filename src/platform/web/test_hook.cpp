// What the page's test hook (window.quorrin in web/bridges.js) may ask the
// running game. It reads state and finds where things are on the canvas;
// it never acts: a test taps through the page like a player.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/store.h"

namespace {

std::string& answer() {
    static std::string s;
    return s;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quorrin_scene() {
    answer() = platform::Engine::exists() ? platform::Engine::current().sceneName() : "";
    return answer().c_str();
}

EMSCRIPTEN_KEEPALIVE int quorrin_flag(const char* key) { return KeyValueStore::GetInt(key, 0); }

// "ok" or the failure of one expectation line ("expect story story:0").
EMSCRIPTEN_KEEPALIVE const char* quorrin_expect(const char* line) {
    const std::string text = line;
    if (!platform::Engine::exists() || text.rfind("expect ", 0) != 0) {
        answer() = "only expectations are answered";
        return answer().c_str();
    }
    platform::automation::Runner runner(platform::Engine::current());
    const auto r = runner.run(text);
    answer() = r.ok ? "ok" : r.message;
    return answer().c_str();
}

// Where a tap on "PATH.Operation" lands, in canvas pixels: "x y", or
// "covered by ..." / the reason nothing is there.
EMSCRIPTEN_KEEPALIVE const char* quorrin_where(const char* binding) {
    if (!platform::Engine::exists()) return "";
    platform::Engine& engine = platform::Engine::current();
    platform::automation::Runner runner(engine);
    const std::string s = binding;
    const auto dot = s.rfind('.');
    platform::automation::Target t;
    if (dot == std::string::npos) {
        answer() = "expected PATH.Operation";
    } else if (auto r = runner.resolve(s.substr(0, dot), t); !r.ok || !t.component) {
        answer() = r.ok ? s.substr(0, dot) + " is not a component" : r.message;
    } else if (platform::Node* node = runner.findBound(t.component, s.substr(dot + 1), {}); !node) {
        answer() = "nothing shown is bound to " + s;
    } else {
        const platform::Vec2 p = engine.screenRect(*node).center();
        const platform::ClickResult hit = engine.hitTest(p);
        if (hit.topmost != node) {
            answer() = "covered by " + platform::automation::Runner::describe(hit.topmost);
        } else {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.1f %.1f", p.x, p.y);
            answer() = buf;
        }
    }
    return answer().c_str();
}

}  // extern "C"
#endif
