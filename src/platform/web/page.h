// Start-up inside a web page: the page owns the frame loop, so the window,
// the engine and its loop are created here, kept past this call, and driven
// by one pass per animation frame.
#pragma once

#include <string>

#include "platform/app.h"

namespace platform::web {

using OpenServices = void (*)(Engine&);
using StartGame = void (*)(Engine&, const std::string& launchScene);

// Never returns to its caller in the browser; the game runs on.
int runInPage(const AppOptions& options, OpenServices openServices, StartGame start);

}  // namespace platform::web
