// The unit tests never open a real display or sound device, however CTest
// passes its environment: SDL's dummy drivers unless a run asks for others.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool dummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
