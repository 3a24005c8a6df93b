#pragma once

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/TraceSink.h"

namespace engine {

/// What the script driver needs of a backend: a frame clock, input at design points, the
/// untraced store and a way to write driver lines into the trace. The headless runtime is
/// one; a window backend that runs scripts (for screenshots) is another.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual Director& director() = 0;
    /// Runs one frame.
    virtual void step() = 0;
    /// Runs frames for that much time (rounded to whole frames), stopping if the director ends.
    virtual void advance(double seconds) = 0;
    /// Queues one touch event at a design point, through the backend's pixel input path.
    virtual void touch(TouchPhase phase, int touchId, Vec2 designPoint) = 0;
    virtual void key(int keyCode, bool pressed) = 0;
    /// The store without tracing.
    virtual KeyValueStore& store() = 0;
    /// Writes a driver line (dump, store value) into the trace.
    virtual void record(const TraceLine& line) = 0;
};

} // namespace engine
