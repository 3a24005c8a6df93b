#pragma once

#include "desktop/Options.h"

/// Runs the game in a window with SDL2 (or, with --screenshot, runs a script on an
/// off-screen canvas and saves `shot NAME` frames); returns the exit status: 0 when the
/// window closes or the game ends, 1 when no window can be opened, 2 for a bad script line
/// or an unusable file.
int runOnWindowBackend(const Options& options);
