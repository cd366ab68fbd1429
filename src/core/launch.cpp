/*
 * Turns the command line into AppOptions and runs the app with them. The parser writes the flags
 * and the script path straight into the options, while the screen size and safe area land in local
 * strings first because their text still has to be checked. Those checks come before runApp(), so
 * a bad value ends with a message on stderr and code 2 before the app starts. A size or safe area
 * left out keeps what AppOptions already holds.
 */
#include "core/launch.h"

#include <cstdio>
#include <filesystem>

#include "platform/app.h"
#include "platform/command_line.h"
#include "platform/engine.h"

namespace {
constexpr const char* kLaunchScene = "SplashScene";
// No display has more pixels a side than an 8K panel's long edge, nor fewer
// than a tap target needs to be seen at all.
constexpr int kMinScreenSide = 64;
// Both limits are themselves allowed: 64x8192 passes, 63x8192 does not.
constexpr int kMaxScreenSide = 8192;
}

int launchFromCommandLine(int argc, char** argv) {
    platform::CommandLine cli{"Quorrin - a mystery escape game"};
    platform::AppOptions o;
    o.launchScene = kLaunchScene;
    std::string dataDir, screen, safeArea;
    cli.flag("--headless", o.engine.headless, "Run without a window or audio device, on a virtual clock");
    cli.option("--script", o.script, "FILE",
               "Automation script to run (headless: on the virtual clock; in a window: on the wall clock)");
    cli.option("--data-dir", dataDir, "DIR", "Directory of the saved progress (default: the per-user data directory)");
    cli.flag("--dev", o.engine.dev, "Development mode: debug log, developer overlay (F1)");
    cli.flag("--offline", o.engine.offline, "Behave as if the network were unreachable");
    cli.option("--screen", screen, "WxH", "Screen size in pixels for headless runs (default 1080x1920)");
    cli.option("--safe-area", safeArea, "EDGES",
               "Screen edges a phone's notch, corners or home indicator cover: TOP,BOTTOM,LEFT,RIGHT in pixels "
               "(default 0,0,0,0)");
    cli.flag("--quit-after-first-frame", o.quitAfterFirstFrame, "Present one frame and exit (start-up timing)");
    // A result here means the run ends at parsing. Text with code 0 goes to stdout, where it can
    // be piped, and any other to stderr.
    if (const auto exit = cli.parse(argc, argv)) {
        std::fputs(exit->text.c_str(), exit->code == 0 ? stdout : stderr);
        return exit->code;
    }
    std::error_code ec;
    // With the error_code form a failed lookup counts as no such file instead of throwing.
    if (!o.script.empty() && !std::filesystem::is_regular_file(o.script, ec)) {
        std::fprintf(stderr, "--script %s: no such file\n", o.script.c_str());
        return 2;
    }

    if (!screen.empty()) {
        int w = 0, h = 0;
        char rest = 0;
        // Width and height as digits only, so "-5x10" or "1e9x1" never get
        // as far as a number.
        const bool digitsOnly = screen.find_first_not_of("0123456789x") == std::string::npos;
        // In a well-formed WxH of at most eleven characters a side has nine digits at most, which
        // fits an int. The %c catches leftovers: "1080x1920" converts two items and passes,
        // "1080x1920x7" converts three and is refused.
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
