#pragma once

// The options of a game session in a window (SDL's dummy video driver under the tests), at a
// 1280x720 frame, seed 7, over the game's own files, opening no links.

#include "engine/backends/sdl/SdlRuntime.h"

inline engine::SdlOptions gameWindowOptions()
{
    engine::SdlOptions options;
    options.canvas = engine::SdlOptions::Canvas::Window;
    options.frame = {1280, 720};
    options.frameGiven = true;
    options.seed = 7;
    options.assets = TUMBLECOVE_TEST_ASSETS;
    options.openUrls = false;
    return options;
}
