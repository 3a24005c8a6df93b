#pragma once

#include "desktop/Options.h"

/// Opens the window library (libtumblecove-window.so, beside the program or installed in
/// lib/tumblecove) and runs the game through its entry point, runOnWindowBackend; returns
/// that exit status, or 1 when the library cannot be loaded.
int loadWindowLibraryAndRun(const Options& options);
