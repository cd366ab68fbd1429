// A headless game started as at launch, in a fresh data directory, with the
// automation commands at hand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/assets.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/headless/ads_headless.h"
#include "platform/log.h"

namespace spine_test {

namespace fs = std::filesystem;

// Starts the game headless in a temporary directory of its own and lets a test drive it with
// script lines and read its log. launch() builds the session and then the runner on that session's
// engine, so it must come before engine(), ads() or run(), which use those pointers unchecked. The
// log helpers read one recording shared by the process, which launch() clears.
// ShadowedAssetsSession puts its folder first in the asset roots before the test launches, and
// puts the old roots back once the session is gone.
class SpineSession : public ::testing::Test {
protected:
    void TearDown() override {
        // The runner works on the session's engine, so it goes first; the data directory goes
        // last.
        runner.reset();
        session.reset();
        if (!dir.empty()) fs::remove_all(dir);
    }

    void launch(const std::string& scene = "SplashScene", platform::EngineOptions options = {}) {
        static int counter = 0;
        // The second launch in process 4711 gets quorrin-spine-4711-2, so parallel test processes
        // never share a directory.
        dir = fs::temp_directory_path() / ("quorrin-spine-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        platform::log::setEnabled(true);
        platform::log::clearRecorded();
        session = std::make_unique<platform::HeadlessSession>((dir / "data").string(), scene, options);
        runner = std::make_unique<platform::automation::Runner>(session->engine());
    }

    platform::Engine& engine() { return session->engine(); }
    platform::HeadlessAdClient& ads() { return dynamic_cast<platform::HeadlessAdClient&>(engine().ads()); }

    // Runs script lines; each must pass.
    void run(std::initializer_list<std::string> lines) {
        for (const auto& line : lines) {
            auto r = runner->run(line);
            // A failure leaves only run(): later lines are skipped, but the calling test goes on
            // unless it checks for fatal failures.
            ASSERT_TRUE(r.ok) << line << ": " << r.message;
        }
    }

    // Counts matching lines, not matches: a line holding the text twice adds one.
    static int countLines(const std::string& text) {
        int n = 0;
        for (const auto& l : platform::log::recorded())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    static std::vector<std::string> linesWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& l : platform::log::recorded())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    fs::path dir;
    std::unique_ptr<platform::HeadlessSession> session;
    std::unique_ptr<platform::automation::Runner> runner;
};

// The same session with a scratch folder searched before the shipped assets,
// so a test can shadow any file with its own copy.
class ShadowedAssetsSession : public SpineSession {
protected:
    explicit ShadowedAssetsSession(const std::string& name)
        : scratch(fs::temp_directory_path() / ("quorrin-" + name + "-" + std::to_string(::getpid()))) {}
    void SetUp() override {
        // Leaves no folder behind, so a test creates it before writing its copies.
        fs::remove_all(scratch);
        saved = platform::assets::roots();
        auto roots = saved;
        roots.insert(roots.begin(), scratch);
        platform::assets::setRoots(roots);
    }
    void TearDown() override {
        SpineSession::TearDown();
        platform::assets::setRoots(saved);
        fs::remove_all(scratch);
    }
    fs::path scratch;
    std::vector<fs::path> saved;
};

}  // namespace spine_test
