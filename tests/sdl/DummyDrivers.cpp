// Every test here draws off screen and plays its sounds into nothing, on any machine and
// however the test binary is started: SDL is told so before any test runs.
#include <cstdlib>

namespace {
const bool kDummyDrivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();
} // namespace
