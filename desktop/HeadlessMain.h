#pragma once

#include "desktop/Options.h"

/// Runs the game on the headless backend with the scripted driver; returns the exit status
/// (0 done, 2 a bad script line or an unusable file).
int runHeadless(const Options& options);
