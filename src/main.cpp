// Quorrin: a mystery escape game. Command line entry point.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/app.h"

namespace {
constexpr const char* kLaunchScene = "SplashScene";
}

int main(int argc, char** argv) {
    CLI::App cli{"Quorrin - a mystery escape game"};
    platform::AppOptions o;
    o.launchScene = kLaunchScene;
    std::string dataDir, screen;
    cli.add_flag("--headless", o.engine.headless, "Run without a window or audio device, on a virtual clock");
    cli.add_option("--script", o.script, "Automation script to run (headless: on the virtual clock; in a window: on the wall clock)")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", dataDir, "Directory of the saved progress (default: the per-user data directory)");
    cli.add_flag("--dev", o.engine.dev, "Development mode: debug log, developer overlay (F1)");
    cli.add_flag("--offline", o.engine.offline, "Behave as if the network were unreachable");
    cli.add_option("--screen", screen, "Screen size in pixels for headless runs, WxH (default 1080x1920)");
    cli.add_flag("--quit-after-first-frame", o.quitAfterFirstFrame, "Present one frame and exit (start-up timing)");
    CLI11_PARSE(cli, argc, argv);

    if (!screen.empty()) {
        int w = 0, h = 0;
        char rest = 0;
        if (std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "--screen expects WxH, for example 1536x2048\n");
            return 2;
        }
        o.engine.width = w;
        o.engine.height = h;
    }
    o.engine.dataDir = dataDir;
    return platform::runApp(o);
}
