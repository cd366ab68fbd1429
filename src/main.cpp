// Quorrin: a mystery escape game. Command line entry point.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "platform/app.h"
#include "platform/engine.h"

namespace {
constexpr const char* kLaunchScene = "SplashScene";
// No display has more pixels a side than an 8K panel's long edge, nor fewer
// than a tap target needs to be seen at all.
constexpr int kMinScreenSide = 64;
constexpr int kMaxScreenSide = 8192;
}

int main(int argc, char** argv) {
    CLI::App cli{"Quorrin - a mystery escape game"};
    platform::AppOptions o;
    o.launchScene = kLaunchScene;
    std::string dataDir, screen, safeArea;
    cli.add_flag("--headless", o.engine.headless, "Run without a window or audio device, on a virtual clock");
    cli.add_option("--script", o.script, "Automation script to run (headless: on the virtual clock; in a window: on the wall clock)")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", dataDir, "Directory of the saved progress (default: the per-user data directory)");
    cli.add_flag("--dev", o.engine.dev, "Development mode: debug log, developer overlay (F1)");
    cli.add_flag("--offline", o.engine.offline, "Behave as if the network were unreachable");
    cli.add_option("--screen", screen, "Screen size in pixels for headless runs, WxH (default 1080x1920)");
    cli.add_option("--safe-area", safeArea, "Screen edges a phone's notch, corners or home indicator cover, in pixels: TOP,BOTTOM,LEFT,RIGHT (default 0,0,0,0)");
    cli.add_flag("--quit-after-first-frame", o.quitAfterFirstFrame, "Present one frame and exit (start-up timing)");
    CLI11_PARSE(cli, argc, argv);

    if (!screen.empty()) {
        int w = 0, h = 0;
        char rest = 0;
        // Width and height as digits only, so "-5x10" or "1e9x1" never get
        // as far as a number.
        const bool digitsOnly = screen.find_first_not_of("0123456789x") == std::string::npos;
        if (!digitsOnly || screen.size() > 11 || std::sscanf(screen.c_str(), "%dx%d%c", &w, &h, &rest) != 2) {
            std::fprintf(stderr, "--screen expects WxH, for example 1536x2048\n");
            return 2;
        }
        if (w < kMinScreenSide || h < kMinScreenSide || w > kMaxScreenSide || h > kMaxScreenSide) {
            std::fprintf(stderr, "--screen %s: each side must be %d to %d pixels\n", screen.c_str(), kMinScreenSide,
                         kMaxScreenSide);
            return 2;
        }
        o.engine.width = w;
        o.engine.height = h;
    }
    if (!safeArea.empty() && !platform::parseInsets(safeArea, o.engine.safeArea)) {
        std::fprintf(stderr, "--safe-area expects TOP,BOTTOM,LEFT,RIGHT in pixels, for example 132,102,0,0\n");
        return 2;
    }
    o.engine.dataDir = dataDir;
    return platform::runApp(o);
}
