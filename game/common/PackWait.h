#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"

/// Where the game's files arrive after it has started (the web), a screen that needs a
/// package that is not in yet waits for it: `then` runs at once when the package is in;
/// otherwise the package is asked for first, `waiting` (the button the child tapped) wobbles
/// — a "hold on" with no words — and `then` runs on the first check after the package is in,
/// with `waiting`'s actions stopped and the node upright again. The wait ends with
/// `waiting`'s node, as its scheduled calls do.
void whenPackIn(engine::Node& waiting, const std::string& pack, std::function<void()> then);
