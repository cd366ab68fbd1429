// Process start-up shared by the window build and the headless runner:
// opens the preference store, the audio back end and the outside services,
// creates the engine, loads the launch scene and runs the frame loop.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace platform {

struct AppOptions {
    EngineOptions engine;
    std::string launchScene;
    std::string script;             // headless: automation script to run
    bool quitAfterFirstFrame = false;
};

// Game modules hook in here (before the launch scene is built).
void onStartup(std::function<void(Engine&)> fn);

// Returns the process exit code.
int runApp(const AppOptions& options);

// The headless set-up without a script (for C++ tests): the engine with the
// recording back ends, the store in dataDir, the launch scene loaded.
class HeadlessSession {
public:
    explicit HeadlessSession(const std::string& dataDir, const std::string& launchScene = {},
                             EngineOptions extra = {});
    ~HeadlessSession();
    Engine& engine() { return *engine_; }

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform
