#pragma once

#include "engine/core/EventDispatcher.h"

namespace engine {

class Director;

/// The one input path of every backend: a touch in frame pixels (origin top-left, y down)
/// is mapped through the view to design points and queued for the next frame. Dropped
/// while no view exists.
void queueTouchFromPixels(Director& director, TouchPhase phase, int touchId, Vec2 pixel);
/// Queues a key press or release (engine key codes, see KeyCodes.h).
void queueKey(Director& director, int keyCode, bool pressed);

} // namespace engine
